# The main menu's heroine, built from bones so that breathing, the hula hoop and speaking
# show:
#
#   girl2 / centreBone / hoopBack, legLeftBone, legRightBone, hoopFront,
#                        upperPartBone / armLeftBone, armRightBone,
#                                        faceBone / ponytailBone, lensBone / lens, mouth
#
# "lens" is the pair of pupils; the menu turns it towards the finger, so its bone sits on
# a fractional point (a touch landing on exactly the same x or y would leave the lens where
# the eye-movement rule puts it, at its world position).
#
# Animations: "breathing" 0-60 (idle loop), "huluAni" 70-286 (hula hoop, arms up) and
# "speak" 300-516 (talking and waving), each about 3.6 s and ending in the rest pose.
from assetgen.scene import Scene

P = "girl2/"
C = "centreBone"
UP = C + "/upperPartBone"
FACE = UP + "/faceBone"
ARM_L, ARM_R = UP + "/armLeftBone", UP + "/armRightBone"
HOOPS = (C + "/hoopBack", C + "/hoopFront")
HOOP_POS = (0, 44)
ARM_REST_L, ARM_REST_R = -8, 8


def build():
    s = Scene("girl2", size=(240, 430), anchor=(0.5, 0))
    centre = s.root.bone("centreBone", pos=(120, 176))
    centre.bone("hoopBack", P + "hoop_back.png", pos=HOOP_POS, anchor=(0.5, 0.19), z=-2)
    centre.bone("legLeftBone", P + "leg.png", pos=(-18, 8), anchor=(0.5, 1), z=-1)
    centre.bone("legRightBone", P + "leg.png", pos=(18, 8), anchor=(0.5, 1), z=-1)
    up = centre.bone("upperPartBone", P + "body.png", pos=(0, -6), anchor=(0.5, 0))
    centre.bone("hoopFront", P + "hoop_front.png", pos=HOOP_POS, anchor=(0.5, 0.81), z=2)
    up.bone("armLeftBone", P + "arm.png", pos=(0, 128), anchor=(0.5, 0.93), rotation=ARM_REST_L, z=-1)
    up.bone("armRightBone", P + "arm.png", pos=(100, 128), anchor=(0.5, 0.93), rotation=ARM_REST_R, z=-1)
    face = up.bone("faceBone", P + "head.png", pos=(50, 142), anchor=(0.5, 0.06), z=1)
    face.bone("ponytailBone", P + "ponytail.png", pos=(100, 100), anchor=(0.3, 0.9), z=-1)
    face.bone("lensBone", pos=(55.37, 50.41)).sprite("lens", P + "lens.png")
    face.sprite("mouth", P + "mouth.png", pos=(55, 22))

    t = s.timeline
    t.anim("breathing", 0, 60)
    t.breathe(UP, 0, 60, amount=0.025)
    t.swing(FACE + "/ponytailBone", 0, 60, degrees=4)
    for h in HOOPS:
        t.bob(h, 0, 60, dy=2)

    # Hula hoop: the hoop swings round the waist, the hips sway against it, arms up.
    t.anim("huluAni", 70, 286)
    swings = [70] + [79 + 18 * k for k in range(12)] + [286]
    for i, f in enumerate(swings):
        last = i in (0, len(swings) - 1)
        side = 0 if last else (-1 if (i - 1) % 2 == 0 else 1)
        for h in HOOPS:
            t.key(h, "position", f, (HOOP_POS[0] + 16 * side, HOOP_POS[1]), "sineInOut")
            t.key(h, "rotation", f, -5 * side, "sineInOut")
        t.key(UP, "rotation", f, 3 * side, "sineInOut")
        t.key(FACE + "/ponytailBone", "rotation", f, -8 * side, "sineInOut")
    t.keys(ARM_L, "rotation", [(70, ARM_REST_L, "sineOut"), (84, 135), (272, 135, "sineIn"), (286, ARM_REST_L)])
    t.keys(ARM_R, "rotation", [(70, ARM_REST_R, "sineOut"), (84, -135), (272, -135, "sineIn"), (286, ARM_REST_R)])
    t.keys(FACE + "/mouth", "picture", [(70, P + "mouth.png"), (84, P + "mouth_open.png"), (112, P + "mouth.png"),
                                        (200, P + "mouth_open.png"), (224, P + "mouth.png")])

    # Speaking: the mouth moves, the head nods and the right hand waves hello.
    t.anim("speak", 300, 516)
    for k, f in enumerate(range(300, 492, 8)):
        t.key(FACE + "/mouth", "picture", f, P + ("mouth_open.png" if k % 2 == 0 else "mouth.png"))
    t.key(FACE + "/mouth", "picture", 492, P + "mouth.png")
    t.swing(FACE, 300, 516, degrees=4, cycles=3)
    wave = [(300, ARM_REST_R, "sineOut"), (316, -150, "sineInOut")]
    wave += [(f, -125 if k % 2 == 0 else -155, "sineInOut") for k, f in enumerate(range(328, 488, 12))]
    wave += [(496, -150, "sineIn"), (516, ARM_REST_R)]
    t.keys(ARM_R, "rotation", wave)

    # Rest pose at the ends of the loops.
    for f in (0, 60, 286, 516):
        t.set(UP, f, ease="sineInOut", scale=1, rotation=0)
        t.set(FACE, f, ease="sineInOut", rotation=0)
        t.set(ARM_L, f, ease="sineInOut", rotation=ARM_REST_L)
        t.set(ARM_R, f, ease="sineInOut", rotation=ARM_REST_R)
        for h in HOOPS:
            t.set(h, f, ease="sineInOut", position=HOOP_POS, rotation=0)
    return s
