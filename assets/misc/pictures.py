# Shared interface pictures (found through the "misc" search path).
from assetgen.art import *


def _speaker(on):
    ops = [circle(32, 32, 31, "teal" if on else "grey", "ink", 3),
           rect(14, 24, 10, 16, "white"), poly([(24, 24), (36, 14), (36, 50), (24, 40)], "white")]
    if on:
        ops += [line(42, 24, 46, 32, 3, "white"), line(46, 32, 42, 40, 3, "white"),
                line(48, 18, 54, 32, 3, "white"), line(54, 32, 48, 46, 3, "white")]
    else:
        ops += [line(42, 22, 54, 42, 4, "red"), line(54, 22, 42, 42, 4, "red")]
    return pic(64, 64, *ops)


PICTURES = {
    # A black band: scaled 9.8 x 10 it covers 980 x 640 points.
    "black.png": pic(100, 64, fill("black")),
    "home.png": pic(80, 80, circle(40, 40, 39, "orange", "ink", 3),
                    poly([(40, 16), (64, 38), (16, 38)], "white"), rect(24, 38, 32, 24, "white"),
                    rect(35, 46, 10, 16, "brown")),
    "next_btn.png": pic(100, 80, rrect(0, 0, 100, 80, 24, "green", "ink", 3),
                        poly([(30, 18), (74, 40), (30, 62)], "white", "ink", 2)),
    # The pointing hand: the fingertip is at the top left corner of the picture.
    "hand-XS.png": pic(60, 72, line(10, 8, 24, 34, 12, "skin"), rrect(16, 28, 34, 38, 12, "skin", "ink", 2),
                       line(10, 8, 24, 34, 8, "skin"), rect(20, 62, 28, 10, "blue")),
    # The camera button that the make-up and dress-up levels make in code.
    "capture.png": pic(88, 72, rrect(4, 14, 80, 54, 12, "navy", "ink", 3), rect(28, 4, 32, 14, "navy", "ink", 2),
                       circle(44, 41, 19, "white", "ink", 3), circle(44, 41, 11, "teal"),
                       circle(70, 26, 5, "yellow")),
    # The photo frame laid over the whole design area while a picture is taken: a gold
    # border with rounded stars in the corners, clear in the middle.
    "frame.png": pic(960, 640, rect(0, 0, 960, 22, "#e8b923"), rect(0, 618, 960, 22, "#e8b923"),
                     rect(0, 0, 22, 640, "#e8b923"), rect(938, 0, 22, 640, "#e8b923"),
                     rect(22, 22, 916, 6, "white"), rect(22, 612, 916, 6, "white"),
                     rect(22, 22, 6, 596, "white"), rect(932, 22, 6, 596, "white"),
                     circle(30, 30, 26, "pink", "ink", 3), circle(930, 30, 26, "pink", "ink", 3),
                     circle(30, 610, 26, "pink", "ink", 3), circle(930, 610, 26, "pink", "ink", 3)),
    # A plain pointing arrow (made by several levels and never shown).
    "arrow.png": pic(64, 48, poly([(0, 16), (36, 16), (36, 0), (64, 24), (36, 48), (36, 32), (0, 32)],
                                  "red", "ink", 2)),
    "soundOn.png": _speaker(True),
    "soundOff.png": _speaker(False),
}
