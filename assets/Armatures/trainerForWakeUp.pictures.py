# Bone parts of the wake-up level's heroine (Armatures/wakeUpGirl/...): just out of bed, in
# a blue pyjama top with stars, her hair untidy (five separate strands that the comb
# smooths away) and her teeth stained (two dirt layers that the brush rubs off).
from assetgen.art import *
from _character_art import arc

P = "wakeUpGirl/"


def _star(cx, cy, r, c):
    import math
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return poly(pts, c)


PICTURES = {
    # Head: face and tidy hair with a fringe, ears and cheeks. Eyes, mouth, dirt and the
    # untidy strands are parts of their own.
    P + "head.png": pic(130, 140,
                        ellipse(65, 62, 64, 58, "hair", "ink", 3),
                        circle(10, 84, 10, "skin", "ink", 2), circle(120, 84, 10, "skin", "ink", 2),
                        ellipse(65, 86, 53, 52, "skin", "ink", 3),
                        ellipse(65, 34, 56, 26, "hair"),
                        poly([(14, 50), (44, 28), (34, 64)], "hair"), poly([(116, 50), (86, 28), (96, 64)], "hair"),
                        line(34, 60, 52, 57, 3, "hair"), line(78, 57, 96, 60, 3, "hair"),
                        line(65, 82, 62, 94, 2, "#d9a383"),
                        circle(28, 100, 8, "#f7a8b8"), circle(102, 100, 8, "#f7a8b8")),
    P + "eyes.png": pic(76, 28, ellipse(16, 14, 13, 13, "white", "ink", 2), ellipse(60, 14, 13, 13, "white", "ink", 2),
                        circle(17, 15, 6.5, "#4a2c1a"), circle(59, 15, 6.5, "#4a2c1a"),
                        circle(17, 15, 3, "ink"), circle(59, 15, 3, "ink"),
                        circle(15, 12, 2, "white"), circle(57, 12, 2, "white")),
    # A wide grin that shows the teeth (what the brush cleans).
    P + "mouth.png": pic(56, 30, ellipse(28, 14, 27, 14, "#8b1e2d", "ink", 2), rect(8, 3, 40, 10, "white"),
                         line(18, 3, 18, 12, 1, "#c8c8c8"), line(28, 3, 28, 12, 1, "#c8c8c8"),
                         line(38, 3, 38, 12, 1, "#c8c8c8"), ellipse(28, 22, 11, 5, "#f07b8c")),
    P + "mouth_chew.png": pic(56, 30, ellipse(28, 15, 14, 9, "#8b1e2d", "ink", 2), ellipse(28, 18, 7, 3, "#f07b8c")),
    # Dirt on the teeth: brown stains on them (dust) and a yellow film over them (dust1).
    P + "dust.png": pic(40, 10, circle(5, 5, 4, "#8a5a1a"), circle(14, 4, 3.5, "#6e4412"), circle(24, 6, 4, "#8a5a1a"),
                        circle(34, 4, 3.5, "#6e4412")),
    P + "dust1.png": pic(42, 12, rect(1, 1, 40, 10, "#d6b23a99"), circle(9, 8, 2.5, "#b08a20"),
                         circle(30, 7, 2.5, "#b08a20")),
    # One untidy strand of hair sticking out (the five strands are this picture turned).
    P + "strand.png": pic(18, 48, line(9, 46, 5, 34, 5, "hair"), line(5, 34, 12, 22, 5, "hair"),
                          line(12, 22, 6, 10, 5, "hair"), line(6, 10, 11, 2, 4, "hair")),
    # Torso in a pyjama top with stars.
    P + "body.png": pic(110, 150, rect(44, 0, 22, 18, "skin"),
                        rrect(8, 12, 94, 138, 24, "#6fa8ff", "ink", 3),
                        poly([(40, 12), (55, 34), (70, 12)], "white", "ink", 2),
                        _star(30, 60, 9, "yellow"), _star(78, 82, 8, "yellow"), _star(42, 112, 7, "yellow"),
                        _star(84, 128, 6, "white"), circle(55, 50, 3, "white"), circle(55, 70, 3, "white")),
    # Arm: sleeve and hand.
    P + "arm.png": pic(28, 106, rrect(2, 0, 24, 80, 11, "#6fa8ff", "ink", 2), rect(2, 70, 24, 8, "white"),
                       circle(14, 92, 12, "skin", "ink", 2)),
}
