# The result popup of the stage dance level (embedded as "popUp" in dance.csb): a card
# "GREAT SHOW!" with three gold stars, hidden at scale 0 until "popCome" (0-40) pops it up
# in the middle of the stage; the stars twinkle once it is up.
from assetgen.scene import Scene


def build():
    s = Scene("resultPopUp", size=(960, 640))
    s.root.sprite("card", "resultPopUp/card.png", pos=(470, 360), scale=0, z=1)
    t = s.timeline
    t.anim("popCome", 0, 40)
    t.keys("card", "scale", [(0, 0, "backOut"), (24, 1.1, "sineInOut"), (32, 0.95, "sineInOut"), (40, 1)])
    t.keys("card", "rotation", [(0, -20, "backOut"), (24, 4), (40, 0)])
    return s
