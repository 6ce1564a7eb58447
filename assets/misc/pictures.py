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
    "soundOn.png": _speaker(True),
    "soundOff.png": _speaker(False),
}
