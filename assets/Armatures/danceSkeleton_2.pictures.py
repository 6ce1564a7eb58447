# Bone parts of the heroine on stage (Armatures/dancer/...): the sporty young woman in a pink
# sparkly stage top and a short purple skirt, leggings and trainers, her ponytail tied with a
# star. Cut into head, torso, skirt, arms and legs so the dance moves show.
from assetgen.art import *
import math

P = "dancer/"


def _star(cx, cy, r, c):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return poly(pts, c, "ink", 1)


PICTURES = {
    P + "head.png": pic(120, 130,
                        ellipse(60, 56, 58, 52, "hair", "ink", 3),
                        circle(9, 78, 9, "skin", "ink", 2), circle(111, 78, 9, "skin", "ink", 2),
                        ellipse(60, 80, 49, 48, "skin", "ink", 3),
                        ellipse(60, 28, 50, 20, "hair"),
                        poly([(16, 44), (48, 24), (36, 54)], "hair"), poly([(104, 44), (72, 24), (84, 54)], "hair"),
                        ellipse(42, 66, 9, 9, "white", "ink", 2), ellipse(78, 66, 9, 9, "white", "ink", 2),
                        circle(43, 67, 5, "#3b7a3a"), circle(77, 67, 5, "#3b7a3a"), circle(41, 64, 2, "white"),
                        circle(75, 64, 2, "white"),
                        line(60, 76, 58, 86, 2, "#d9a383"), circle(26, 92, 7, "#f7a8b8"), circle(94, 92, 7, "#f7a8b8"),
                        _star(60, 10, 10, "#ffd23f")),
    P + "mouth.png": pic(40, 22, ellipse(20, 9, 16, 9, "#8b1e2d", "ink", 2), rect(8, 2, 24, 5, "white"),
                         ellipse(20, 14, 7, 3, "#f07b8c")),
    P + "ponytail.png": pic(46, 96, ellipse(23, 54, 19, 40, "hair", "ink", 3), ellipse(20, 46, 7, 24, "#8a5236"),
                            rrect(12, 2, 22, 12, 5, "#ffd23f", "ink", 2)),
    P + "body.png": pic(100, 132, rect(40, 0, 20, 20, "skin"),
                        rrect(8, 12, 84, 112, 24, "#ff5fa2", "ink", 3),
                        poly([(36, 14), (50, 32), (64, 14)], "skin"),
                        _star(32, 50, 8, "white"), _star(66, 70, 7, "#ffd23f"), _star(44, 90, 6, "white"),
                        _star(70, 40, 6, "white"), rect(8, 114, 84, 14, "#9b5de5", "ink", 2)),
    P + "skirt.png": pic(130, 50, poly([(28, 2), (102, 2), (128, 46), (2, 46)], "#9b5de5", "ink", 3),
                         *[line(28 + 15 * i, 4, 12 + 22 * i, 44, 2, "#b98af0") for i in range(6)]),
    P + "arm.png": pic(26, 104, rrect(1, 0, 24, 30, 10, "#ff5fa2", "ink", 2),
                       rrect(4, 26, 18, 62, 8, "skin", "ink", 2), circle(13, 92, 11, "skin", "ink", 2)),
    P + "leg.png": pic(32, 160, rrect(3, 0, 26, 130, 11, "#23395d", "ink", 2), line(8, 20, 8, 120, 2, "#3d5a8a"),
                       rrect(0, 128, 32, 30, 10, "white", "ink", 2), rect(2, 148, 30, 8, "#ff5fa2")),
}
