# Sample pictures of the embedded promotion server (served under /qubo_extra/universal/).
#
# exitApps.png   400 x 400: four 200 x 200 app tiles in reading order, one per package id of
#                back_exit.xml (top row: ids 0 and 1, bottom row: ids 2 and 3).
# newApps.png    300 x 300: the same four apps as 150 x 150 icons, one per package id of
#                field 5 of start_universal_landscape.txt, in reading order.
# promotion.png  600 x 400: the promotion picture of the main menu.
from assetgen.art import *

# Name, background, accent: Sunny Farm, Puzzle Pets, Bakery Fun, Star Cars.
APPS = [("SUNNY", "FARM", "yellow", "green"), ("PUZZLE", "PETS", "purple", "pink"),
        ("BAKERY", "FUN", "pink", "brown"), ("STAR", "CARS", "navy", "yellow")]


def _emblem(i, cx, cy, r):
    """A simple picture of app i centred on (cx, cy), about 2r across."""
    if i == 0:  # a sun over a field
        return [rect(cx - r, cy + r // 3, 2 * r, 2 * r // 3, "green", "ink", 2), circle(cx, cy - r // 4, r // 2, "orange", "ink", 2)]
    if i == 1:  # a puzzle piece
        return [rrect(cx - r // 2, cy - r // 2, r, r, r // 6, "pink", "ink", 2),
                circle(cx, cy - r // 2, r // 4, "pink", "ink", 2), circle(cx + r // 2, cy, r // 4, "pink", "ink", 2)]
    if i == 2:  # a cake
        return [rect(cx - r * 2 // 3, cy - r // 6, r * 4 // 3, r * 2 // 3, "cream", "ink", 2),
                rect(cx - r * 2 // 3, cy - r // 3, r * 4 // 3, r // 5, "pink", "ink", 2), circle(cx, cy - r // 2, r // 6, "red")]
    # a car under a star
    return [rrect(cx - r * 3 // 4, cy, r * 3 // 2, r // 2, r // 6, "red", "ink", 2), circle(cx - r // 2, cy + r // 2, r // 5, "ink"),
            circle(cx + r // 2, cy + r // 2, r // 5, "ink"),
            poly([(cx, cy - r), (cx + r // 6, cy - r * 2 // 3), (cx + r // 2, cy - r * 2 // 3), (cx + r // 4, cy - r // 2),
                  (cx + r // 3, cy - r // 6), (cx, cy - r // 3), (cx - r // 3, cy - r // 6), (cx - r // 4, cy - r // 2),
                  (cx - r // 2, cy - r * 2 // 3), (cx - r // 6, cy - r * 2 // 3)], "yellow", "ink", 1)]


def _tile(i, x, y, side):
    """App i as a square of `side` pixels with its top left corner at (x, y)."""
    top, bottom, bg, _ = APPS[i]
    s = max(1, side // 70)
    return [rrect(x + 2, y + 2, side - 4, side - 4, side // 8, bg, "ink", 3),
            _emblem(i, x + side // 2, y + side * 2 // 5, side // 4),
            text(x + side // 2, y + side * 3 // 4, top, s, "white", "ink"),
            text(x + side // 2, y + side * 3 // 4 + 9 * s, bottom, s, "white", "ink")]


def _grid(side):
    ops = []
    for i in range(4):
        ops += _tile(i, (i % 2) * side, (i // 2) * side, side)
    return ops


PICTURES = {
    "exitApps.png": pic(400, 400, *_grid(200)),
    "newApps.png": pic(300, 300, *_grid(150)),
    "promotion.png": pic(600, 400, rrect(0, 0, 600, 400, 40, "sky", "ink", 5), rect(20, 260, 560, 120, "green"),
                         _emblem(0, 170, 190, 110), text(410, 120, "SUNNY", 6, "orange", "ink"),
                         text(410, 180, "FARM", 6, "orange", "ink"), rrect(300, 250, 230, 70, 30, "red", "ink", 4),
                         text(415, 285, "PLAY NOW!", 3, "white", "ink")),
}
