# Pictures of the hair-style level (scenes/hairStyle/..., frontHair/..., frontHairColor/...,
# backHairColor/...): the salon with its chair, mirrors and counter; every tool (shampoo, the
# lathering hand, shower head, towel, hair dryer, steamer, scissors, the colour bottle, its
# bowl and the colour brush) with what it gives off (shampoo, water, warm air, steam, dye
# drops); the style button, the grid of six styles and the tick; the heroine's hair: untidy
# before the salon, with foam, water drops and the long strands that the scissors cut, and
# each of the six styles in her natural brown (frontHair/N.png) and in the dye colour
# (frontHairColor/N.png), with the dyed back hair (backHairColor/1.png).
import math

from assetgen.art import *
from _day_art import ring, star
from _hair_art import BROWN, DYE, FACE, SIZE, Tf, back, natural, style
from _spa_art import steam_icon

H = "hairStyle/"


def _tile_wall():
    ops = [gradient(0, 0, 960, 520, "#d8f3ef", "#eefaf8")]
    for x in range(0, 960, 60):
        ops.append(line(x, 300, x, 520, 1, "#bfe4df"))
    for y in range(300, 520, 40):
        ops.append(line(0, y, 960, y, 1, "#bfe4df"))
    ops += [rect(0, 292, 960, 10, "#7fcfc4"), rect(0, 516, 960, 124, "#f3d9e6"), line(0, 516, 960, 516, 4, "#d8a7c0")]
    for x in range(0, 960, 80):
        ops.append(poly([(x, 640), (x + 40, 520), (x + 80, 640)], "#f8e6ee"))
    return ops


def _mirror(cx, cy):
    return [ellipse(cx, cy, 78, 104, "#ffd23f", "ink", 4), ellipse(cx, cy, 66, 92, "#cfeffd", "ink", 2),
            line(cx - 36, cy - 40, cx - 6, cy - 70, 6, "white"), line(cx - 26, cy - 14, cx + 10, cy - 50, 4, "white"),
            star(cx, cy - 112, 12, 5, "#ff5fa2")]


def _shelf(x, y):
    ops = [rrect(x, y, 150, 12, 4, "wood", "ink", 2)]
    for i, c in enumerate(("#ff8fc7", "#7fcfc4", "#9b5de5", "#ffd23f")):
        bx = x + 12 + 34 * i
        ops += [rrect(bx, y - 44 + 6 * (i % 2), 24, 44 - 6 * (i % 2), 6, c, "ink", 2),
                rect(bx + 7, y - 52 + 6 * (i % 2), 10, 9, "white", "ink", 2)]
    return ops


def _button(w, h, fill_c, *icon):
    """A round-cornered white card with a coloured rim (grid buttons and the style button)."""
    return pic(w, h, rrect(0, 0, w, h, 18, "ink"), rrect(4, 4, w - 8, h - 8, 15, fill_c),
               rrect(10, 10, w - 20, h - 20, 12, "white"), *icon)


def _style_button(k):
    tf = Tf(0.3, 11, 8)
    face = [ellipse(11 + 0.3 * 129.5, 8 + 0.3 * 159, 0.3 * 68, 0.3 * 78, "skin", "ink", 2),
            circle(11 + 0.3 * 108, 8 + 0.3 * 152, 3, "ink"), circle(11 + 0.3 * 151, 8 + 0.3 * 152, 3, "ink"),
            line(11 + 0.3 * 118, 8 + 0.3 * 196, 11 + 0.3 * 141, 8 + 0.3 * 196, 2, "#c2185b")]
    return _button(100, 100, "#ff8fc7", *face, *style(k, BROWN, tf), text(88, 88, str(k), 2, "#ff5fa2", "ink"))


def _on_hair(x, y):
    """Whether (x, y) of the 260-box lies on her hair and off her face."""
    fx, fy, frx, fry = FACE
    on_face = ((x - fx) / (frx + 4)) ** 2 + ((y - fy) / (fry + 4)) ** 2 < 1
    in_crown = ((x - 130) / 84) ** 2 + ((y - 118) / 78) ** 2 < 1 and y < 118
    in_sides = (34 < x < 62 or 198 < x < 226) and 110 < y < 240
    return not on_face and (in_crown or in_sides)


def _drops(c, r=5):
    """Water drops scattered over her hair (not her face)."""
    ops = []
    spots = [(x, y) for y in range(30, 240, 19) for x in range(24 + (y % 2) * 9, 240, 23) if _on_hair(x, y)]
    for i, (x, y) in enumerate(spots):
        rr = r + (i % 3)
        ops += [poly([(x, y - rr * 1.8), (x + rr, y), (x - rr, y)], c), circle(x, y, rr, c, "#1f5fa8", 1),
                circle(x - rr * 0.35, y - rr * 0.3, max(1, rr * 0.3), "white")]
    return ops


def _foam():
    ops = []
    pts = [(130 + 92 * math.cos(math.radians(a)), 120 + 86 * math.sin(math.radians(a))) for a in range(190, 352, 12)]
    for i, (x, y) in enumerate(pts):
        ops.append(circle(x, y, 24 + (i % 3) * 5, "white", "#a9d8f5", 2))
    for i in range(7):
        ops.append(circle(60 + 23 * i, 92 + (i % 2) * 10, 20, "white", "#a9d8f5", 2))
    for i in range(5):
        ops.append(circle(76 + 27 * i, 60 - (i % 2) * 10, 18, "white", "#a9d8f5", 2))
    for i, (x, y) in enumerate(pts[::2]):
        ops.append(circle(x - 6, y - 6, 6, "#e6f6ff"))
    return pic(SIZE, SIZE, *ops)


STEEL, STEEL_DARK, SHINE = "#dfe6ea", "#8fa3ad", "#ffffff"


def _stroke(pts, width, c, outline="ink", ow=2):
    """A polyline `width` thick through `pts`, with an `ow`-pixel outline round it."""
    segs = list(zip(pts, pts[1:]))
    ops = [] if outline is None else [line(a[0], a[1], b[0], b[1], width + 2 * ow, outline) for a, b in segs]
    return ops + [line(a[0], a[1], b[0], b[1], width, c) for a, b in segs]


def _strand():
    """A long untidy lock of hair, frayed at its end (the top of the picture is its root)."""
    pts = [(15 + 5 * math.sin(i * 0.9), 4 + 10 * i) for i in range(10)]
    end = pts[-1]
    ops = _stroke(pts, 14, BROWN[0], "ink", 2)
    ops += [line(a[0] - 3, a[1], b[0] - 3, b[1], 3, BROWN[1]) for a, b in zip(pts[1:], pts[2:])]
    ops += [line(a[0] + 3, a[1], b[0] + 3, b[1], 2, BROWN[2]) for a, b in zip(pts[:5], pts[1:6])]
    for dx, ln in ((-9, 104), (0, 108), (8, 105)):
        ops += _stroke([end, (end[0] + dx, ln)], 3, BROWN[0], "ink", 1)
    return pic(30, 110, *ops)


def _scissors(open_):
    """Hairdresser's scissors pointing right: long steel blades round a gold screw at (58, 40)
    (open, or closed in a snip) and red handles with a finger ring each."""
    a = 22 if open_ else 5
    pivot = (58, 40)
    ops = []
    for sgn in (-1, 1):  # the handles and rings first: the blades lie over them at the screw
        ang = math.radians(180 - sgn * max(a + 14, 30))
        hx, hy = pivot[0] + 32 * math.cos(ang), pivot[1] + 32 * math.sin(ang)
        ops += _stroke([pivot, (hx, hy)], 7, "#e8434f", "ink", 2)
        ops += [*ring(hx, hy, 10, 8, "ink"), *ring(hx, hy, 10, 4, "#e8434f"),
                *ring(hx, hy, 10, 1.5, "#ff9a9a", 12)[7:10]]
    for sgn in (-1, 1):
        ang = math.radians(sgn * a)
        ux, uy = math.cos(ang), math.sin(ang)  # along the blade
        nx, ny = -uy * sgn, ux * sgn          # across it, away from the other blade
        tip = (pivot[0] + 88 * ux, pivot[1] + 88 * uy)
        back = (pivot[0] - 4 * ux - 8 * nx, pivot[1] - 4 * uy - 8 * ny)
        edge = (pivot[0] - 4 * ux + 2 * nx, pivot[1] - 4 * uy + 2 * ny)
        spine = (pivot[0] + 28 * ux - 10 * nx, pivot[1] + 28 * uy - 10 * ny)
        ops.append(poly([edge, back, spine, tip], "#d3dbe0", "ink", 2))
        ops.append(line(pivot[0] + 8 * ux - 5 * nx, pivot[1] + 8 * uy - 5 * ny,
                        pivot[0] + 66 * ux - 2.5 * nx, pivot[1] + 66 * uy - 2.5 * ny, 2, SHINE))
        ops.append(line(pivot[0] + 8 * ux + 0.5 * nx, pivot[1] + 8 * uy + 0.5 * ny, tip[0], tip[1], 1, STEEL_DARK))
    ops += [circle(pivot[0], pivot[1], 6, "#ffd23f", "ink", 2), line(pivot[0] - 2, pivot[1] - 2, pivot[0] + 2,
                                                                      pivot[1] + 2, 1.5, "#b8860b")]
    return pic(150, 80, *ops)


def _dryer():
    return pic(150, 130,
               rrect(58, 60, 30, 68, 10, "#ff5fa2", "ink", 3), rect(64, 80, 18, 6, "white"),
               ellipse(70, 42, 60, 38, "#ff5fa2", "ink", 3), rect(108, 24, 38, 36, "#c2185b", "ink", 3),
               rect(140, 20, 8, 44, "ink"), circle(46, 42, 18, "white", "ink", 3),
               *[line(46, 42, 46 + 14 * math.cos(math.radians(a)), 42 + 14 * math.sin(math.radians(a)), 3, "grey")
                 for a in range(0, 360, 60)],
               line(73, 128, 60, 146, 4, "ink"))


def _air():
    ops = []
    for j in range(4):
        y = 14 + 20 * j
        pts = [(x, y + 5 * math.sin(x / 9 + j)) for x in range(0, 130, 8)]
        for a, b in zip(pts, pts[1:]):
            ops.append(line(a[0], a[1], b[0], b[1], 4, "#ffb36b"))
    return pic(130, 90, *ops)


def _steamer():
    """The hair steamer on the counter: a white body with a teal panel showing a puff of steam,
    two buttons and a water window, and a steel arm ending in the nozzle the steam comes out of."""
    return pic(110, 140,
               *_stroke([(52, 64), (80, 14)], 9, STEEL), line(56, 58, 78, 18, 2, SHINE),
               ellipse(86, 9, 15, 8, STEEL, "ink", 3), ellipse(88, 7, 8, 4, STEEL_DARK),
               rrect(12, 58, 86, 80, 16, "white", "ink", 3), rrect(18, 68, 74, 24, 8, "#2ab7a9", "ink", 2),
               *steam_icon(55, 80), circle(28, 118, 7, "#e8434f", "ink", 2),
               circle(48, 118, 7, "#5cb85c", "ink", 2), rrect(64, 100, 24, 30, 6, "#d8f1ff", "ink", 2),
               rrect(66, 114, 20, 14, 4, "#6fc3ff"), line(70, 104, 70, 126, 2, SHINE),
               line(22, 64, 60, 62, 2, "#eef6f5"))


def _steam():
    ops = []
    for i in range(9):
        x = 20 + 16 * i
        y = 70 - 18 * math.sin(i * 0.8) - 4 * i
        ops.append(circle(x, y, 14 + (i % 3) * 4, "#eef6fbdd", "#a9c3d6", 2))
    for i in range(9):
        x = 20 + 16 * i
        y = 70 - 18 * math.sin(i * 0.8) - 4 * i
        ops.append(circle(x - 3, y - 3, 5 + (i % 3) * 2, "#ffffffee"))
    return pic(180, 100, *ops)


def _shower():
    holes = [circle(30 + 14 * (i % 4), 60 + 14 * (i // 4), 3, "#1f5fa8") for i in range(8)]
    return pic(120, 150,
               line(70, 140, 108, 150, 8, "grey"), rrect(62, 70, 16, 76, 8, "#c0c0c0", "ink", 3),
               ellipse(50, 68, 44, 38, "#dfe3e8", "ink", 4), ellipse(50, 68, 34, 28, "#c7d3dd"),
               *[circle(30 + 13 * (i % 4), 56 + 13 * (i // 4), 3, "#1f5fa8") for i in range(12)])


def _water():
    ops = []
    for i in range(14):
        x = 10 + 12 * i
        ops.append(line(x, 4, x - 10 + (i % 3) * 6, 150, 4, "#5ec8f2bb"))
    for i in range(10):
        ops.append(circle(8 + 17 * i, 150 - (i % 3) * 16, 5, "#5ec8f2", "#1f5fa8", 1))
    return pic(180, 160, *ops)


def _shampoo():
    return pic(76, 130, rect(30, 0, 16, 10, "white", "ink", 2), rect(24, 8, 28, 18, "#2ab7a9", "ink", 2),
               rrect(6, 24, 64, 104, 16, "#5ec8f2", "ink", 3), rrect(14, 48, 48, 46, 8, "white", "ink", 2),
               *[circle(x, y, r, "#eafcff", "#2ab7a9", 2) for x, y, r in
                 ((26, 80, 8), (40, 72, 10), (52, 82, 7), (32, 62, 6), (48, 58, 5))],
               circle(37, 69, 3, "white"),
               line(18, 34, 18, 110, 5, "#ffffff88"))


def _flow():
    ops = [line(10, 0, 14, 64, 10, "#bff7f2"), line(10, 0, 14, 64, 4, "white")]
    for i in range(3):
        ops.append(circle(12 + (i % 2) * 6, 20 + 20 * i, 6, "#bff7f2", "#2ab7a9", 1))
    return pic(30, 76, *ops)


def _hand():
    return pic(110, 110,
               rrect(24, 40, 62, 66, 24, "skin", "ink", 3),
               *[rrect(26 + 15 * i, 4 + (4 if i in (0, 3) else 0), 14, 52, 7, "skin", "ink", 3) for i in range(4)],
               poly([(26, 70), (2, 44), (10, 36), (34, 56)], "skin", "ink", 3),
               rect(28, 96, 54, 14, "#ff8fc7"),
               circle(70, 74, 9, "white", "#a9d8f5", 2), circle(50, 84, 7, "white", "#a9d8f5", 2))


def _towel(w, h, folded):
    ops = [rrect(0, 0, w, h, 10, "#ffb3d9", "ink", 3)]
    for y in range(14, h - 6, 14 if folded else 22):
        ops.append(line(6, y, w - 6, y, 3, "#ff8fc7"))
    ops += [rect(0, h - 16, w, 6, "white"), rect(0, 10, w, 6, "white")]
    if folded:
        ops.append(line(0, h // 2, w, h // 2, 3, "ink"))
    for x in range(8, w - 4, 9):  # the fringe along the bottom edge
        ops.append(line(x, h - 5, x, h, 2, "#ff8fc7"))
    return pic(w, h, *ops)


def _bottle():
    return pic(70, 130, rect(26, 0, 18, 22, "#ffd23f", "ink", 2), poly([(20, 22), (50, 22), (62, 44), (8, 44)],
                                                                       "#8a0f6e", "ink", 3),
               rrect(6, 40, 58, 88, 14, DYE[0], "ink", 3), rrect(12, 58, 46, 44, 8, "white", "ink", 2),
               *_dyed_head(35, 80),
               line(14, 48, 14, 118, 5, "#ffffff66"))


def _dyed_head(cx, cy):
    """A little face with bright magenta hair: what the bottle does, on its label."""
    return [ellipse(cx, cy - 4, 17, 15, DYE[0], "ink", 2), ellipse(cx, cy + 3, 11, 12, "skin", "ink", 1),
            poly([(cx - 12, cy - 2), (cx - 4, cy - 12), (cx + 12, cy - 4), (cx + 12, cy - 12), (cx - 12, cy - 12)], DYE[0]),
            rect(cx - 17, cy - 4, 6, 18, DYE[0]), rect(cx + 11, cy - 4, 6, 18, DYE[0]),
            circle(cx - 4, cy + 3, 1.5, "ink"), circle(cx + 4, cy + 3, 1.5, "ink"), line(cx - 3, cy + 9, cx + 3, cy + 9, 1, "#c2185b")]


def _bowl():
    return pic(120, 60, ellipse(60, 14, 58, 12, "#fff4dc", "ink", 3),
               poly([(2, 14), (118, 14), (100, 58), (20, 58)], "white", "ink", 3),
               rect(20, 30, 80, 8, "#7fcfc4"), ellipse(60, 14, 50, 8, "#e8e8e8"))


def _brush(dyed):
    """The colour brush lying down: a pointed tail for parting, a thick purple handle, a steel
    ferrule and a full, rounded tuft of bristles, white when clean, magenta with dye."""
    tuft = [(104, 6)] + [(round(124 + 22 * math.cos(math.radians(a)), 2), round(22 + 20 * math.sin(math.radians(a)), 2))
                         for a in range(-90, 91, 15)] + [(104, 38)]
    ops = [poly([(0, 22), (30, 15), (30, 29)], "#4a3a5a", "ink", 2),
           rrect(26, 10, 68, 24, 12, "#7a3fd1", "ink", 2), line(34, 16, 86, 16, 3, "#b48cff"),
           poly(tuft, "#f7f3ea", "ink", 2)]
    ops += [line(110, 22 + 4 * k, 138 - abs(k) * 3, 22 + 6 * k, 2, "#cbbfae") for k in (-2, -1, 0, 1, 2)]
    if dyed:
        tip = [(126, 4)] + [p for p in tuft if p[0] >= 126] + [(126, 40)]
        ops += [poly(tip, DYE[0]), line(132, 10, 136, 34, 3, DYE[2]), line(140, 12, 142, 32, 2, DYE[1]),
                *[circle(124 + 20 * math.cos(math.radians(a)), 22 + 18 * math.sin(math.radians(a)), 3, DYE[0])
                  for a in (-70, -35, 0, 35, 70)]]
    ops += [rrect(88, 4, 20, 36, 5, STEEL, "ink", 2), line(95, 7, 95, 37, 2, STEEL_DARK),
            line(101, 7, 101, 37, 2, STEEL_DARK), line(91, 8, 91, 36, 1, SHINE)]
    return pic(150, 44, *ops)


def _tick():
    return pic(110, 110, circle(55, 55, 53, "ink"), circle(55, 55, 49, "#5cb85c"), circle(55, 55, 40, "#7fdc7f"),
               line(30, 58, 48, 78, 12, "white"), line(48, 78, 82, 34, 12, "white"))


def _color_btn():
    comb = [rrect(26, 66, 58, 12, 5, "orange", "ink", 2)] + [rect(29 + 6 * i, 76, 3, 16, "orange") for i in range(9)]
    return pic(140, 140, circle(70, 70, 68, "ink"), circle(70, 70, 64, "#9b5de5"), circle(70, 70, 56, "white"),
               ellipse(36 + 0.28 * 129.5, 14 + 0.28 * 159, 0.28 * 68, 0.28 * 78, "skin", "ink", 2),
               *style(2, DYE, Tf(0.28, 36, 14)),
               *comb, star(30, 108, 11, 5, "#ffd23f"), star(110, 108, 11, 5, "#ffd23f"), star(70, 120, 8, 4, "#ff5fa2"))


PICTURES = {
    H + "bg.png": pic(960, 640, *_tile_wall(), *_mirror(250, 170), *_mirror(690, 170),
                      *_shelf(40, 250), *_shelf(770, 250)),
    # The salon chair behind the heroine.
    H + "chair.png": pic(250, 270, rrect(20, 0, 210, 230, 60, "#9b5de5", "ink", 4), rrect(44, 20, 162, 190, 46, "#b892f0"),
                         rect(0, 200, 250, 40, "#7d3fc9", "ink", 3), rect(110, 240, 30, 30, "grey", "ink", 2)),
    # The counter in front of her, where the tools wait.
    H + "counter.png": pic(960, 150, rect(0, 0, 960, 20, "#ffffff", "ink", 3), rect(0, 20, 960, 130, "#ff8fc7", "ink", 3),
                           *[rrect(20 + 190 * i, 40, 160, 90, 12, "#ffb3d9", "ink", 2) for i in range(5)],
                           *[circle(100 + 190 * i, 85, 7, "white", "ink", 2) for i in range(5) if i != 2],
                           text(480, 85, "SALON", 3, "#ff5fa2", "ink")),
    H + "shampoo.png": _shampoo(),
    H + "shampooFlow.png": _flow(),
    H + "hand.png": _hand(),
    H + "shower.png": _shower(),
    H + "showerWater.png": _water(),
    H + "towel.png": _towel(120, 64, True),
    H + "towel1.png": _towel(150, 110, False),
    H + "dryer.png": _dryer(),
    H + "dryerAir.png": _air(),
    H + "steamer.png": _steamer(),
    H + "steam.png": _steam(),
    H + "scissorOpen.png": _scissors(True),
    H + "scissorClosed.png": _scissors(False),
    H + "colorBtn.png": _color_btn(),
    H + "gridPanel.png": pic(240, 360, rrect(0, 0, 240, 360, 26, "ink"), rrect(4, 4, 232, 352, 22, "#fff4fb"),
                             rrect(12, 10, 216, 24, 10, "#ff8fc7"), text(120, 22, "PICK A STYLE", 2, "white")),
    H + "tick.png": _tick(),
    H + "colorBottle.png": _bottle(),
    H + "colorDrops.png": pic(30, 120, *[circle(15 + (i % 2) * 4 - 2, 10 + 24 * i, 6 - i % 2, DYE[0], "ink", 1)
                                         for i in range(5)]),
    H + "bowl.png": _bowl(),
    H + "dye.png": pic(100, 14, ellipse(50, 7, 49, 6, DYE[0]), ellipse(36, 5, 14, 2, DYE[2])),
    H + "brushClean.png": _brush(False),
    H + "brush.png": _brush(True),
    # The heroine's hair: before the salon, behind the head, and what goes on it.
    H + "hairNatural.png": pic(SIZE, SIZE, *natural(BROWN)),
    H + "hairBack.png": pic(SIZE, SIZE, *back(BROWN)),
    H + "strand.png": _strand(),
    H + "foam.png": _foam(),
    H + "waterDrops.png": pic(SIZE, SIZE, *_drops("#5ec8f2")),
    "backHairColor/1.png": pic(SIZE, SIZE, *back(DYE)),
}
for _k in range(1, 7):
    PICTURES[H + f"style{_k}.png"] = _style_button(_k)
    PICTURES[f"frontHair/{_k}.png"] = pic(SIZE, SIZE, *style(_k, BROWN))
    PICTURES[f"frontHairColor/{_k}.png"] = pic(SIZE, SIZE, *style(_k, DYE))
