# The more-fun button (the maker's other games).
#
# Animation "moreFunAni" 0-90 (idle loop: a wiggle and a pulse).
from assetgen.scene import Scene

M = "main/"
SIZE = (230, 96)


def build():
    s = Scene("moreFun", size=SIZE, anchor=(0.5, 0.5))
    s.root.sprite("btn", M + "moreFun.png", pos=(115, 48))

    t = s.timeline
    t.anim("moreFunAni", 0, 90)
    t.keys("btn", "rotation", [(0, 0, "sineInOut"), (10, -5, "sineInOut"), (20, 5, "sineInOut"), (30, -3, "sineInOut"),
                               (40, 0)])
    t.pulse("btn", 40, 90, amount=0.06)
    t.set("btn", 0, ease="sineInOut", scale=1)
    return s
