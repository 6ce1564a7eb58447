# Pictures of the level-up popup (scenes/LevelUpReward/...): the dimmer, the title board with
# its two captions, the reward shelf, the eight toys (small on a tile for the shelf, zoomed
# for the prize), and the capture button of the final level.
from assetgen.art import *
from _day_art import heart, star

L = "LevelUpReward/"
SMALL = 90
ZOOM = 200


# Each toy is drawn in a 100 x 100 box and scaled by u (so the same drawing gives both sizes).
def _teddy(u):
    return [circle(26 * u, 24 * u, 13 * u, "brown", "ink", 2), circle(74 * u, 24 * u, 13 * u, "brown", "ink", 2),
            ellipse(50 * u, 72 * u, 30 * u, 24 * u, "brown", "ink", 2),
            circle(50 * u, 42 * u, 26 * u, "brown", "ink", 2), ellipse(50 * u, 52 * u, 12 * u, 9 * u, "#e0b48a"),
            circle(41 * u, 37 * u, 3.5 * u, "ink"), circle(59 * u, 37 * u, 3.5 * u, "ink"),
            circle(50 * u, 48 * u, 4 * u, "ink"), ellipse(50 * u, 76 * u, 14 * u, 12 * u, "#e0b48a")]


def _ball(u):
    return [circle(50 * u, 52 * u, 40 * u, "white", "ink", 3),
            poly([(50 * u, 12 * u), (90 * u, 52 * u), (50 * u, 52 * u)], "red"),
            poly([(10 * u, 52 * u), (50 * u, 92 * u), (50 * u, 52 * u)], "red"),
            poly([(50 * u, 12 * u), (10 * u, 52 * u), (50 * u, 52 * u)], "blue"),
            poly([(90 * u, 52 * u), (50 * u, 92 * u), (50 * u, 52 * u)], "yellow"),
            circle(50 * u, 52 * u, 8 * u, "white", "ink", 2), circle(36 * u, 34 * u, 6 * u, "#ffffff99")]


def _duck(u):
    return [ellipse(52 * u, 68 * u, 36 * u, 22 * u, "yellow", "ink", 2), circle(34 * u, 38 * u, 18 * u, "yellow", "ink", 2),
            poly([(16 * u, 38 * u), (2 * u, 44 * u), (16 * u, 48 * u)], "orange", "ink", 2),
            circle(30 * u, 34 * u, 3.5 * u, "ink"), ellipse(60 * u, 62 * u, 14 * u, 8 * u, "#f2c200"),
            ellipse(50 * u, 92 * u, 40 * u, 5 * u, "#3d8bfd88")]


def _star(u):
    return [star(50 * u, 54 * u, 44 * u, 19 * u, "yellow", "orange", max(2, int(3 * u))),
            circle(42 * u, 50 * u, 4 * u, "ink"), circle(58 * u, 50 * u, 4 * u, "ink"),
            line(42 * u, 64 * u, 58 * u, 64 * u, max(2, 3 * u), "ink")]


def _balloon(u):
    return [line(50 * u, 68 * u, 56 * u, 98 * u, max(1, 2 * u), "ink"),
            heart(50 * u, 40 * u, 72 * u, "#ff5fa2"), ellipse(36 * u, 28 * u, 6 * u, 9 * u, "#ffffff99")]


def _car(u):
    return [rrect(10 * u, 46 * u, 80 * u, 28 * u, 10 * u, "red", "ink", 2),
            poly([(26 * u, 48 * u), (36 * u, 26 * u), (66 * u, 26 * u), (76 * u, 48 * u)], "red", "ink", 2),
            poly([(34 * u, 46 * u), (40 * u, 32 * u), (49 * u, 32 * u), (49 * u, 46 * u)], "sky"),
            poly([(53 * u, 46 * u), (53 * u, 32 * u), (63 * u, 32 * u), (69 * u, 46 * u)], "sky"),
            circle(30 * u, 76 * u, 11 * u, "ink"), circle(70 * u, 76 * u, 11 * u, "ink"),
            circle(30 * u, 76 * u, 5 * u, "grey"), circle(70 * u, 76 * u, 5 * u, "grey"),
            circle(86 * u, 56 * u, 3 * u, "yellow")]


def _crown(u):
    return [poly([(12 * u, 80 * u), (12 * u, 34 * u), (31 * u, 56 * u), (50 * u, 22 * u), (69 * u, 56 * u),
                  (88 * u, 34 * u), (88 * u, 80 * u)], "yellow", "ink", 3),
            rect(12 * u, 70 * u, 76 * u, 10 * u, "orange"),
            circle(50 * u, 60 * u, 7 * u, "red", "ink", 2), circle(28 * u, 66 * u, 5 * u, "blue"),
            circle(72 * u, 66 * u, 5 * u, "green")]


def _ice_cream(u):
    return [poly([(30 * u, 50 * u), (70 * u, 50 * u), (50 * u, 96 * u)], "wood", "ink", 2),
            line(38 * u, 60 * u, 56 * u, 78 * u, max(1, 2 * u), "brown"),
            line(62 * u, 60 * u, 44 * u, 78 * u, max(1, 2 * u), "brown"),
            circle(38 * u, 44 * u, 15 * u, "pink", "ink", 2), circle(62 * u, 44 * u, 15 * u, "#fff4dc", "ink", 2),
            circle(50 * u, 28 * u, 16 * u, "#8d5a3b", "ink", 2), circle(50 * u, 12 * u, 5 * u, "red")]


TOYS = [_teddy, _ball, _duck, _star, _balloon, _car, _crown, _ice_cream]
TILE_COLORS = ["#ffe0ec", "#dff3ff", "#fff6cc", "#efe2ff", "#ffe6d6", "#e2f7e2", "#fff0c2", "#ffe4f1"]


def _small(k):
    inset = 10
    u = (SMALL - 2 * inset) / 100
    ops = TOYS[k](u)
    shifted = [_shift(op, inset) for op in ops]
    return pic(SMALL, SMALL, rrect(0, 0, SMALL, SMALL, 18, "ink"), rrect(3, 3, SMALL - 6, SMALL - 6, 15, TILE_COLORS[k]),
               shifted)


def _zoom(k):
    inset = 20
    u = (ZOOM - 2 * inset) / 100
    return pic(ZOOM, ZOOM, circle(ZOOM / 2, ZOOM / 2, ZOOM / 2 - 1, "#fff3a0aa"), circle(ZOOM / 2, ZOOM / 2, ZOOM / 2 - 16, "#ffffffaa"),
               [_shift(op, inset) for op in TOYS[k](u)])


def _shift(op, d):
    """Moves a drawing operation by (d, d) pixels."""
    kind = op[0]
    if kind in ("rect", "rrect", "ellipse", "text"):
        return (kind, op[1] + d, op[2] + d) + op[3:]
    if kind == "line":
        return (kind, op[1] + d, op[2] + d, op[3] + d, op[4] + d) + op[5:]
    if kind == "poly":
        return (kind, tuple((x + d, y + d) for x, y in op[1])) + op[2:]
    raise ValueError(f"cannot move {kind}")


PICTURES = {
    # Scaled 60 x 40 it darkens the whole level.
    L + "dim.png": pic(16, 16, fill("#00000099")),
    # The title board: a ribbon; the caption sits on it.
    L + "board.png": pic(600, 150, poly([(0, 50), (60, 40), (60, 130), (0, 140), (24, 95)], "#7b3fd1", "ink", 3),
                         poly([(600, 50), (540, 40), (540, 130), (600, 140), (576, 95)], "#7b3fd1", "ink", 3),
                         rrect(40, 10, 520, 120, 40, "purple", "ink", 4), rrect(56, 20, 488, 30, 15, "#ffffff44"),
                         star(40, 20, 20, 8, "yellow", "ink", 2), star(560, 20, 20, 8, "yellow", "ink", 2)),
    L + "text1.png": pic(460, 80, text(230, 40, "WELL DONE!", 7, "yellow", "ink")),
    L + "text2.png": pic(460, 80, text(230, 40, "TAKE A PHOTO!", 5, "white", "ink")),
    # The shelf the small rewards land on (slots 4 x 2).
    L + "back.png": pic(600, 250, rrect(0, 0, 600, 250, 36, "ink"), rrect(5, 5, 590, 240, 32, "#ffe7b3"),
                        rrect(20, 118, 560, 14, 7, "wood", "ink", 2), rrect(20, 232, 560, 12, 6, "wood", "ink", 2)),
    # The final level's capture button: a camera.
    L + "capture.png": pic(100, 80, rrect(0, 0, 100, 80, 24, "ink"), rrect(3, 3, 94, 74, 21, "teal"),
                           rrect(20, 24, 60, 40, 8, "white", "ink", 3), rect(38, 16, 24, 10, "white", "ink", 2),
                           circle(50, 44, 13, "navy", "ink", 2), circle(50, 44, 6, "sky"), circle(70, 32, 3, "red")),
}
PICTURES.update({L + f"Smallitems/{k + 1}.png": _small(k) for k in range(len(TOYS))})
PICTURES.update({L + f"zoominrewards/{k + 1}.png": _zoom(k) for k in range(len(TOYS))})
