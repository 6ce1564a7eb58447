# The sample character: a girl built from bones, so that breathing, waving and eating show.
#
#   sampleCharacter / centreBone / legLeftBone, legRightBone, bodyBone / armLeftBone,
#                                  armRightBone, faceBone / hairBone, lensBone / lens, mouth
#
# Animations: "breathing" 0-60 (idle loop), "wave" 70-130 and "eat" 140-180 (played once).
from assetgen.scene import Scene

P = "sampleCharacter/"
BODY = "centreBone/bodyBone"
FACE = BODY + "/faceBone"


def build():
    s = Scene("sampleCharacter", size=(160, 330))
    centre = s.root.bone("centreBone", pos=(80, 124))
    centre.bone("legLeftBone", P + "leg.png", pos=(-18, 4), anchor=(0.5, 1), z=-1)
    centre.bone("legRightBone", P + "leg.png", pos=(18, 4), anchor=(0.5, 1), z=-1)
    body = centre.bone("bodyBone", P + "body.png", pos=(0, -4), anchor=(0.5, 0))
    body.bone("armLeftBone", P + "arm.png", pos=(-4, 96), anchor=(0.5, 0.93), rotation=-8, z=-1)
    body.bone("armRightBone", P + "arm.png", pos=(94, 96), anchor=(0.5, 0.93), rotation=8, z=-1)
    face = body.bone("faceBone", P + "head.png", pos=(45, 104), anchor=(0.5, 0.05))
    face.bone("hairBone", P + "hair.png", pos=(50, 92))
    face.bone("lensBone", pos=(50, 58)).sprite("lens", P + "eyes.png")
    face.sprite("mouth", P + "mouth.png", pos=(50, 26))

    t = s.timeline
    t.anim("breathing", 0, 60)
    t.breathe(BODY, 0, 60, amount=0.03)
    t.bob(FACE, 0, 60, dy=2)
    t.swing(BODY + "/armLeftBone", 0, 60, degrees=3)
    t.swing(BODY + "/armRightBone", 0, 60, degrees=3)

    t.anim("wave", 70, 130)
    t.keys(BODY + "/armRightBone", "rotation",
           [(70, 8, "sineOut"), (85, -150, "sineInOut"), (100, -120, "sineInOut"), (115, -150, "sineIn"), (130, 8)])
    t.keys(FACE + "/mouth", "picture", [(0, P + "mouth.png"), (75, P + "mouth_open.png"), (125, P + "mouth.png")])

    t.anim("eat", 140, 180)
    for f in (140, 160):
        t.key(FACE + "/mouth", "picture", f, P + "mouth_open.png")
        t.key(FACE + "/mouth", "picture", f + 10, P + "mouth.png")
    t.keys(FACE, "rotation", [(140, 0, "sineInOut"), (150, 4, "sineInOut"), (160, -4, "sineInOut"), (180, 0)])
    return s
