# Pictures of the sample scene (scenes/sample/...).
from assetgen.art import *

P = "sample/"

PICTURES = {
    P + "bg.png": pic(960, 640, gradient(0, 0, 960, 440, "sky", "wall"), rect(0, 440, 960, 200, "floor"),
                      rect(0, 436, 960, 8, "wood"), rrect(600, 60, 260, 200, 12, "#ffffffaa", "wood", 6),
                      text(480, 40, "SAMPLE ROOM", 3, "ink")),
    P + "shelf.png": pic(240, 40, rrect(0, 0, 240, 40, 6, "wood", "ink", 3)),
    # A toothbrush lying flat: handle on the left, bristles on the right.
    P + "brush.png": pic(170, 48, rrect(0, 20, 120, 14, 7, "blue", "ink", 2), rrect(112, 14, 30, 26, 6, "blue", "ink", 2),
                         rect(116, 2, 50, 16, "white", "ink", 2), line(124, 4, 124, 16, 2, "lightgrey"),
                         line(136, 4, 136, 16, 2, "lightgrey"), line(148, 4, 148, 16, 2, "lightgrey")),
    P + "brush_paste.png": pic(170, 48, rrect(0, 20, 120, 14, 7, "blue", "ink", 2),
                               rrect(112, 14, 30, 26, 6, "blue", "ink", 2), rect(116, 2, 50, 16, "white", "ink", 2),
                               rrect(118, 0, 46, 8, 4, "teal")),
    P + "star.png": pic(40, 40, poly([(20, 0), (25, 14), (40, 15), (28, 24), (32, 40), (20, 30), (8, 40), (12, 24),
                                      (0, 15), (15, 14)], "yellow", "orange", 2)),
}
