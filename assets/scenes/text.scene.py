# The gym level's caption (embedded as "text" in gym.csb), above the hold bar. Frame 0: no
# caption (where the level stops it when a station is done).
#
# Animations: "text1" 10-70 (loop while a button is held: "KEEP HOLDING!" pulses) and
# "text2" 80-200 (once, at an early release: "PRESS AND HOLD AGAIN!" pops up and stays).
from assetgen.scene import Scene


def build():
    s = Scene("text")
    s.root.sprite("msg1", "gym/text1.png", visible=False)
    s.root.sprite("msg2", "gym/text2.png", visible=False)
    t = s.timeline
    t.anim("text1", 10, 70)
    t.keys("msg1", "visible", [(0, False), (10, True), (70, True), (80, False)])
    t.pulse("msg1", 10, 70, amount=0.08)
    t.anim("text2", 80, 200)
    t.keys("msg2", "visible", [(0, False), (80, True)])
    t.keys("msg2", "scale", [(80, 0.3, "backOut"), (96, 1)])
    return s
