# Bone parts of the sample character (Armatures/sampleCharacter/...).
from assetgen.art import *

P = "sampleCharacter/"

PICTURES = {
    P + "body.png": pic(90, 110, rrect(0, 0, 90, 110, 26, "pink", "ink", 3), rect(30, 0, 30, 20, "skin"),
                        text(45, 60, "BODY", 2, "white", "ink")),
    P + "head.png": pic(100, 110, ellipse(50, 58, 48, 50, "skin", "ink", 3), circle(6, 60, 8, "skin", "ink", 2),
                        circle(94, 60, 8, "skin", "ink", 2)),
    P + "hair.png": pic(110, 60, ellipse(55, 40, 54, 38, "hair", "ink", 3), rect(0, 40, 110, 20, "clear")),
    P + "eyes.png": pic(60, 20, ellipse(12, 10, 9, 9, "white", "ink", 2), ellipse(48, 10, 9, 9, "white", "ink", 2),
                        circle(13, 11, 4, "ink"), circle(49, 11, 4, "ink")),
    P + "mouth.png": pic(30, 14, line(4, 4, 15, 10, 4, "red"), line(15, 10, 26, 4, 4, "red")),
    P + "mouth_open.png": pic(30, 20, ellipse(15, 10, 12, 9, "#8b1e2d", "ink", 2), rect(8, 2, 14, 4, "white")),
    P + "arm.png": pic(24, 84, rrect(2, 0, 20, 64, 10, "pink", "ink", 2), circle(12, 72, 11, "skin", "ink", 2)),
    P + "leg.png": pic(30, 124, rrect(3, 0, 24, 104, 10, "navy", "ink", 2), rrect(0, 104, 30, 20, 8, "ink")),
}
