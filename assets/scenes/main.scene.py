# The main menu: the heroine and her trainer in a fitness park under the GLOWDAY title,
# with the play button in the middle and the more-fun button below it.
#
# The tree is the state before the intro: the title waits above the screen and the two
# buttons are shrunk to nothing. Animation "incoming" 0-60 drops the title in and pops the
# buttons up; frame 60 is the menu at rest. The characters' lenses sit on fractional points
# (see girl2.scene.py).
from assetgen.scene import Scene

M = "main/"
TITLE_REST = (480, 548)
TITLE_START = (480, 800)
END = 60


def build():
    s = Scene("main", size=(960, 640))
    r = s.root
    r.sprite("bg", M + "bg.png", pos=(480, 320), z=-10)
    r.file("girl2", "girl2.csb", pos=(215.37, 26), z=2)
    r.file("trainer", "trainer.csb", pos=(757.41, 14), z=2)
    r.file("playBtn", "playBtn.csb", pos=(480, 292), scale=0, z=4)
    r.file("moreFun", "moreFun.csb", pos=(480, 112), scale=0, z=4)
    r.file("title", "title.csb", pos=TITLE_START, z=5)

    t = s.timeline
    t.anim("incoming", 0, END)
    t.keys("title", "position", [(0, TITLE_START, "bounceOut"), (36, TITLE_REST)])
    t.keys("playBtn", "scale", [(0, 0), (18, 0, "backOut"), (42, 1)])
    t.keys("moreFun", "scale", [(0, 0), (30, 0, "backOut"), (54, 1)])
    t.set("title", END, position=TITLE_REST)
    t.set("playBtn", END, scale=1)
    t.set("moreFun", END, scale=1)
    return s
