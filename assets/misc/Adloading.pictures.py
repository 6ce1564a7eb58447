# The ad loading screen: a full-screen background, the loading bar and the strip drawn over it
# (found through the "misc" search path as "Adloading/...").
from assetgen.art import *

BAR_W, BAR_H = 400, 26
STRIP_W, STRIP_H = 420, 44

PICTURES = {
    # 960 x 640 points, drawn from the bottom-left corner. The bar sits at (480, 102.4).
    "Adloading/bg.png": pic(960, 640,
        gradient(0, 0, 960, 640, "sky", "#fff4dc"),
        circle(160, 150, 70, "#ffffff99"), circle(800, 110, 90, "#ffffff88"), circle(620, 210, 50, "#ffffff77"),
        rrect(280, 200, 400, 150, 40, "white", "ink", 4),
        text(480, 275, "LOADING", 8, "purple", "ink"),
        rrect(260, 506, STRIP_W + 20, STRIP_H + 20, 26, "#2b223355")),
    # The bar that fills from left to right.
    "Adloading/bar.png": pic(BAR_W, BAR_H, rrect(0, 0, BAR_W, BAR_H, 13, "orange"),
                             rrect(6, 4, BAR_W - 12, 7, 4, "#ffffff88")),
    # The frame around the bar: opaque rim, open middle, so the bar shows through.
    "Adloading/strip.png": pic(STRIP_W, STRIP_H,
        rect(0, 0, STRIP_W, 9, "ink"), rect(0, STRIP_H - 9, STRIP_W, 9, "ink"),
        rect(0, 0, 10, STRIP_H, "ink"), rect(STRIP_W - 10, 0, 10, STRIP_H, "ink")),
}
