# The trainer, built from bones so that breathing, speaking and the work-out show:
#
#   trainer / centreBone / legLeftBone, legRightBone,
#                          bodyBone / armLeftBone, armRightBone,
#                          faceBone / capBone, lensBone / lens, mouth
#
# "lens" is the pair of pupils that the main menu turns towards the finger (its bone sits
# on a fractional point, like the heroine's). The gym-cleaning level uses "breathing" and
# "speak" too.
#
# Animations: "breathing" 0-60 (idle loop), "speak" 70-286 (talking, pointing) and
# "exercise" 300-516 (four jumping jacks), each ending in the rest pose.
from assetgen.scene import Scene

P = "trainer/"
C = "centreBone"
BODY = C + "/bodyBone"
FACE = C + "/faceBone"
ARM_L, ARM_R = BODY + "/armLeftBone", BODY + "/armRightBone"
LEG_L, LEG_R = C + "/legLeftBone", C + "/legRightBone"
CENTRE = (120, 178)
FACE_POS = (0, 150)
ARM_REST_L, ARM_REST_R = -6, 6


def build():
    s = Scene("trainer", size=(240, 470), anchor=(0.5, 0))
    centre = s.root.bone("centreBone", pos=CENTRE)
    centre.bone("legLeftBone", P + "leg.png", pos=(-22, 8), anchor=(0.5, 1), z=-1)
    centre.bone("legRightBone", P + "leg.png", pos=(22, 8), anchor=(0.5, 1), z=-1)
    body = centre.bone("bodyBone", P + "body.png", pos=(0, -8), anchor=(0.5, 0))
    body.bone("armLeftBone", P + "arm.png", pos=(-2, 140), anchor=(0.5, 0.93), rotation=ARM_REST_L, z=-1)
    body.bone("armRightBone", P + "arm.png", pos=(122, 140), anchor=(0.5, 0.93), rotation=ARM_REST_R, z=-1)
    face = centre.bone("faceBone", P + "head.png", pos=FACE_POS, anchor=(0.5, 0.06), z=1)
    face.bone("capBone", P + "cap.png", pos=(60, 110), anchor=(0.5, 0.35), z=1)
    face.bone("lensBone", pos=(60.43, 62.27)).sprite("lens", P + "lens.png")
    face.sprite("mouth", P + "mouth.png", pos=(60, 26))

    t = s.timeline
    t.anim("breathing", 0, 60)
    t.breathe(BODY, 0, 60, amount=0.025)
    t.bob(FACE, 0, 60, dy=3)

    # Speaking: mouth, nods, the right hand points at the player.
    t.anim("speak", 70, 286)
    for k, f in enumerate(range(70, 270, 8)):
        t.key(FACE + "/mouth", "picture", f, P + ("mouth_open.png" if k % 2 == 0 else "mouth.png"))
    t.key(FACE + "/mouth", "picture", 270, P + "mouth.png")
    t.swing(FACE, 70, 286, degrees=4, cycles=3)
    point = [(70, ARM_REST_R, "sineOut"), (86, -105, "sineInOut")]
    point += [(f, -95 if k % 2 == 0 else -110, "sineInOut") for k, f in enumerate(range(102, 262, 16))]
    point += [(270, -105, "sineIn"), (286, ARM_REST_R)]
    t.keys(ARM_R, "rotation", point)

    # Four jumping jacks: arms up and legs apart with a hop, then back together.
    t.anim("exercise", 300, 516)
    for c in range(4):
        f0 = 300 + 54 * c
        mid = f0 + 27
        t.keys(ARM_L, "rotation", [(f0, ARM_REST_L, "sineInOut"), (mid, 160, "sineInOut")])
        t.keys(ARM_R, "rotation", [(f0, ARM_REST_R, "sineInOut"), (mid, -160, "sineInOut")])
        t.keys(LEG_L, "rotation", [(f0, 0, "sineInOut"), (mid, 14, "sineInOut")])
        t.keys(LEG_R, "rotation", [(f0, 0, "sineInOut"), (mid, -14, "sineInOut")])
        t.keys(C, "position", [(f0, CENTRE, "sineOut"), (f0 + 13, (CENTRE[0], CENTRE[1] + 16), "sineIn"),
                               (mid, CENTRE, "sineOut"), (mid + 13, (CENTRE[0], CENTRE[1] + 16), "sineIn")])
        t.key(FACE + "/mouth", "picture", mid, P + "mouth_open.png")
        t.key(FACE + "/mouth", "picture", mid + 14, P + "mouth.png")

    for f in (0, 60, 286, 516):
        t.set(BODY, f, ease="sineInOut", scale=1)
        t.set(FACE, f, ease="sineInOut", position=FACE_POS, rotation=0)
        t.set(ARM_L, f, ease="sineInOut", rotation=ARM_REST_L)
        t.set(ARM_R, f, ease="sineInOut", rotation=ARM_REST_R)
        t.set(LEG_L, f, ease="sineInOut", rotation=0)
        t.set(LEG_R, f, ease="sineInOut", rotation=0)
        t.set(C, f, ease="sineInOut", position=CENTRE)
    return s
