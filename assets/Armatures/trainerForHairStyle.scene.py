# The hair-style level's heroine (embedded as "girl" in hairStyle.csb), seated under a salon
# cape, built from bones:
#
#   trainerForHairStyle / centreBone / bodyBone
#                                      faceBone / eyes, mouth,
#                                                 hairBone / hair, hair1 .. hair5, foam, waterDrops
#                                                 hairBackBone / hairBack, hairBack1
#
# "hair" is her front hair; "hair2" .. "hair5" are the long untidy strands that the scissors
# cut; "hair1" is a strand too, but the level makes it transparent at once and reuses it as
# the colour layer of the front hair, so it sits exactly where "hair" does (same anchor, no
# turn); "hairBack1" is the colour layer of the back hair over "hairBack". "foam" (the
# lather, transparent at first) and "waterDrops" lie over the hair. The level changes their
# opacity, pictures and visibility, so no track here touches them.
#
# The front hair's centre, (110.72, 15.47) in hairBone, is at (465.51, 459.05) of the salon
# when the heroine stands at (465, 100): where the chosen style lands.
#
# Animations: frames 0-25 the relaxed pose held under the steamer (eyes shut; the level
# stops at frame 20), "breathing" 30-90 (idle loop), "express" 100-190 (the happy reaction:
# she laughs and shakes her head), both ending in the rest pose.
from assetgen.scene import Scene

P = "hairGirl/"
H = "hairStyle/"
C = "centreBone"
BODY = C + "/bodyBone"
FACE = C + "/faceBone"
EYES = FACE + "/eyes"
MOUTH = FACE + "/mouth"
FACE_POS = (0, 210)
HAIR_BONE = (-35.21, 93.58)
HAIR = (110.72, 15.47)
# The strands, in hairBone: where each hangs from (its top), its turn and its scale.
STRANDS = {"hair2": ((28.72, -94.53), 8, 1), "hair3": ((130.72, 103.47), 160, 0.6),
           "hair4": ((192.72, -94.53), -8, 1), "hair5": ((16.72, -54.53), 35, 1)}


def build():
    s = Scene("trainerForHairStyle", size=(260, 460), anchor=(0.5, 0))
    centre = s.root.bone("centreBone", pos=(130, 120))
    centre.bone("bodyBone", P + "body.png", pos=(0, -6), anchor=(0.5, 0))
    face = centre.bone("faceBone", P + "head.png", pos=FACE_POS, z=1)
    face.sprite("eyes", P + "eyes.png", pos=(75, 90))
    face.sprite("mouth", P + "mouth.png", pos=(75, 38))
    hair = face.bone("hairBone", pos=HAIR_BONE, z=2)
    hair.sprite("hair", H + "hairNatural.png", pos=HAIR, z=1)
    hair.sprite("hair1", "frontHairColor/1.png", pos=HAIR, z=2)
    for name, (pos, turn, scale) in STRANDS.items():
        hair.sprite(name, H + "strand.png", pos=pos, anchor=(0.5, 1), rotation=turn, scale=scale, z=0)
    hair.sprite("foam", H + "foam.png", pos=HAIR, opacity=0, z=4)
    hair.sprite("waterDrops", H + "waterDrops.png", pos=HAIR, z=5)
    back = face.bone("hairBackBone", pos=HAIR_BONE, z=-1)
    back.sprite("hairBack", H + "hairBack.png", pos=HAIR)
    back.sprite("hairBack1", "backHairColor/1.png", pos=HAIR, z=1)

    t = s.timeline
    t.set(EYES, 0, picture=P + "eyes_shut.png")
    t.set(EYES, 30, picture=P + "eyes.png")
    t.set(MOUTH, 0, picture=P + "mouth.png")
    for f in (0, 25):
        t.set(FACE, f, position=FACE_POS, rotation=0)
        t.set(BODY, f, scale=1)

    t.anim("breathing", 30, 90)
    t.breathe(BODY, 30, 90, amount=0.025)
    t.bob(FACE, 30, 90, dy=3, base=FACE_POS)
    t.set(FACE, 30, rotation=0)
    t.set(FACE, 90, rotation=0)

    t.anim("express", 100, 190)
    t.set(EYES, 100, picture=P + "eyes_happy.png")
    t.set(EYES, 180, picture=P + "eyes.png")
    t.set(MOUTH, 100, picture=P + "mouth_laugh.png")
    t.set(MOUTH, 180, picture=P + "mouth.png")
    t.keys(FACE, "rotation", [(100, 0, "sineInOut"), (120, -9, "sineInOut"), (145, 9, "sineInOut"),
                              (170, -5, "sineInOut"), (185, 0)])
    t.keys(FACE, "position", [(100, FACE_POS, "sineOut"), (115, (0, 222), "sineIn"), (130, FACE_POS, "sineOut"),
                              (145, (0, 218), "sineIn"), (160, FACE_POS)])
    t.keys(BODY, "scale", [(100, 1, "sineInOut"), (115, (1.02, 1.05), "sineInOut"), (130, 1, "sineInOut"),
                           (145, (1.02, 1.04), "sineInOut"), (160, 1)])
    return s
