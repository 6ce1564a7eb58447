# The wake-up level's heroine (embedded as "girl" in wakeUp.csb), built from bones:
#
#   trainerForWakeUp / centreBone / bodyBone / armLeftBone, armRightBone
#                                   faceBone / eyes, mouth, dust, dust1,
#                                              hairBone / hair1 .. hair5
#
# The level fades "dust" and "dust1" while the teeth are brushed and "hair1" .. "hair5"
# while the hair is combed, so no track here touches their opacity or visibility. The wake-up
# scene's own timeline turns the head and swaps the eyes as she wakes; these animations
# leave the head's rotation and the eyes alone.
#
# Animations: "breathing" 0-60 and "breathing1" 70-190 (idle loops; the second a happier
# sway), "eat" 200-300 (one chew or sip: the mouth chews, the head nods), all ending in the
# rest pose.
from assetgen.scene import Scene

P = "wakeUpGirl/"
C = "centreBone"
BODY = C + "/bodyBone"
FACE = C + "/faceBone"
MOUTH = FACE + "/mouth"
FACE_POS = (0, 138)
ARM_REST_L, ARM_REST_R = 12, -12
# The strands: where each sticks out of the top of the head (hairBone space) and its turn.
STRANDS = [((-54, -30), -70), ((-36, 0), -35), ((0, 8), 0), ((36, 0), 35), ((54, -30), 70)]


def build():
    s = Scene("trainerForWakeUp", size=(240, 430), anchor=(0.5, 0))
    centre = s.root.bone("centreBone", pos=(120, 150))
    body = centre.bone("bodyBone", P + "body.png", pos=(0, -6), anchor=(0.5, 0))
    body.bone("armLeftBone", P + "arm.png", pos=(10, 134), anchor=(0.5, 0.93), rotation=ARM_REST_L, z=-1)
    body.bone("armRightBone", P + "arm.png", pos=(100, 134), anchor=(0.5, 0.93), rotation=ARM_REST_R, z=-1)
    face = centre.bone("faceBone", P + "head.png", pos=FACE_POS, anchor=(0.5, 0.06), z=1)
    face.sprite("eyes", P + "eyes.png", pos=(65, 72))
    face.sprite("mouth", P + "mouth.png", pos=(65, 34))
    face.sprite("dust1", P + "dust1.png", pos=(65, 41), z=1)
    face.sprite("dust", P + "dust.png", pos=(65, 41), z=2)
    hair = face.bone("hairBone", pos=(65, 128), z=2)
    for i, (pos, turn) in enumerate(STRANDS, 1):
        hair.sprite("hair" + str(i), P + "strand.png", pos=pos, anchor=(0.5, 0), rotation=turn)

    t = s.timeline
    t.anim("breathing", 0, 60)
    t.breathe(BODY, 0, 60, amount=0.025)
    t.bob(FACE, 0, 60, dy=2, base=FACE_POS)

    t.anim("breathing1", 70, 190)
    t.breathe(BODY, 70, 190, amount=0.03, cycles=2)
    t.swing(BODY, 70, 190, degrees=3)
    t.bob(FACE, 70, 190, dy=3, base=FACE_POS, cycles=2)

    # One chew: the mouth closes and opens three times while the head nods.
    t.anim("eat", 200, 300)
    for k, f in enumerate(range(200, 290, 15)):
        t.key(MOUTH, "picture", f, P + ("mouth_chew.png" if k % 2 == 0 else "mouth.png"))
    t.key(MOUTH, "picture", 290, P + "mouth.png")
    t.bob(FACE, 200, 300, dy=-4, base=FACE_POS, cycles=3)

    for f in (0, 60, 70, 190, 200, 300):
        t.set(BODY, f, ease="sineInOut", scale=1)
    for f in (70, 190):
        t.set(BODY, f, ease="sineInOut", rotation=0)
    t.set(MOUTH, 0, picture=P + "mouth.png")
    return s
