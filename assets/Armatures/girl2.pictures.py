# Bone parts of the main menu's heroine (Armatures/girl2/...): a sporty young woman with a
# brown ponytail, a pink sports top, purple leggings and a striped hula hoop.
from assetgen.art import *
from _character_art import arc, heart, striped_arc

P = "girl2/"
HOOP = ("#ff5fa2", "yellow", "#3ec1d3")


def _mouth(open_):
    if open_:
        return pic(30, 22, ellipse(15, 11, 11, 9, "#8b1e2d", "ink", 2), rect(9, 3, 12, 4, "white"),
                   ellipse(15, 16, 6, 3, "#f07b8c"))
    return pic(34, 16, arc(17, 2, 12, 9, 20, 160, 4, "#d6336c"))


PICTURES = {
    # Head: face, ears with earrings, hair with a pink headband, eye whites (the pupils are
    # the separate "lens" part), lashes, brows and cheeks.
    P + "head.png": pic(110, 124,
                        ellipse(55, 54, 54, 50, "hair", "ink", 3),
                        circle(10, 72, 9, "skin", "ink", 2), circle(100, 72, 9, "skin", "ink", 2),
                        circle(10, 84, 3, "yellow"), circle(100, 84, 3, "yellow"),
                        ellipse(55, 74, 44, 47, "skin", "ink", 3),
                        ellipse(55, 30, 47, 22, "hair"), poly([(14, 40), (40, 26), (30, 52)], "hair"),
                        poly([(96, 40), (70, 26), (80, 52)], "hair"),
                        rrect(14, 18, 82, 10, 5, "#ff5fa2", "ink", 2),
                        ellipse(38, 74, 11, 12, "white", "ink", 2), ellipse(72, 74, 11, 12, "white", "ink", 2),
                        line(25, 66, 21, 61, 2, "ink"), line(85, 66, 89, 61, 2, "ink"),
                        line(29, 58, 45, 56, 3, "hair"), line(65, 56, 81, 58, 3, "hair"),
                        line(55, 78, 53, 88, 2, "#d9a383"),
                        circle(26, 92, 6, "#f7a8b8"), circle(84, 92, 6, "#f7a8b8")),
    # The pupils, 34 px apart like the eye whites; the part the game turns towards the finger.
    P + "lens.png": pic(48, 16, circle(7, 8, 5.5, "#4a2c1a"), circle(41, 8, 5.5, "#4a2c1a"),
                        circle(7, 8, 3, "ink"), circle(41, 8, 3, "ink"),
                        circle(5, 6, 1.6, "white"), circle(39, 6, 1.6, "white")),
    P + "mouth.png": _mouth(False),
    P + "mouth_open.png": _mouth(True),
    P + "ponytail.png": pic(60, 124, circle(18, 12, 10, "#ff5fa2", "ink", 2),
                            ellipse(30, 62, 22, 48, "hair", "ink", 3), ellipse(36, 108, 12, 14, "hair", "ink", 2),
                            line(26, 40, 32, 90, 2, "#4e2b19")),
    # Torso: neck, sports top with a white stripe and a heart, leggings waistband.
    P + "body.png": pic(100, 150, rect(40, 0, 20, 18, "skin"),
                        rrect(10, 12, 80, 104, 22, "#ff5fa2", "ink", 3),
                        rect(16, 70, 68, 8, "white"), heart(50, 46, 24, "white"),
                        rrect(12, 106, 76, 44, 10, "purple", "ink", 3), rect(14, 110, 72, 6, "#c9a7f5")),
    P + "arm.png": pic(28, 110, rrect(3, 0, 22, 86, 11, "skin", "ink", 2), rect(3, 70, 22, 10, "#ff5fa2"),
                       circle(14, 94, 12, "skin", "ink", 2)),
    P + "leg.png": pic(36, 180, rrect(4, 0, 28, 152, 12, "purple", "ink", 2), line(10, 20, 10, 140, 2, "#c9a7f5"),
                       rrect(0, 148, 36, 30, 12, "white", "ink", 2), rect(4, 166, 28, 6, "#ff5fa2")),
    # The hoop around the waist, as the half behind her and the half in front of her.
    P + "hoop_back.png": pic(240, 42, striped_arc(120, 34, 112, 26, 180, 360, 8, HOOP)),
    P + "hoop_front.png": pic(240, 42, striped_arc(120, 8, 112, 26, 0, 180, 8, HOOP)),
}
