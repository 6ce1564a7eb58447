"""The final party level's heroine, shared by trainerForLatsScene.csb and trainerForEnd.csb:
the bones both files have in common and the breathing loop.

    centreBone / legLeftBone, legRightBone, bodyBone / faceBone / ponytailBone, lens, mouth

The arms are added by each file (the dress file gives them sleeve bones)."""

G = "girl2/"  # the main menu's parts
P = "lastGirl/"
C = "centreBone"
BODY = C + "/bodyBone"
FACE = BODY + "/faceBone"
MOUTH = FACE + "/mouth"
SHOULDERS = ((-50, 122), (50, 122))  # in centreBone space
ARM_REST = 6


def build_girl(s):
    """Adds the shared bones to the scene `s`; returns the centre bone."""
    centre = s.root.bone("centreBone", pos=(120, 176))
    centre.bone("legLeftBone", G + "leg.png", pos=(-18, 8), anchor=(0.5, 1), z=-1)
    centre.bone("legRightBone", G + "leg.png", pos=(18, 8), anchor=(0.5, 1), z=-1)
    body = centre.bone("bodyBone", P + "body.png", pos=(0, -6), anchor=(0.5, 0))
    face = body.bone("faceBone", G + "head.png", pos=(50, 142), anchor=(0.5, 0.06), z=1)
    face.bone("ponytailBone", G + "ponytail.png", pos=(100, 100), anchor=(0.3, 0.9), z=-1)
    face.sprite("lens", G + "lens.png", pos=(55, 50))
    face.sprite("mouth", G + "mouth.png", pos=(55, 22))
    return centre


def breathing(t, start, end):
    t.anim("breathing", start, end)
    t.breathe(BODY, start, end, amount=0.025)
    t.swing(FACE + "/ponytailBone", start, end, degrees=4)
    t.bob(FACE, start, end, dy=2, base=(50, 142))
