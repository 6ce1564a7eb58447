# The dance routine panel of the stage dance level (embedded as "danceBtn" in dance.csb):
#   "btn_0" .. "btn_2"  the three dance moves (left column), each with its flash "inner"
#                       (opacity 0) and its chosen mark "tick" (scale 0)
#   "btn_3"             the falling-particles switch, "tick" shows it on (scale 0: off)
#   "btn_4"             the finish flag; its "ready" (hidden) is the gold glow and stars the
#                       level shows once the routine has run through and the finish works
#   "opt_0" .. "opt_2"  the three routine slots (bottom), each with the move's picture
#                       "sprite" and the remove mark "cross" (both scale 0: empty)
#   "tickBtn"           the start button of the show, "replay" the button that stops it (the
#                       level keeps both at scale 0 until they are wanted; they share a place)
#
# The root stays at the origin; the animations move the parts, so a part's box in the root's
# space is its box in the level's space. The tree holds the parts off-screen, where they wait
# before "inComing". "outGoing" takes the moves, the slots and the start button away and
# leaves the particle switch, the finish flag and the replay button for the show.
#   inComing 0-30    outGoing 40-70
from assetgen.scene import Scene

D = "danceBtn/"
S = "stageBtn/"
COL_X, OUT_X = 62, -90
MOVE_Y = [500, 400, 300]
SLOT_X, SLOT_Y, SLOT_OUT_Y = [330, 460, 590], 62, -80
START, REPLAY = (720, 62), (850, 62)
SWITCH, FINISH = (62, 190), (62, 80)


def build():
    s = Scene("danceBtn", size=(960, 640))
    r = s.root
    r.sprite("panel", D + "panel.png", pos=(460, SLOT_OUT_Y), z=0)
    for c, y in enumerate(MOVE_Y):
        b = r.sprite(f"btn_{c}", D + f"move{c}.png", pos=(OUT_X, y), z=1)
        b.sprite("inner", D + "flash.png", pos=(42, 42), opacity=0, z=1)
        b.sprite("tick", S + "tick.png", pos=(72, 72), scale=0, z=2)
    sw = r.sprite("btn_3", D + "particles.png", pos=(OUT_X, SWITCH[1]), z=1)
    sw.sprite("tick", S + "tick.png", pos=(72, 72), scale=0, z=2)
    fin = r.sprite("btn_4", D + "finish.png", pos=(OUT_X, FINISH[1]), z=1)
    fin.sprite("ready", D + "ready.png", pos=(42, 42), visible=False, z=1)
    for j, x in enumerate(SLOT_X):
        slot = r.sprite(f"opt_{j}", D + "slot.png", pos=(x, SLOT_OUT_Y), z=1)
        slot.sprite("sprite", "stage/d_0.png", pos=(52, 52), scale=0, z=1)
        slot.sprite("cross", D + "cross.png", pos=(92, 92), scale=0, z=2)
    r.sprite("tickBtn", D + "start.png", pos=(START[0], SLOT_OUT_Y), z=2)
    r.sprite("replay", D + "replay.png", pos=REPLAY, z=2)

    t = s.timeline
    t.anim("inComing", 0, 30)
    t.move("panel", 0, 20, (460, SLOT_Y), frm=(460, SLOT_OUT_Y), ease="backOut")
    for c, y in enumerate(MOVE_Y):
        t.move(f"btn_{c}", 2 * c, 20 + 2 * c, (COL_X, y), frm=(OUT_X, y), ease="backOut")
    t.move("btn_3", 6, 26, SWITCH, frm=(OUT_X, SWITCH[1]), ease="backOut")
    t.move("btn_4", 8, 28, FINISH, frm=(OUT_X, FINISH[1]), ease="backOut")
    for j, x in enumerate(SLOT_X):
        t.move(f"opt_{j}", 2 * j, 20 + 2 * j, (x, SLOT_Y), frm=(x, SLOT_OUT_Y), ease="backOut")
    t.move("tickBtn", 6, 26, START, frm=(START[0], SLOT_OUT_Y), ease="backOut")
    t.anim("outGoing", 40, 70)
    t.move("panel", 40, 60, (460, SLOT_OUT_Y), frm=(460, SLOT_Y), ease="sineIn")
    for c, y in enumerate(MOVE_Y):
        t.move(f"btn_{c}", 40 + 2 * c, 60 + 2 * c, (OUT_X, y), frm=(COL_X, y), ease="sineIn")
    for j, x in enumerate(SLOT_X):
        t.move(f"opt_{j}", 40 + 2 * j, 60 + 2 * j, (x, SLOT_OUT_Y), frm=(x, SLOT_Y), ease="sineIn")
    t.move("tickBtn", 40, 60, (START[0], SLOT_OUT_Y), frm=START, ease="sineIn")
    return s
