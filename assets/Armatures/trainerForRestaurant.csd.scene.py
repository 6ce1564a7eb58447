# The heroine at the restaurant table (embedded as "girl" in restaurant.csb), from bones:
#
#   trainerForRestaurant / centreBone / bodyBone / armLeftBone, armRightBone
#                                       faceBone / eyes, mouth, hairBone / ponytail
#
# Animations: "breathing" 0-90 (the idle loop, with a swing of the ponytail) and "eat"
# 100-200 (one bite or sip: she leans in, the mouth chews three times, the head nods), both
# ending in the rest pose.
from assetgen.scene import Scene

P = "restaurantGirl/"
C = "centreBone"
BODY = C + "/bodyBone"
FACE = C + "/faceBone"
MOUTH = FACE + "/mouth"
TAIL = FACE + "/hairBone/ponytail"
FACE_POS = (0, 156)


def build():
    s = Scene("trainerForRestaurant", size=(240, 440), anchor=(0.5, 0))
    centre = s.root.bone("centreBone", pos=(120, 140))
    body = centre.bone("bodyBone", P + "body.png", pos=(0, -36), anchor=(0.5, 0))
    body.bone("armLeftBone", P + "arm.png", pos=(8, 180), anchor=(0.5, 0.93), rotation=18, z=-1)
    body.bone("armRightBone", P + "arm.png", pos=(104, 180), anchor=(0.5, 0.93), rotation=-18, z=-1)
    face = centre.bone("faceBone", P + "head.png", pos=FACE_POS, anchor=(0.5, 0.06), z=1)
    face.sprite("eyes", P + "eyes.png", pos=(65, 72))
    face.sprite("mouth", P + "mouth.png", pos=(65, 36))
    hair = face.bone("hairBone", pos=(108, 112), z=-1)
    hair.sprite("ponytail", P + "ponytail.png", pos=(0, 0), anchor=(0.5, 0.95), rotation=-25)

    t = s.timeline
    t.anim("breathing", 0, 90)
    t.breathe(BODY, 0, 90, amount=0.025)
    t.bob(FACE, 0, 90, dy=2, base=FACE_POS)
    t.swing(TAIL, 0, 90, degrees=8, base=-25)

    t.anim("eat", 100, 200)
    for k, f in enumerate(range(100, 190, 15)):
        t.key(MOUTH, "picture", f, P + ("mouth_chew.png" if k % 2 == 0 else "mouth.png"))
    t.key(MOUTH, "picture", 190, P + "mouth.png")
    t.bob(FACE, 100, 200, dy=-4, base=FACE_POS, cycles=3)
    t.swing(TAIL, 100, 200, degrees=12, base=-25, cycles=2)

    for f in (0, 90, 100, 200):
        t.set(BODY, f, ease="sineInOut", scale=1)
    t.set(MOUTH, 0, picture=P + "mouth.png")
    return s
