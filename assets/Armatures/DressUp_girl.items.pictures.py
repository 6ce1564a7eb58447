# The dress-up items of the level's grid (DressUp/item_C/...): for each kind C (0 tops,
# 1 trousers, 2 shoes, 3 dumbbells, 4 hula hoops) twelve items n = 0 .. 11, each as a grid icon
# "DressUp/item_C/small/N.png" and as the full picture "DressUp/item_C/N.png" of the main body
# part, and the pictures of the extra parts that the item also covers: the sleeves ("right/",
# "Left/"), the four trouser legs ("leftPent/", "leftPent1/", "rightPent/", "rightPent1/"), the
# left shoe ("leftShoes/") and the front half of the hoop ("hulaHoop1/").
from assetgen.art import pic
import _dressup_art as D

I = D.T()


def add(name, size, ops):
    PICTURES[name] = pic(*size, *ops)


PICTURES = {}
for n in range(12):
    for c in range(5):
        add(f"DressUp/item_{c}/small/{n}.png", (D.ICON, D.ICON), D.icon_ops(c, n))
    add(f"DressUp/item_0/{n}.png", D.SHIRT, D.shirt_ops(n, I))
    add(f"DressUp/item_0/right/{n}.png", D.SLEEVE, D.sleeve_ops(n, I))
    add(f"DressUp/item_0/Left/{n}.png", D.SLEEVE, D.sleeve_ops(n, D.T(flip_w=D.SLEEVE[0])))
    add(f"DressUp/item_1/{n}.png", D.PENT, D.pent_ops(n, I))
    add(f"DressUp/item_1/leftPent/{n}.png", D.THIGH, D.thigh_ops(n, I, True))
    add(f"DressUp/item_1/leftPent1/{n}.png", D.SHIN, D.shin_ops(n, I, True))
    add(f"DressUp/item_1/rightPent/{n}.png", D.THIGH, D.thigh_ops(n, I, False))
    add(f"DressUp/item_1/rightPent1/{n}.png", D.SHIN, D.shin_ops(n, I, False))
    add(f"DressUp/item_2/{n}.png", D.SHOE, D.shoe_ops(n, I))
    add(f"DressUp/item_2/leftShoes/{n}.png", D.SHOE, D.shoe_ops(n, D.T(flip_w=D.SHOE[0])))
    add(f"DressUp/item_3/{n}.png", D.DUMBLE, D.dumble_ops(n, I))
    add(f"DressUp/item_4/{n}.png", D.HOOP, D.hoop_back_ops(n, I))
    add(f"DressUp/item_4/hulaHoop1/{n}.png", D.HOOP, D.hoop_front_ops(n, I))
