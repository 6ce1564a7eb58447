# The face-spa heroine (embedded as "girl" in spa.csb), built from bones:
#
#   trainerForSpa / centreBone / bodyBone / armLeftBone, armRightBone
#                                faceBone / eyes, mouth, mask, waterDrops, pimp1 .. pimp3,
#                                           shadow1, shadow2, dry1, dry2, lotion1, lotion2,
#                                           eyeBrowBone / eyeBrowHair1 .. eyeBrowHair4
#
# The level drives the treated parts itself (the opacity of the mask, the drops, the shadows,
# the dry patches and the lotion spots, the lotion's scale, the pimples' scale, the hairs'
# visibility), so no track here touches them.
#
# Frames: 0-25 she rests with her eyes closed (frame 20 is the pose held while the pimples
# are removed and the cucumbers lie on her eyes); "breathing" 30-90 (idle loop, eyes open);
# "express" 100-170 (a happy moment: a big smile, happy eyes, a little nod and the arms open),
# ending in the rest pose.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))

from assetgen.scene import Scene
from _spa_art import (BROW_BONE, BROW_HAIRS, DRY, EYES, FACE_BONE_ANCHOR, FACE_BONE_POS, FACE_CENTRE, LOTION,
                      MASK, MOUTH, PIMPLES, SHADOWS)

P = "faceSpaGirl/"
C = "centreBone"
BODY = C + "/bodyBone"
FACE = C + "/faceBone"
ARM_L, ARM_R = BODY + "/armLeftBone", BODY + "/armRightBone"
ARM_REST_L, ARM_REST_R = 8, -8


def build():
    s = Scene("trainerForSpa", size=(300, 580), anchor=(0.5, 0))
    centre = s.root.bone("centreBone", pos=(150, 0))
    body = centre.bone("bodyBone", P + "body.png", pos=(0, 0), anchor=(0.5, 0))
    body.bone("armLeftBone", P + "arm.png", pos=(16, 236), anchor=(0.5, 0.93), rotation=ARM_REST_L, z=-1)
    body.bone("armRightBone", P + "arm.png", pos=(204, 236), anchor=(0.5, 0.93), rotation=ARM_REST_R, z=-1)
    face = centre.bone("faceBone", P + "head.png", pos=FACE_BONE_POS, anchor=FACE_BONE_ANCHOR, z=1)
    for k, p in DRY.items():
        face.sprite("dry" + str(k), P + "dry.png", pos=p, z=1)
    for k, p in SHADOWS.items():
        face.sprite("shadow" + str(k), P + "shadow.png", pos=p, z=1)
    for k, p in PIMPLES.items():
        face.sprite("pimp" + str(k), P + "pimp.png", pos=p, z=2)
    for k, p in LOTION.items():
        face.sprite("lotion" + str(k), P + "lotion.png", pos=p, z=3)
    face.sprite("mask", P + "mask.png", pos=MASK, z=4)
    face.sprite("waterDrops", P + "waterDrops.png", pos=FACE_CENTRE, z=5)
    face.sprite("eyes", P + "eyes.png", pos=EYES, z=6)
    face.sprite("mouth", P + "mouth.png", pos=MOUTH, z=6)
    brows = face.bone("eyeBrowBone", pos=BROW_BONE, z=6)
    for k in (1, 2, 3, 4):
        brows.sprite("eyeBrowHair" + str(k), P + "browHair.png", pos=BROW_HAIRS[k], anchor=(0.5, 0),
                     rotation=(-12 if k > 2 else 12))

    t = s.timeline
    eyes, mouth = FACE + "/eyes", FACE + "/mouth"
    # Resting, eyes closed.
    t.set(eyes, 0, picture=P + "eyes_closed.png")
    t.set(mouth, 0, picture=P + "mouth.png")
    t.set(FACE, 0, position=FACE_BONE_POS, rotation=0)
    t.breathe(BODY, 0, 25, amount=0.015)

    t.anim("breathing", 30, 90)
    t.set(eyes, 30, picture=P + "eyes.png")
    t.set(mouth, 30, picture=P + "mouth.png")
    t.breathe(BODY, 30, 90, amount=0.025)
    t.bob(FACE, 30, 90, dy=2, base=FACE_BONE_POS)
    t.key(eyes, "picture", 78, P + "eyes_closed.png")
    t.key(eyes, "picture", 82, P + "eyes.png")

    t.anim("express", 100, 170)
    t.set(eyes, 100, picture=P + "eyes_happy.png")
    t.set(mouth, 100, picture=P + "mouth_open.png")
    t.set(eyes, 166, picture=P + "eyes.png")
    t.set(mouth, 166, picture=P + "mouth.png")
    t.swing(FACE, 100, 170, degrees=5)
    t.bob(FACE, 100, 170, dy=6, base=FACE_BONE_POS, cycles=2)
    t.keys(ARM_L, "rotation", [(100, ARM_REST_L, "sineInOut"), (120, 40, "sineInOut"), (150, 40, "sineInOut"),
                               (170, ARM_REST_L)])
    t.keys(ARM_R, "rotation", [(100, ARM_REST_R, "sineInOut"), (120, -40, "sineInOut"), (150, -40, "sineInOut"),
                               (170, ARM_REST_R)])
    for f in (0, 25, 30, 90, 100, 170):
        t.set(BODY, f, ease="sineInOut", scale=1)
    for f in (0, 90):
        t.set(ARM_L, f, rotation=ARM_REST_L)
        t.set(ARM_R, f, rotation=ARM_REST_R)
    return s
