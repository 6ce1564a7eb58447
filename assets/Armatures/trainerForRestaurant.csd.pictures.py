# Bone parts of the heroine at the restaurant (Armatures/restaurantGirl/...): the sporty
# young woman in a teal sports top with a white stripe, her hair in a high ponytail, sitting
# at the table. The mouth has a chewing picture of its own (the "eat" animation swaps them).
from assetgen.art import *

P = "restaurantGirl/"

PICTURES = {
    # Head: face with a fringe, ears, cheeks and a small nose; eyes and mouth are parts.
    P + "head.png": pic(130, 140,
                        ellipse(65, 60, 62, 56, "hair", "ink", 3),
                        circle(10, 84, 10, "skin", "ink", 2), circle(120, 84, 10, "skin", "ink", 2),
                        ellipse(65, 86, 53, 52, "skin", "ink", 3),
                        ellipse(65, 30, 54, 22, "hair"),
                        poly([(18, 46), (52, 26), (40, 58)], "hair"), poly([(112, 46), (78, 26), (90, 58)], "hair"),
                        rrect(40, 6, 50, 12, 6, "#2ab7a9", "ink", 2),
                        line(34, 58, 52, 55, 3, "hair"), line(78, 55, 96, 58, 3, "hair"),
                        line(65, 82, 62, 94, 2, "#d9a383"),
                        circle(28, 100, 8, "#f7a8b8"), circle(102, 100, 8, "#f7a8b8")),
    P + "ponytail.png": pic(50, 90, ellipse(25, 50, 20, 38, "hair", "ink", 3), ellipse(22, 44, 8, 22, "#8a5236"),
                            rrect(14, 2, 22, 12, 5, "#2ab7a9", "ink", 2)),
    P + "eyes.png": pic(76, 28, ellipse(16, 14, 13, 13, "white", "ink", 2), ellipse(60, 14, 13, 13, "white", "ink", 2),
                        circle(17, 15, 6.5, "#3b7a3a"), circle(59, 15, 6.5, "#3b7a3a"),
                        circle(17, 15, 3, "ink"), circle(59, 15, 3, "ink"),
                        circle(15, 12, 2, "white"), circle(57, 12, 2, "white")),
    # A smile, and the open mouth of a bite.
    P + "mouth.png": pic(56, 30, ellipse(28, 12, 22, 11, "#8b1e2d", "ink", 2), rect(12, 3, 32, 6, "white"),
                         ellipse(28, 18, 10, 4, "#f07b8c")),
    P + "mouth_chew.png": pic(56, 30, ellipse(28, 15, 13, 9, "#8b1e2d", "ink", 2), ellipse(28, 18, 6, 3, "#f07b8c")),
    # Torso in the sports top (long enough to reach below the table's edge).
    P + "body.png": pic(112, 200, rect(45, 0, 22, 18, "skin"),
                        rrect(6, 12, 100, 188, 26, "#2ab7a9", "ink", 3),
                        poly([(40, 12), (56, 30), (72, 12)], "skin", "ink", 2),
                        line(14, 60, 98, 60, 8, "white"), line(14, 74, 98, 74, 4, "#1d7f75"),
                        circle(80, 100, 9, "white", "ink", 2), text(80, 100, "G", 1, "#2ab7a9")),
    # Arm: short sleeve, bare arm and hand.
    P + "arm.png": pic(30, 110, rrect(1, 0, 28, 34, 12, "#2ab7a9", "ink", 2),
                       rrect(5, 28, 20, 64, 9, "skin", "ink", 2), circle(15, 96, 12, "skin", "ink", 2)),
}
