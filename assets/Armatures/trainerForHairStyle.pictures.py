# Bone parts of the hair-style level's heroine (Armatures/hairGirl/...): seated in the salon
# chair under a pink salon cape, her face, her eyes (open, shut while the steamer works,
# laughing) and her mouth (smiling, laughing). Her hair, front and back, and what goes on it
# (foam, water drops, the strands the scissors cut) are pictures of the scene's manifest
# (scenes/hairStyle/...), drawn with the styles they are swapped for.
from assetgen.art import *

P = "hairGirl/"


def _dots(x0, y0, w, h, step, r, c):
    ops = []
    for j, y in enumerate(range(y0, y0 + h, step)):
        for x in range(x0 + (step // 2 if j % 2 else 0), x0 + w, step):
            ops.append(circle(x, y, r, c))
    return ops


PICTURES = {
    # The face: 150 x 160, ears at the sides (the hair covers their tops), cheeks, nose.
    P + "head.png": pic(150, 160,
                        circle(8, 92, 11, "skin", "ink", 2), circle(142, 92, 11, "skin", "ink", 2),
                        ellipse(75, 82, 68, 78, "skin", "ink", 3),
                        circle(34, 112, 10, "#f7a8b8"), circle(116, 112, 10, "#f7a8b8"),
                        line(75, 90, 71, 104, 3, "#d9a383"), line(71, 104, 78, 106, 3, "#d9a383"),
                        line(38, 58, 60, 54, 4, "#4a2a19"), line(90, 54, 112, 58, 4, "#4a2a19")),
    P + "eyes.png": pic(90, 32, ellipse(20, 16, 15, 15, "white", "ink", 2), ellipse(70, 16, 15, 15, "white", "ink", 2),
                        circle(21, 17, 8, "#3b7dd8"), circle(69, 17, 8, "#3b7dd8"),
                        circle(21, 17, 4, "ink"), circle(69, 17, 4, "ink"),
                        circle(18, 13, 3, "white"), circle(66, 13, 3, "white"),
                        line(6, 5, 2, 0, 2, "ink"), line(84, 5, 88, 0, 2, "ink")),
    # Shut, relaxed (under the steamer) and laughing (the happy reaction).
    P + "eyes_shut.png": pic(90, 32, line(6, 16, 14, 22, 3, "ink"), line(14, 22, 26, 22, 3, "ink"),
                             line(26, 22, 34, 16, 3, "ink"), line(56, 16, 64, 22, 3, "ink"),
                             line(64, 22, 76, 22, 3, "ink"), line(76, 22, 84, 16, 3, "ink")),
    P + "eyes_happy.png": pic(90, 32, line(6, 22, 14, 12, 4, "ink"), line(14, 12, 26, 12, 4, "ink"),
                              line(26, 12, 34, 22, 4, "ink"), line(56, 22, 64, 12, 4, "ink"),
                              line(64, 12, 76, 12, 4, "ink"), line(76, 12, 84, 22, 4, "ink")),
    P + "mouth.png": pic(50, 24, line(4, 6, 14, 16, 4, "#c2185b"), line(14, 16, 36, 16, 4, "#c2185b"),
                         line(36, 16, 46, 6, 4, "#c2185b")),
    P + "mouth_laugh.png": pic(50, 30, ellipse(25, 12, 22, 14, "#8b1e2d", "ink", 2), rect(8, 0, 34, 6, "white"),
                               ellipse(25, 20, 10, 5, "#f07b8c")),
    # Seated under the salon cape: the neck, a white collar and the pink cape with dots.
    P + "body.png": pic(200, 190,
                        rect(80, 0, 40, 40, "skin"), line(80, 0, 80, 36, 2, "ink"), line(120, 0, 120, 36, 2, "ink"),
                        poly([(40, 40), (160, 40), (198, 186), (2, 186)], "#ff8fc7", "ink", 3),
                        *_dots(24, 70, 160, 110, 26, 5, "#ffffff"),
                        rrect(66, 26, 68, 24, 12, "white", "ink", 3),
                        line(100, 50, 100, 186, 2, "#e86aa8")),
}
