"""The heroine of the gym level (the main menu's sporty young woman, drawn from the same bone
parts "girl2/..."), shared by the three work-out figures trainerForGym1..3.csb.

    NAME / centreBone / legLeftBone, legRightBone,
                        upperPartBone / armLeftBone, armRightBone,
                                        faceBone / ponytailBone, lensBone / lens, mouth
"""
from assetgen.scene import Scene

P = "girl2/"
C = "centreBone"
UP = C + "/upperPartBone"
FACE = UP + "/faceBone"
TAIL = FACE + "/ponytailBone"
MOUTH = FACE + "/mouth"
ARM_L, ARM_R = UP + "/armLeftBone", UP + "/armRightBone"
LEG_L, LEG_R = C + "/legLeftBone", C + "/legRightBone"
CENTRE = (120, 176)
ARM_REST_L, ARM_REST_R = -8, 8


def girl(name, legs=True):
    """The scene with the heroine's bones; returns (scene, centre bone)."""
    s = Scene(name, size=(240, 430), anchor=(0.5, 0))
    centre = s.root.bone("centreBone", pos=CENTRE)
    if legs:
        centre.bone("legLeftBone", P + "leg.png", pos=(-18, 8), anchor=(0.5, 1), z=-1)
        centre.bone("legRightBone", P + "leg.png", pos=(18, 8), anchor=(0.5, 1), z=-1)
    up = centre.bone("upperPartBone", P + "body.png", pos=(0, -6), anchor=(0.5, 0))
    up.bone("armLeftBone", P + "arm.png", pos=(0, 128), anchor=(0.5, 0.93), rotation=ARM_REST_L, z=-1)
    up.bone("armRightBone", P + "arm.png", pos=(100, 128), anchor=(0.5, 0.93), rotation=ARM_REST_R, z=-1)
    face = up.bone("faceBone", P + "head.png", pos=(50, 142), anchor=(0.5, 0.06), z=1)
    face.bone("ponytailBone", P + "ponytail.png", pos=(100, 100), anchor=(0.3, 0.9), z=-1)
    face.bone("lensBone", pos=(55.37, 50.41)).sprite("lens", P + "lens.png")
    face.sprite("mouth", P + "mouth.png", pos=(55, 22))
    return s, centre


def breathing(t, start=0, end=60):
    """The idle loop: the chest swells, the ponytail sways."""
    t.anim("breathing", start, end)
    t.breathe(UP, start, end, amount=0.025)
    t.swing(TAIL, start, end, degrees=4)


def puff(t, start, end, every=36):
    """The mouth opens now and then: she puffs while working out."""
    for k, f in enumerate(range(start, end - 8, every)):
        t.key(MOUTH, "picture", f, P + "mouth_open.png")
        t.key(MOUTH, "picture", f + 12, P + "mouth.png")
    t.key(MOUTH, "picture", end, P + "mouth.png")


def rest(t, frames, centre=CENTRE, arms=(ARM_REST_L, ARM_REST_R), legs=True):
    """The rest pose at each of `frames` (ends of the loops)."""
    for f in frames:
        t.set(UP, f, ease="sineInOut", scale=1, rotation=0)
        t.set(FACE, f, ease="sineInOut", rotation=0)
        t.set(ARM_L, f, ease="sineInOut", rotation=arms[0])
        t.set(ARM_R, f, ease="sineInOut", rotation=arms[1])
        t.set(C, f, ease="sineInOut", position=centre)
        if legs:
            t.set(LEG_L, f, ease="sineInOut", rotation=0)
            t.set(LEG_R, f, ease="sineInOut", rotation=0)
    t.set(MOUTH, 0, picture=P + "mouth.png")
