# The dress-up level's heroine (embedded as "girl" in DressUp.csb), standing, built from bones
# below "centreBone" (at her hips):
#
#   bodyBone (torso)   shirtBone/shirt   pentBone/pent   faceBone (head)
#   rightArmBone / rightArmBone1 (the whole arm) / rightSleveBone / rightSleve
#   leftArmBone (upper arm) / leftSleveBone / leftSleve
#                          / leftArmBone1 (forearm) / leftHandBone / dumbleBone / dumble
#   rightLegBone (thigh) / rightPent, rightLegBone1 (shin) / rightPent1, rightFootBone / rightShoes
#   leftLegBone (thigh)  / leftPent,  leftLegBone1 (shin)  / leftPent1,  leftFoot / leftShoes
#   hulaBone / hulaHoop (the hoop's back half, drawn behind her), hulaBone1 / hulaHoop1 (front)
#
# The level gives the clothes their pictures and shows "dumble" and the hoop when they are
# chosen; no track touches a picture or those nodes' visibility. The hoop's back half has a
# global z-order of -1 so that it passes behind her (the room's wall is at -2).
#
# Animations, each ending in the rest pose:
#   Excite1   0-100   a cheer: two jumps with both arms up
#   eat     110-230   a knee-lift dance that shows off the trousers
#   shoe    240-340   toe taps on each foot and a little hop
#   Dumble  350-470   two curls of the dumbbell in her left hand
#   exercise 480-640  the hoop spins round her waist while her hips sway
from assetgen.scene import Scene

P = "DressUp_girl/"
C = "centreBone"
CENTRE = (150, 300)
R_ARM = C + "/rightArmBone/rightArmBone1"
L_ARM = C + "/leftArmBone"
L_FORE = L_ARM + "/leftArmBone1"
DUMBLE = L_FORE + "/leftHandBone/dumbleBone"
R_LEG, L_LEG = C + "/rightLegBone", C + "/leftLegBone"
R_SHIN, L_SHIN = R_LEG + "/rightLegBone1", L_LEG + "/leftLegBone1"
R_FOOT, L_FOOT = R_SHIN + "/rightFootBone", L_SHIN + "/leftFoot"
HULA = C + "/hulaBone"
HULA_POS = (0, 30)
ARM = 6  # the arms' rest turn outwards
DUMBLE_SCALE = 1.5  # the dumbbell big in her hand, as a child sees one


def build():
    s = Scene("DressUp_girl", size=(300, 600), anchor=(0.5, 0))
    c = s.root.bone("centreBone", pos=CENTRE)
    for side, x, leg, shin, foot, toe in (("right", -24, "rightLegBone", "rightLegBone1", "rightFootBone", -10),
                                          ("left", 24, "leftLegBone", "leftLegBone1", "leftFoot", 10)):
        thigh = c.bone(leg, P + "thigh.png", pos=(x, -14), anchor=(0.5, 1), z=-1)
        thigh.sprite(side + "Pent", P + side + "Pent.png", pos=(20, 59), z=1)
        lower = thigh.bone(shin, P + "shin.png", pos=(20, 4), anchor=(0.5, 1))
        lower.sprite(side + "Pent1", P + "pent1.png", pos=(18, 58), z=1)
        lower.bone(foot, pos=(18, 2), z=2).sprite(side + "Shoes", P + side + "Shoes.png", pos=(toe, -8))
    c.bone("bodyBone", P + "torso.png", pos=(0, -6), anchor=(0.5, 0))
    c.bone("pentBone", pos=(0, 0), z=1).sprite("pent", P + "pent.png", pos=(0, -14))
    c.bone("shirtBone", pos=(0, 0), z=2).sprite("shirt", P + "shirt.png", pos=(0, 70))
    r = c.bone("rightArmBone", pos=(-52, 140), z=3).bone("rightArmBone1", P + "arm.png", anchor=(0.5, 0.96),
                                                          rotation=ARM)
    r.bone("rightSleveBone", pos=(15, 184), z=1).sprite("rightSleve", P + "rightSleve.png", pos=(0, -20))
    upper = c.bone("leftArmBone", P + "upperArm.png", pos=(52, 140), anchor=(0.5, 0.94), rotation=-ARM, z=3)
    upper.bone("leftSleveBone", pos=(15, 94), z=2).sprite("leftSleve", P + "leftSleve.png", pos=(0, -20))
    fore = upper.bone("leftArmBone1", P + "forearm.png", pos=(15, 8), anchor=(0.5, 0.95), z=1)
    fore.bone("leftHandBone", pos=(14, 10), z=1).bone("dumbleBone", pos=(0, 0)).sprite(
        "dumble", "DressUp/item_3/0.png", scale=DUMBLE_SCALE, visible=False)
    hula = c.bone("hulaBone", pos=HULA_POS, z=5)
    hula.sprite("hulaHoop", "DressUp/item_4/0.png", visible=False, gz=-1)
    hula.bone("hulaBone1", pos=(0, 0), z=1).sprite("hulaHoop1", "DressUp/item_4/hulaHoop1/0.png", visible=False)
    c.bone("faceBone", P + "head.png", pos=(0, 150), anchor=(0.5, 0.06), z=4)

    t = s.timeline
    t.anim("Excite1", 0, 100)
    t.bob(C, 0, 100, dy=26, base=CENTRE, cycles=2)
    t.keys(R_ARM, "rotation", [(0, ARM), (16, 160, "sineOut"), (84, 160), (100, ARM, "sineIn")])
    t.keys(L_ARM, "rotation", [(0, -ARM), (16, -160, "sineOut"), (84, -160), (100, -ARM, "sineIn")])

    t.anim("eat", 110, 230)
    t.keys(R_LEG, "rotation", [(110, 0), (130, 28, "sineOut"), (150, 0, "sineIn"), (230, 0)])
    t.keys(R_SHIN, "rotation", [(110, 0), (130, -55, "sineOut"), (150, 0, "sineIn"), (230, 0)])
    t.keys(L_LEG, "rotation", [(110, 0), (170, 0), (190, -28, "sineOut"), (210, 0, "sineIn"), (230, 0)])
    t.keys(L_SHIN, "rotation", [(110, 0), (170, 0), (190, 55, "sineOut"), (210, 0, "sineIn"), (230, 0)])
    t.bob(C, 110, 230, dy=10, base=CENTRE, cycles=4)
    t.swing(R_ARM, 110, 230, degrees=20, base=ARM, cycles=2)
    t.swing(L_ARM, 110, 230, degrees=20, base=-ARM, cycles=2)

    t.anim("shoe", 240, 340)
    t.swing(R_FOOT, 240, 290, degrees=16, cycles=2)
    t.swing(L_FOOT, 290, 340, degrees=16, cycles=2)
    t.keys(R_FOOT, "rotation", [(290, 0), (340, 0)])
    t.keys(L_FOOT, "rotation", [(240, 0), (290, 0)])
    t.keys(C, "position", [(240, CENTRE), (310, CENTRE), (318, (150, 318), "sineOut"), (328, CENTRE, "bounceOut"),
                           (340, CENTRE)])

    t.anim("Dumble", 350, 470)
    for a, b in ((350, 410), (410, 470)):
        t.keys(L_FORE, "rotation", [(a, 0), (a + 25, 150, "sineInOut"), (a + 35, 150), (b, 0, "sineInOut")])
        t.keys(DUMBLE, "rotation", [(a, 0), (a + 25, -150, "sineInOut"), (a + 35, -150), (b, 0, "sineInOut")])
    t.keys(L_ARM, "rotation", [(350, -ARM), (365, -20, "sineOut"), (455, -20), (470, -ARM, "sineIn")])

    t.anim("exercise", 480, 640)
    for j in range(4):
        f = 480 + j * 40
        t.keys(HULA, "position", [(f, HULA_POS, "sineInOut"), (f + 10, (16, 34), "sineInOut"),
                                  (f + 20, HULA_POS, "sineInOut"), (f + 30, (-16, 26), "sineInOut")])
        t.keys(HULA, "rotation", [(f, 0, "sineInOut"), (f + 10, 6, "sineInOut"), (f + 20, 0, "sineInOut"),
                                  (f + 30, -6, "sineInOut")])
        t.keys(C, "position", [(f, CENTRE, "sineInOut"), (f + 10, (144, 300), "sineInOut"),
                               (f + 20, CENTRE, "sineInOut"), (f + 30, (156, 300), "sineInOut")])
    t.keys(R_ARM, "rotation", [(480, ARM), (495, 70, "sineOut"), (625, 70), (640, ARM, "sineIn")])
    t.keys(L_ARM, "rotation", [(480, -ARM), (495, -70, "sineOut"), (625, -70), (640, -ARM, "sineIn")])

    # The rest pose at the start and end of every animation.
    for f in (0, 100, 110, 230, 240, 340, 350, 470, 480, 640):
        t.set(C, f, ease="sineInOut", position=CENTRE)
        t.set(HULA, f, ease="sineInOut", position=HULA_POS, rotation=0)
        t.set(R_ARM, f, ease="sineInOut", rotation=ARM)
        t.set(L_ARM, f, ease="sineInOut", rotation=-ARM)
        for n in (L_FORE, DUMBLE, R_LEG, L_LEG, R_SHIN, L_SHIN, R_FOOT, L_FOOT):
            t.set(n, f, ease="sineInOut", rotation=0)
    return s
