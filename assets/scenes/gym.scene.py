# The gym level (level 6): the heroine works out at three stations in turn, pressing and
# holding each station's button until the hold bar is full.
#
# "girl1", "girl2", "girl3" are the heroine at the three stations (trainerForGym1..3.csb:
# hula hoop, jumping jacks on a mat, the exercise bike); the level shows one at a time.
# "girl1Sirtting" and "girl2Sirtting" rest on the bench in the background. "btns"
# (gym_Btns.csb) is the panel of station buttons, "bar" the hold bar with its filling
# "timer" (the level scales it from 0 to 1 while a button is held; a child sees how far it
# is against the quarter marks and the goal star) and "text" (text.csb) the caption over it.
#
# The scene has no timeline of its own: each part brings its own.
from assetgen.scene import Scene

G = "gym/"
FIGURE = (450, 60)


def build():
    s = Scene("gym", size=(960, 640))
    r = s.root
    r.sprite("bg", G + "bg.png", pos=(480, 320), z=-10)
    r.file("girl1Sirtting", "girl1Sirtting.csb", pos=(730, 131), scale=0.8, z=-5)
    r.file("girl2Sirtting", "girl2Sirtting.csb", pos=(860, 131), scale=0.8, z=-5)
    r.file("girl1", "trainerForGym1.csb", pos=FIGURE, z=1)
    r.file("girl2", "trainerForGym2.csb", pos=FIGURE, z=1)
    r.file("girl3", "trainerForGym3.csb", pos=FIGURE, z=1)
    r.file("btns", "gym_Btns.csb", z=5)
    bar = r.sprite("bar", G + "bar.png", pos=(480, 588), visible=False, z=8)
    bar.sprite("timer", G + "barFill.png", pos=(14, 32), anchor=(0, 0.5), scale=(0, 1), z=1)
    bar.sprite("marks", G + "barMarks.png", pos=(240, 32), z=2)
    r.file("text", "text.csb", pos=(480, 528), z=8)
    r.sprite("home", "home.png", pos=(60, 585), z=15)
    r.sprite("next", "next_btn.png", pos=(900, 585), z=15)
    return s
