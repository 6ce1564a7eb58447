# The heroine's speech bubble in the wake-up level (embedded as "popUp" in wakeUp.csb).
# Frame 0: shrunk to nothing.
#
# Animations: "popCome" 0-24 (the bubble pops up) and "popGo" 40-60 (it shrinks away).
from assetgen.scene import Scene


def build():
    s = Scene("popUp", size=(250, 140), anchor=(0.5, 0.5), scale=0)
    s.root.sprite("bubble", "popUp/bubble.png", pos=(125, 70))

    t = s.timeline
    t.anim("popCome", 0, 24)
    t.keys("", "scale", [(0, 0, "backOut"), (24, 1)])
    t.anim("popGo", 40, 60)
    t.keys("", "scale", [(40, 1, "backIn"), (60, 0)])
    return s
