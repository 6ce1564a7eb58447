# The stage dance level (level 9): a stage with red curtains, the lights screen "backLed"
# (the level shows "backLed/0..3.png" frame by frame), the six places of the stage
# decoration ("item_0" backdrop, "item_1" floor, "item_2" lights along the top, "item_3" the
# prop beside the dancer, "item_4" and "item_5" the two speakers; all hidden until chosen),
# the dancer "mainChar" (danceSkeleton_2.csb, hidden until the decoration is done), the two
# panels "stageBtn" and "danceBtn", the result popup "popUp", and the falling sparkles
# "partFall_0" (switched by the player) and "partFall_1" (never started). "dumy" and
# "touchLoc" are empty helper nodes.
#
# The file's own timelines (two of them run on the root) have no animation the level plays.
from assetgen.scene import Scene

STAGE_X = 470


def build():
    s = Scene("dance", size=(960, 640))
    r = s.root
    r.sprite("bg", "stage/bg.png", pos=(480, 320), z=-10)
    r.sprite("item_0", "stage/item_0/0.png", pos=(STAGE_X, 390), visible=False, z=-6)
    r.sprite("backLed", "backLed/0.png", pos=(STAGE_X, 400), z=-5)
    r.sprite("item_1", "stage/item_1/0.png", pos=(STAGE_X, 120), visible=False, z=-4)
    r.sprite("item_2", "stage/item_2/0.png", pos=(STAGE_X, 585), visible=False, z=-3)
    r.sprite("item_3", "stage/item_3/0.png", pos=(640, 250), visible=False, z=-2)
    r.sprite("item_4", "stage/item_4/0.png", pos=(190, 220), visible=False, z=-2)
    r.sprite("item_5", "stage/item_4/0.png", pos=(790, 220), visible=False, z=-2)
    r.file("mainChar", "danceSkeleton_2.csb", pos=(STAGE_X, 120), z=2)
    r.particle("partFall_0", "particles/stageFall.plist", pos=(STAGE_X, 640), active=False, z=4)
    r.particle("partFall_1", "particles/stageFall2.plist", pos=(STAGE_X, 640), active=False, z=4)
    r.file("stageBtn", "stageBtn.csb", z=8)
    r.file("danceBtn", "danceBtn.csb", z=8)
    r.file("popUp", "resultPopUp.csb", z=10)
    r.node("dumy", pos=(STAGE_X, 300), size=(10, 10))
    r.node("touchLoc", pos=(0, 0), size=(10, 10))
    return s
