# The final party level's panel of five buttons (embedded as "btns" in lastScene.csb), one per
# evening task: a medal, a glass of milk, the piano, a new dress and the television. The level
# tests the buttons' boxes against the touch point as they are, so the panel rests at the
# origin of the scene without scale (frames 40 on). Frame 0 has it outside the screen, on the
# left (where the level stops it for the television task and the night).
#
# Animations: "btnCome" 0-40 (the panel slides in), then the invitation loops "btnAni1" ..
# "btnAni5", 40 frames each from frame 60, in which button k pulses. Frame 50 is the panel at
# rest with no button marked (where the level stops it at each button's touch).
from assetgen.scene import Scene

X = 62
YS = (470, 385, 300, 215, 130)
OUT = (-160, 0)


def build():
    s = Scene("lastSceneBtns", pos=OUT)
    s.root.sprite("panel", "lastScene/panel.png", pos=(X, 300))
    for k, y in enumerate(YS, 1):
        s.root.sprite("btn" + str(k), "lastScene/btn" + str(k) + ".png", pos=(X, y), z=1)

    t = s.timeline
    t.anim("btnCome", 0, 40)
    t.keys("", "position", [(0, OUT, "backOut"), (40, (0, 0))])
    for k in range(1, 6):
        start = 60 + 50 * (k - 1)
        t.anim("btnAni" + str(k), start, start + 40)
        t.pulse("btn" + str(k), start, start + 40, amount=0.2, cycles=2)
        t.set("btn" + str(k), 50, scale=1)
    return s
