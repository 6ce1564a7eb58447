# The heroine dancing on stage (embedded as "mainChar" in dance.csb), from bones:
#
#   danceSkeleton_2 / centreBone / bodyBone / armLeftBone, armRightBone, faceBone / mouth,
#                                                                         hairBone / ponytail
#                                  legLeftBone, legRightBone, skirt
#
# The level runs this file's timeline twice on "mainChar" and plays the first: "breathing"
# 0-90 (standing, the idle loop) and the three dance moves, each 4.6667 s long (280 frames)
# and ending in the rest pose, so a routine can string them together:
#   "dance_0" 100-380  arms up, waving from side to side
#   "dance_1" 390-670  four star jumps
#   "dance_2" 680-960  kicks to each side and a twirl
from assetgen.scene import Scene

P = "dancer/"
C = "centreBone"
BODY = C + "/bodyBone"
ARM_L, ARM_R = BODY + "/armLeftBone", BODY + "/armRightBone"
FACE = BODY + "/faceBone"
TAIL = FACE + "/hairBone/ponytail"
LEG_L, LEG_R = C + "/legLeftBone", C + "/legRightBone"
HIP = (110, 176)
ARM_REST = 14
LEG_REST = 4


def build():
    s = Scene("danceSkeleton_2", size=(220, 400), anchor=(0.5, 0))
    centre = s.root.bone("centreBone", pos=HIP)
    centre.bone("legLeftBone", P + "leg.png", pos=(-16, 6), anchor=(0.5, 0.98), rotation=LEG_REST, z=-1)
    centre.bone("legRightBone", P + "leg.png", pos=(16, 6), anchor=(0.5, 0.98), rotation=-LEG_REST, z=-1)
    centre.sprite("skirt", P + "skirt.png", pos=(0, -4), z=1)
    body = centre.bone("bodyBone", P + "body.png", pos=(0, 0), anchor=(0.5, 0))
    body.bone("armLeftBone", P + "arm.png", pos=(10, 112), anchor=(0.5, 0.93), rotation=ARM_REST, z=-1)
    body.bone("armRightBone", P + "arm.png", pos=(90, 112), anchor=(0.5, 0.93), rotation=-ARM_REST, z=-1)
    face = body.bone("faceBone", P + "head.png", pos=(50, 124), anchor=(0.5, 0.05), z=1)
    face.sprite("mouth", P + "mouth.png", pos=(60, 30))
    hair = face.bone("hairBone", pos=(100, 100), z=-1)
    hair.sprite("ponytail", P + "ponytail.png", anchor=(0.5, 0.95), rotation=-20)

    t = s.timeline
    t.anim("breathing", 0, 90)
    t.breathe(BODY, 0, 90, amount=0.025)
    t.swing(TAIL, 0, 90, degrees=8, base=-20)

    # Arms up, waving from side to side while the hips sway.
    t.anim("dance_0", 100, 380)
    t.keys(ARM_L, "rotation", [(100, ARM_REST, "sineInOut"), (130, 160)] +
           [(130 + 30 * i, 160 if i % 2 == 0 else 130, "sineInOut") for i in range(8)] + [(350, 160, "sineInOut"), (380, ARM_REST)])
    t.keys(ARM_R, "rotation", [(100, -ARM_REST, "sineInOut"), (130, -130)] +
           [(130 + 30 * i, -130 if i % 2 == 0 else -160, "sineInOut") for i in range(8)] + [(350, -130, "sineInOut"), (380, -ARM_REST)])
    t.swing(BODY, 100, 380, degrees=8, cycles=4)
    t.swing(TAIL, 100, 380, degrees=20, base=-20, cycles=4)
    t.keys(C, "position", [(100 + 35 * i, (HIP[0] + (0 if i % 2 == 0 else (12 if i % 4 == 1 else -12)), HIP[1]), "sineInOut")
                           for i in range(8)] + [(380, HIP)])

    # Four star jumps: down, up with arms and legs out, land.
    t.anim("dance_1", 390, 670)
    for j in range(4):
        f = 390 + 70 * j
        t.keys(C, "position", [(f, HIP, "sineOut"), (f + 15, (HIP[0], HIP[1] - 14), "sineOut"),
                               (f + 35, (HIP[0], HIP[1] + 60), "sineIn"), (f + 55, HIP), (f + 70, HIP)])
        t.keys(ARM_L, "rotation", [(f + 15, ARM_REST, "sineOut"), (f + 35, 130, "sineIn"), (f + 55, ARM_REST)])
        t.keys(ARM_R, "rotation", [(f + 15, -ARM_REST, "sineOut"), (f + 35, -130, "sineIn"), (f + 55, -ARM_REST)])
        t.keys(LEG_L, "rotation", [(f + 15, LEG_REST, "sineOut"), (f + 35, 30, "sineIn"), (f + 55, LEG_REST)])
        t.keys(LEG_R, "rotation", [(f + 15, -LEG_REST, "sineOut"), (f + 35, -30, "sineIn"), (f + 55, -LEG_REST)])
        t.keys(TAIL, "rotation", [(f, -20), (f + 35, -45), (f + 55, -5), (f + 70, -20)])

    # Kicks to each side with the arms up, then a twirl (a swing of the whole body).
    t.anim("dance_2", 680, 960)
    kicks = [(700, LEG_R, -80), (760, LEG_L, 80), (820, LEG_R, -80)]
    for f, leg, ang in kicks:
        rest = -LEG_REST if leg == LEG_R else LEG_REST
        t.keys(leg, "rotation", [(f, rest, "sineOut"), (f + 20, ang, "sineIn"), (f + 45, rest)])
    t.keys(ARM_L, "rotation", [(680, ARM_REST, "sineInOut"), (700, 150), (860, 150, "sineInOut"), (890, 90),
                               (940, 90, "sineInOut"), (960, ARM_REST)])
    t.keys(ARM_R, "rotation", [(680, -ARM_REST, "sineInOut"), (700, -150), (860, -150, "sineInOut"), (890, -90),
                               (940, -90, "sineInOut"), (960, -ARM_REST)])
    t.keys(C, "rotation", [(680, 0), (870, 0, "sineInOut"), (890, -14, "sineInOut"), (910, 14, "sineInOut"),
                           (930, -14, "sineInOut"), (950, 0)])
    t.keys(C, "scale", [(870, 1, "sineInOut"), (890, (-1, 1), "sineInOut"), (910, 1, "sineInOut"), (930, (-1, 1), "sineInOut"),
                        (950, 1)])
    t.swing(TAIL, 680, 960, degrees=25, base=-20, cycles=3)

    for f in (0, 90, 100, 380):
        t.set(BODY, f, ease="sineInOut", scale=1)
    for f in (100, 380, 390, 670, 680, 960):
        t.set(BODY, f, ease="sineInOut", rotation=0)
    t.set(C, 0, position=HIP)
    t.set(C, 960, position=HIP)
    return s
