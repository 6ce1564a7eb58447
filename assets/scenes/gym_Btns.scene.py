# The gym level's panel of three station buttons (embedded as "btns" in gym.csb): "btn0"
# the hula hoop, "btn1" the jumping jacks, "btn2" the bike. The level tests the buttons'
# boxes against the touch point as they are, so the panel rests at the origin of the scene
# without scale (frames 40 on). Frame 0 has it outside the screen, on the left.
#
# Animations: "btnsCome" 0-40 (the panel slides in), then the invitation loops "btnAni1",
# "btnAni2", "btnAni3" (40 frames each from frame 60) in which the station's button pulses
# and glows. Frame 50 is the panel at rest with no button marked (where the level stops it
# at each press). Each button has a tick "done" at its top right corner, shown in the
# invitation loops of the later stations: a finished station is marked while the panel
# invites the next one.
from assetgen.scene import Scene

X = 85
YS = (430, 305, 180)
OUT = (-200, 0)


def build():
    s = Scene("gym_Btns", pos=OUT)
    s.root.sprite("panel", "gym/panel.png", pos=(X, 320))
    for k, y in enumerate(YS):
        b = s.root.sprite("btn" + str(k), "gym/btn" + str(k) + ".png", pos=(X, y), z=1)
        b.sprite("done", "gym/done.png", pos=(100, 100), visible=False, z=2)

    t = s.timeline
    t.anim("btnsCome", 0, 40)
    t.keys("", "position", [(0, OUT, "backOut"), (40, (0, 0))])
    for k in range(3):
        start = 60 + 50 * k
        name = "btn" + str(k)
        t.anim("btnAni" + str(k + 1), start, start + 40)
        t.pulse(name, start, start + 40, amount=0.16, cycles=2)
        t.keys(name, "color", [(start, (255, 255, 255)), (start + 20, (255, 255, 170)), (start + 40, (255, 255, 255))])
        t.set(name, 50, scale=1, color=(255, 255, 255))
    # Station k's mark: hidden at rest and in the loops up to its own, shown in the later ones.
    for k in range(3):
        t.keys(f"btn{k}/done", "visible", [(0, False), (50, False)] + [(60 + 50 * j, j > k) for j in range(3)])
    return s
