# The make-up items of the level's grid (Makeup/item_C/...): for each kind C (0 lips,
# 1 eye lenses, 2 eyebrows, 3 eye shades, 4 eye shine) twelve items n = 0 .. 11, each as a
# grid icon "Makeup/item_C/small/N.png" and as the full picture "Makeup/item_C/N.png" that the
# level lays on the face (its size and centre fixed per kind, _makeup_art.TARGETS).
from assetgen.art import pic
from _makeup_art import FULL, TARGET_OF, TARGETS, ICON, icon_ops

PICTURES = {}
for c in range(5):
    size = TARGETS[TARGET_OF[c]][0]
    for n in range(12):
        PICTURES[f"Makeup/item_{c}/small/{n}.png"] = pic(ICON, ICON, *icon_ops(c, n))
        PICTURES[f"Makeup/item_{c}/{n}.png"] = pic(*size, *FULL[c](n))
