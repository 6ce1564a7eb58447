# The stage decoration panel of the stage dance level (embedded as "stageBtn" in dance.csb):
# a column of five category tabs on the left ("btn_0" backdrop, "btn_1" floor, "btn_2" lights,
# "btn_3" prop, "btn_4" speakers), each with its highlight "inner" (opacity 0) and its done
# mark "tick" (scale 0; the level scales both), the strip "grid" at the bottom that the level
# fills with the six thumbnails of the chosen category, and the confirm button "tickBtn"
# (the level keeps it at scale 0 until all five kinds are chosen).
#
# The file's root stays at the origin; the animations move the parts themselves, so a part's
# box in the root's space is its box in the level's space. The tree holds the parts where
# they wait before "inComing" (off-screen left; the grid below the screen and hidden).
#   inComing 0-30   the tabs slide in one after the other
#   gridIn  40-60   the grid rises from below
#   gridOut 70-90   the grid drops away and hides
#   outGoing 100-130 the tabs and the confirm button slide out to the left
from assetgen.scene import Scene

S = "stageBtn/"
TAB_X, OUT_X = 62, -90
TAB_Y = [520, 425, 330, 235, 140]
GRID_IN, GRID_OUT = (480, 58), (480, -70)
TICK_BTN = (62, 50)


def build():
    s = Scene("stageBtn", size=(960, 640))
    r = s.root
    r.sprite("panel", S + "panel.png", pos=(OUT_X, 330), z=0)
    for c, y in enumerate(TAB_Y):
        tab = r.sprite(f"btn_{c}", S + f"tab{c}.png", pos=(OUT_X, y), z=1)
        tab.sprite("inner", S + "inner.png", pos=(42, 42), opacity=0, z=-1)
        tab.sprite("tick", S + "tick.png", pos=(72, 72), scale=0, z=2)
    r.sprite("grid", S + "grid.png", pos=GRID_OUT, visible=False, z=2)
    r.sprite("tickBtn", S + "tickBtn.png", pos=(OUT_X, TICK_BTN[1]), z=3)

    t = s.timeline
    t.anim("inComing", 0, 30)
    t.move("panel", 0, 20, (TAB_X, 330), frm=(OUT_X, 330), ease="backOut")
    t.move("tickBtn", 0, 20, TICK_BTN, frm=(OUT_X, TICK_BTN[1]), ease="backOut")
    for c, y in enumerate(TAB_Y):
        t.move(f"btn_{c}", 2 * c, 20 + 2 * c, (TAB_X, y), frm=(OUT_X, y), ease="backOut")
    t.anim("gridIn", 40, 60)
    t.key("grid", "visible", 40, True)
    t.move("grid", 40, 60, GRID_IN, frm=GRID_OUT, ease="backOut")
    t.anim("gridOut", 70, 90)
    t.move("grid", 70, 90, GRID_OUT, frm=GRID_IN, ease="sineIn")
    t.key("grid", "visible", 90, False)
    t.anim("outGoing", 100, 130)
    t.move("panel", 100, 125, (OUT_X - 60, 330), frm=(TAB_X, 330), ease="sineIn")
    t.move("tickBtn", 100, 120, (OUT_X - 60, TICK_BTN[1]), frm=TICK_BTN, ease="sineIn")
    for c, y in enumerate(TAB_Y):
        t.move(f"btn_{c}", 100 + 2 * c, 120 + 2 * c, (OUT_X - 60, y), frm=(TAB_X, y), ease="sineIn")
    t.key("grid", "visible", 0, False)
    return s
