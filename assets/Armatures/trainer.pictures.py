# Bone parts of the trainer (Armatures/trainer/...): a coach in a red cap and a blue
# tracksuit with a whistle.
from assetgen.art import *
from _character_art import arc

P = "trainer/"
SKIN = "#c68c5b"
SUIT = "#2f6fd6"


def _mouth(open_):
    if open_:
        return pic(32, 22, ellipse(16, 11, 12, 9, "#6d1b25", "ink", 2), rect(9, 3, 14, 4, "white"))
    return pic(36, 16, arc(18, 2, 13, 9, 20, 160, 4, "#6d1b25"))


PICTURES = {
    # Head: short black hair, ears, eye whites (pupils are the "lens" part), brows, nose.
    P + "head.png": pic(120, 130,
                        circle(10, 74, 10, SKIN, "ink", 2), circle(110, 74, 10, SKIN, "ink", 2),
                        ellipse(60, 72, 48, 54, SKIN, "ink", 3),
                        ellipse(60, 36, 48, 22, "#2b1d14"),
                        ellipse(42, 68, 14, 11, "white", "ink", 2), ellipse(78, 68, 14, 11, "white", "ink", 2),
                        line(28, 52, 52, 50, 5, "#2b1d14"), line(68, 50, 92, 52, 5, "#2b1d14"),
                        line(60, 72, 56, 90, 3, "#9c6a42"), line(56, 90, 64, 90, 3, "#9c6a42")),
    P + "cap.png": pic(132, 60, ellipse(66, 40, 58, 36, "red", "ink", 3), rect(0, 40, 132, 20, "clear"),
                       rrect(8, 36, 116, 14, 7, "#b8202b", "ink", 2), rrect(84, 40, 48, 12, 6, "#b8202b", "ink", 2),
                       circle(66, 8, 5, "white", "ink", 2), text(66, 26, "GYM", 2, "white")),
    # The pupils, 36 px apart like the eye whites; the part the game turns towards the finger.
    P + "lens.png": pic(48, 16, circle(6, 8, 4.5, "ink"), circle(42, 8, 4.5, "ink"),
                        circle(4.5, 6.5, 1.5, "white"), circle(40.5, 6.5, 1.5, "white")),
    P + "mouth.png": _mouth(False),
    P + "mouth_open.png": _mouth(True),
    # Tracksuit jacket: zip, white stripes, a whistle on a cord.
    P + "body.png": pic(120, 160, rect(46, 0, 28, 18, SKIN),
                        rrect(6, 12, 108, 148, 24, SUIT, "ink", 3),
                        rect(58, 20, 4, 136, "white"), rect(12, 44, 8, 100, "white"), rect(100, 44, 8, 100, "white"),
                        line(42, 16, 60, 64, 2, "ink"), line(78, 16, 60, 64, 2, "ink"),
                        rrect(52, 62, 24, 12, 5, "yellow", "ink", 2), circle(72, 68, 4, "ink")),
    P + "arm.png": pic(32, 120, rrect(3, 0, 26, 92, 12, SUIT, "ink", 2), rect(8, 8, 4, 76, "white"),
                       rect(3, 80, 26, 8, "white"), circle(16, 104, 14, SKIN, "ink", 2)),
    P + "leg.png": pic(40, 172, rrect(4, 0, 32, 146, 12, SUIT, "ink", 2), rect(26, 10, 4, 128, "white"),
                       rrect(0, 140, 40, 30, 12, "white", "ink", 2), rect(4, 158, 32, 6, "red")),
}
