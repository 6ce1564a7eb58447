# Pictures of the gym-cleaning level (scenes/cleaning/..., vace/...): the gym after the
# work-out with a wall shelf, rubbish on the floor (paper, a banana peel, an empty bottle, a
# can) and a basket for it; gym things to put back (a ball, a skipping rope, a kettlebell, a
# rolled mat) with their dashed outlines on the shelf; two spiders in a web and the duster
# that sweeps them away; the dumbbell with its nut and the hammer; the music player with its
# disc and play button; the three parts of a vase, the grid of six flowers, the six finished
# vases ("vace/1.png" .. "vace/6.png") and the tick button.
import math

from assetgen.art import *
from _gym_art import arc, dumbbell, room, sign, star, window

C = "cleaning/"
FLOWERS = [("#e8434f", "#ffd23f"), ("#ffd23f", "#f7941d"), ("#9b5de5", "#ffd23f"), ("#ff8fb8", "white"),
           ("#3d8bfd", "white"), ("white", "#ffd23f")]


def _bg():
    ops = room(410)
    ops += window(40, 40, 190, 180)
    ops += sign(470, 56, "GYM")
    ops += [circle(640, 60, 26, "white", "ink", 3), line(640, 60, 640, 42, 3, "ink"), line(640, 60, 652, 66, 3, "ink")]
    ops += [rrect(880, 260, 60, 150, 10, "#c9ced6", "ink", 3), rect(890, 280, 40, 60, "#9aa0a6")]  # a locker
    return pic(960, 640, *ops)


def _dashes(points, width, c, dash=9, gap=6):
    """Dashes along the closed path through `points`."""
    ops, pts = [], list(points) + [points[0]]
    on, left = True, dash
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        t = 0.0
        while seg > 0 and t < seg:
            step = min(left, seg - t)
            if on:
                f0, f1 = t / seg, (t + step) / seg
                ops.append(line(round(x0 + (x1 - x0) * f0, 2), round(y0 + (y1 - y0) * f0, 2),
                                round(x0 + (x1 - x0) * f1, 2), round(y0 + (y1 - y0) * f1, 2), width, c))
            t += step
            left -= step
            if left <= 0:
                on = not on
                left = dash if on else gap
    return ops


def _oval(cx, cy, rx, ry, steps=40):
    return [(cx + rx * math.cos(2 * math.pi * k / steps), cy + ry * math.sin(2 * math.pi * k / steps)) for k in range(steps)]


def _rounded(x, y, w, h, r, steps=6):
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for k in range(steps + 1):
            a = math.radians(a0 + 90 * k / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def _band(points, r):
    """The closed outline of a band `r` either side of the open path through `points`."""
    left, right = [], []
    for k, (x, y) in enumerate(points):
        (xa, ya), (xb, yb) = points[max(0, k - 1)], points[min(len(points) - 1, k + 1)]
        d = math.hypot(xb - xa, yb - ya) or 1
        nx, ny = -(yb - ya) / d, (xb - xa) / d
        left.append((x + nx * r, y + ny * r))
        right.append((x - nx * r, y - ny * r))
    return left + right[::-1]


def _rope_curve():
    """The skipping rope's cord: from the foot of the left grip down in a U to the right one."""
    return [(16 + 64 * k / 16, 30 + 27 * math.sin(math.pi * k / 16)) for k in range(17)]


def _grip():
    """The kettlebell's grip: up from the body, over the top in an arch and down again."""
    arch = [(35 + 22 * math.cos(math.radians(a)), 24 + 20 * math.sin(math.radians(a))) for a in range(180, 361, 15)]
    return [(13, 38)] + arch + [(57, 38)]


# The places of the gym things on the shelf: each thing's own silhouette (`inset` pulls the
# shape in, for the fill inside the dashed rim), so the child matches shape to shape.
PLACES = {
    "ball": lambda i: [_oval(38, 38, 33 - i, 33 - i)],
    "rope": lambda i: [_band(_rope_curve(), 6 - i), _rounded(8 + i, 2 + i, 16 - 2 * i, 30 - 2 * i, 6 - i),
                       _rounded(72 + i, 2 + i, 16 - 2 * i, 30 - 2 * i, 6 - i)],
    "kettlebell": lambda i: [_oval(35, 50, 31 - i, 25 - i), _band(_grip(), 6 - i)],
    "mat": lambda i: [_rounded(4 + i, 8 + i, 76 - 2 * i, 38 - 2 * i, 17 - i), _oval(76, 27, 20 - i, 20 - i)],
}
ARROW_AT = {"ball": (38, 38), "rope": (48, 40), "kettlebell": (35, 50), "mat": (40, 27)}


def _place(w, h, thing):
    """Where a gym thing goes back: a soft yellow glow, the thing's silhouette in a shadow
    colour with a dashed rim (dark under white, so it reads on the wall and on the window)
    and a white arrow pointing down into it: "put it here"."""
    rim, fill = PLACES[thing](0), PLACES[thing](3)
    ops = [poly(pts, "#ffd23f77", "#ffd23f77", 7) for pts in rim]
    for pts in rim:
        ops += _dashes(pts, 5, "ink")
    for pts in rim:
        ops += _dashes(pts, 2, "white")
    ops += [poly(pts, "#a99fba") for pts in fill]
    cx, cy = ARROW_AT[thing]
    ops.append(poly([(cx - 5, cy - 12), (cx + 5, cy - 12), (cx + 5, cy - 1), (cx + 11, cy - 1), (cx, cy + 11),
                     (cx - 11, cy - 1), (cx - 5, cy - 1)], "white", "ink", 2))
    return pic(w, h, *ops)


def _spider():
    ops = []
    for side in (-1, 1):
        for k, a in enumerate((-40, -10, 20, 50)):
            r = math.radians(a)
            kx, ky = 40 + side * 26 * math.cos(r), 40 + 20 * math.sin(r) - 8
            fx, fy = 40 + side * 38 * math.cos(r), 40 + 34 * math.sin(r) + 6
            ops += [line(40, 40, round(kx, 2), round(ky, 2), 4, "ink"), line(round(kx, 2), round(ky, 2), round(fx, 2), round(fy, 2), 3, "ink")]
    ops += [ellipse(40, 46, 17, 19, "#3a2f45", "ink", 2), circle(40, 26, 11, "#3a2f45", "ink", 2),
            circle(35, 24, 4, "white"), circle(45, 24, 4, "white"), circle(35, 25, 2, "ink"), circle(45, 25, 2, "ink"),
            line(34, 48, 46, 48, 2, "#e8434f")]
    return pic(80, 80, *ops)


def _web():
    ops = []
    cx, cy = 100, 70
    for k in range(8):
        a = math.radians(k * 45)
        ops.append(line(cx, cy, round(cx + 96 * math.cos(a), 2), round(cy + 66 * math.sin(a), 2), 2, "#ffffffcc"))
    for r in (20, 40, 62, 86):
        ops += arc(cx, cy, r, r * 0.7, 0, 360, 2, "#ffffffcc", steps=16)
    return pic(200, 140, *ops)


# The vase's three parts, each drawn from its own top-left corner (ox, oy), so that the parts
# and the finished vases ("vace/N.png", where they stand stacked) are the same shapes: a
# foot that widens to the floor, a round belly painted with a flower and a neck with a
# flared lip.
def _vase_foot(ox, oy):
    return [poly([(ox + 14, oy + 2), (ox + 110, oy + 2), (ox + 122, oy + 30), (ox + 2, oy + 30)], "#2ab7a9", "ink", 3),
            line(ox + 18, oy + 12, ox + 106, oy + 12, 4, "#7fe0d4")]


def _vase_belly(ox, oy):
    cx, cy = ox + 66, oy + 37
    return [ellipse(cx, cy, 63, 34, "#2ab7a9", "ink", 3), ellipse(cx - 26, cy - 21, 16, 5, "#ffffff77"),
            *[circle(cx + 11 * math.cos(math.radians(a)), cy + 11 * math.sin(math.radians(a)), 7, "#ffd23f", "ink", 1)
              for a in range(0, 360, 72)],
            circle(cx, cy, 6, "#f7941d", "ink", 1),
            line(cx - 40, cy + 4, cx - 24, cy, 3, "#1e8c81"), line(cx + 24, cy, cx + 40, cy + 4, 3, "#1e8c81")]


def _vase_neck(ox, oy):
    return [poly([(ox + 16, oy + 8), (ox + 60, oy + 8), (ox + 54, oy + 42), (ox + 22, oy + 42)], "#2ab7a9", "ink", 3),
            line(ox + 26, oy + 16, ox + 28, oy + 36, 4, "#7fe0d4"), rrect(ox + 2, oy, 72, 12, 6, "#1e8c81", "ink", 2)]


def _vase_parts():
    return {
        C + "part1.png": pic(124, 32, *_vase_foot(0, 0)),
        C + "part2.png": pic(132, 74, *_vase_belly(0, 0)),
        C + "part3.png": pic(76, 44, *_vase_neck(0, 0)),
    }


def _vase_outline():
    """Where the vase is built, on the board: the silhouette of the whole vase (foot, belly and
    neck, as the three parts stack) in a shadow colour with a dashed rim, so the child sees the
    vase the parts make before the flower is in. 150 x 150, centred where the stack stands."""
    def inset(pts, i):
        cx, cy = sum(x for x, _ in pts) / len(pts), sum(y for _, y in pts) / len(pts)
        return [(x + i * (cx - x) / max(1, math.hypot(cx - x, cy - y)),
                 y + i * (cy - y) / max(1, math.hypot(cx - x, cy - y))) for x, y in pts]
    foot = [(27, 116), (123, 116), (135, 144), (15, 144)]
    neck = [(53, 12), (97, 12), (91, 46), (59, 46)]
    shapes = lambda i: [inset(foot, i), _oval(75, 83, 66 - i, 37 - i), inset(neck, i),
                        _rounded(39 + i, 4 + i, 72 - 2 * i, 12 - 2 * i, 6 - i)]
    ops = [poly(pts, "#ffd23f55", "#ffd23f55", 7) for pts in shapes(0)]
    for width, c in ((5, "ink"), (2, "white")):
        for pts in shapes(0):
            ops += _dashes(pts, width, c)
    ops += [poly(pts, "#c9c2d6") for pts in shapes(3)]
    return pic(150, 150, *ops)


def _flower(cx, cy, petal, middle, r=26):
    ops = []
    for k in range(6):
        a = math.radians(k * 60)
        ops.append(circle(round(cx + r * 0.75 * math.cos(a), 2), round(cy + r * 0.75 * math.sin(a), 2), r * 0.55, petal, "ink", 2))
    ops.append(circle(cx, cy, r * 0.42, middle, "ink", 2))
    return ops


def _vace(n):
    """The finished vase with flower n: the flower (stem, leaves, head) above the three parts."""
    petal, middle = FLOWERS[n - 1]
    ops = [line(80, 40, 80, 178, 6, "#3d9a3d"), ellipse(60, 120, 20, 8, "#5cb85c", "ink", 2),
           ellipse(100, 100, 20, 8, "#5cb85c", "ink", 2)]
    ops += _flower(80, 48, petal, middle, r=40)
    ops += _vase_neck(42, 156) + _vase_belly(14, 198) + _vase_foot(18, 266)
    return pic(160, 300, *ops)


# --- the rubbish on the floor: each with a thick dark rim and a light side, so it stands out
# on the wooden floor --------------------------------------------------------------------------
def _taper(path, r0, r1):
    """A flap along `path`, `r0` wide at its start narrowing to `r1` at its tip."""
    left, right = [], []
    n = len(path) - 1
    for k, (x, y) in enumerate(path):
        (xa, ya), (xb, yb) = path[max(0, k - 1)], path[min(n, k + 1)]
        d = math.hypot(xb - xa, yb - ya) or 1
        nx, ny = -(yb - ya) / d, (xb - xa) / d
        r = r0 + (r1 - r0) * k / n
        left.append((round(x + nx * r, 2), round(y + ny * r, 2)))
        right.append((round(x - nx * r, 2), round(y - ny * r, 2)))
    return left + right[::-1]


def _bumpy(cx, cy, rx, ry, bumps, depth):
    pts = []
    for k in range(bumps * 2):
        a = 2 * math.pi * k / (bumps * 2)
        f = 1.0 if k % 2 == 0 else 1.0 - depth * (0.6 + 0.4 * ((k * 7) % 3) / 2)
        pts.append((round(cx + rx * f * math.cos(a), 2), round(cy + ry * f * math.sin(a), 2)))
    return pts


def _paper():
    """A crumpled ball of ruled notebook paper: white on its lit side, grey in the shade,
    crease lines and bits of the blue ruling."""
    return pic(60, 52, poly(_bumpy(30, 27, 27, 23, 9, 0.14), "#c9d0d8", "ink", 3),
               poly(_bumpy(27, 24, 21, 17, 8, 0.12), "#fbfbf7"),
               line(12, 22, 22, 30, 2, "#8d96a0"), line(22, 30, 34, 24, 2, "#8d96a0"), line(34, 24, 44, 34, 2, "#8d96a0"),
               line(26, 10, 30, 20, 2, "#8d96a0"), line(30, 20, 22, 30, 2, "#8d96a0"), line(34, 24, 40, 14, 2, "#8d96a0"),
               line(14, 32, 24, 38, 2, "#7fb3f0"), line(28, 40, 40, 42, 2, "#7fb3f0"), line(16, 16, 24, 14, 2, "#7fb3f0"),
               line(38, 8, 46, 12, 2, "#e8434f"))


def _banana():
    """An empty banana skin lying on the floor: the stalk on top, three yellow flaps splayed
    out (pale inside, brown tips) and a few brown spots."""
    left = [(32, 20), (22, 26), (13, 34), (6, 45)]
    right = [(38, 20), (48, 25), (57, 32), (64, 42)]
    middle = [(35, 20), (36, 30), (38, 38), (40, 47)]
    ops = [poly(_taper(middle, 8, 5), "#f3c12f", "ink", 3), poly(_taper(middle[1:], 3.5, 1.5), "#fff3b0")]
    for path in (left, right):
        ops += [poly(_taper(path, 9, 4), "#ffd23f", "ink", 3), poly(_taper(path[1:], 4, 1.5), "#fff3b0")]
    ops += [ellipse(35, 19, 10, 7, "#ffd23f", "ink", 3), line(35, 13, 34, 3, 6, "ink"), line(35, 13, 34, 4, 3, "#8d5a3b"),
            circle(6, 45, 3, "#6b3e26"), circle(64, 42, 3, "#6b3e26"), circle(40, 47, 3, "#6b3e26"),
            circle(20, 29, 1.5, "#8d5a3b"), circle(52, 29, 1.5, "#8d5a3b"), circle(31, 18, 1.5, "#8d5a3b"),
            ellipse(32, 17, 3, 2, "#fff3b0")]
    return pic(70, 50, *ops)


def _bottle():
    """An empty plastic water bottle, squashed in the middle: blue cap, clear body with a
    dent, a blue label with a white drop, and a shine."""
    body = [(11, 14), (25, 14), (32, 26), (32, 44), (26, 50), (31, 56), (32, 82), (4, 82), (5, 56), (10, 50), (4, 44), (4, 26)]
    return pic(36, 86, poly(body, "#cfefff", "ink", 3), rect(11, 5, 14, 11, "#3d8bfd", "ink", 2),
               line(14, 8, 22, 8, 1, "#8fbfff"), rect(9, 13, 18, 3, "ink"),
               poly([(6, 60), (30, 60), (30, 74), (6, 74)], "#3d8bfd"),
               poly([(18, 62), (22, 67), (21, 71), (15, 71), (14, 67)], "white"),
               line(9, 28, 9, 42, 3, "white"), line(9, 78, 28, 78, 2, "#9fd4f0"),
               line(10, 50, 18, 47, 2, "ink"), line(18, 47, 26, 50, 2, "ink"))


def _can():
    """An empty drink can, crushed in the middle: silver top with its ring pull, a red body
    with a white wave, a crumpled waist and a silver bottom rim."""
    body = [(4, 9), (36, 9), (36, 26), (30, 31), (35, 36), (36, 56), (4, 56), (5, 36), (10, 31), (4, 26)]
    return pic(40, 62, poly(body, "#e8434f", "ink", 3),
               poly([(5, 16), (20, 12), (35, 18), (35, 24), (20, 19), (5, 23)], "white"),
               poly([(6, 42), (20, 38), (35, 44), (35, 48), (20, 43), (6, 47)], "white"),
               line(10, 31, 20, 28, 2, "#a8232f"), line(20, 28, 30, 31, 2, "#a8232f"), line(9, 33, 30, 33, 2, "#ff8a8a"),
               line(8, 12, 8, 22, 3, "#ff9aa2"),
               ellipse(20, 9, 17, 6, "#d0d4da", "ink", 2), ellipse(24, 8, 5, 2.5, "#9aa0a6", "ink", 1),
               rrect(4, 53, 32, 7, 3, "#d0d4da", "ink", 2))


def _feather(x, y, degrees, length, width, c):
    """One feather of the duster: a leaf from (x, y) pointing `degrees` from +x, with its quill."""
    a = math.radians(degrees)
    ux, uy, nx, ny = math.cos(a), math.sin(a), -math.sin(a), math.cos(a)
    pts = []
    def half(k):  # fluffy: every other point of the rim stands out a little
        t = k / 16
        return width * math.sin(math.pi * t) ** 0.6 * (1.0 - 0.25 * t) * (1.12 if k % 2 else 0.9)

    for k in range(17):
        pts.append((x + ux * length * k / 16 + nx * half(k), y + uy * length * k / 16 + ny * half(k)))
    for k in range(15, 0, -1):
        pts.append((x + ux * length * k / 16 - nx * half(k), y + uy * length * k / 16 - ny * half(k)))
    pts = [(round(px, 2), round(py, 2)) for px, py in pts]
    return [poly(pts, c, "ink", 2), line(round(x + ux * 6, 2), round(y + uy * 6, 2), round(x + ux * length * 0.8, 2),
                                         round(y + uy * length * 0.8, 2), 2, "#ffffffaa")]


def _duster():
    """The feather duster: a wooden handle with a red grip and a fan of bright feathers."""
    ops = [rrect(0, 26, 118, 12, 6, "wood", "ink", 2), line(8, 29, 100, 29, 2, "#e0b07e"),
           rrect(0, 25, 26, 14, 6, "#e8434f", "ink", 2)]
    fan = [(-26, 66, "#9b5de5"), (26, 66, "#3ec1d3"), (-13, 74, "#ffd23f"), (13, 74, "#5cb85c"), (0, 80, "#ff5fa2")]
    for degrees, length, c in fan:
        ops += _feather(118, 32, degrees, length, 17, c)
    ops.append(rrect(108, 24, 16, 16, 5, "#8d5a3b", "ink", 2))
    return pic(200, 64, *ops)


PICTURES = {
    C + "bg.png": _bg(),
    C + "shelf.png": pic(480, 40, rrect(0, 0, 480, 22, 6, "wood", "ink", 3), rect(40, 20, 14, 20, "#a8774b", "ink", 2),
                         rect(426, 20, 14, 20, "#a8774b", "ink", 2)),
    # The rubbish.
    C + "paper.png": _paper(),
    C + "banana.png": _banana(),
    C + "bottle.png": _bottle(),
    C + "can.png": _can(),
    # The basket: its back with the inside, and its front rim (drawn over what falls in).
    C + "basket.png": pic(160, 150, ellipse(80, 26, 74, 20, "#6b3e26", "ink", 3),
                          poly([(8, 26), (152, 26), (134, 146), (26, 146)], "#c58b52", "ink", 3)),
    C + "basketFront.png": pic(160, 100, poly([(8, 0), (152, 0), (138, 96), (22, 96)], "#c58b52", "ink", 3),
                               *[line(8 + 16 * k, 0, 22 + 13 * k, 96, 3, "#a8774b") for k in range(1, 9)],
                               line(12, 30, 148, 30, 3, "#a8774b"), line(16, 62, 144, 62, 3, "#a8774b"),
                               rrect(0, 0, 160, 14, 7, "#8d5a3b", "ink", 2), text(80, 48, "TRASH", 2, "white", "ink")),
    # The gym things and their places on the shelf.
    C + "ball.png": pic(76, 76, circle(38, 38, 36, "#ff8fb8", "ink", 3), *arc(38, 38, 36, 14, 0, 360, 3, "white"),
                        *arc(38, 38, 14, 32, -90, 90, 3, "white"),
                        ellipse(26, 22, 10, 6, "#ffffffaa")),
    C + "rope.png": pic(96, 64, *[line(*p, *q, 10, "ink") for p, q in zip(_rope_curve(), _rope_curve()[1:])],
                        *[line(*p, *q, 5, "#9b5de5") for p, q in zip(_rope_curve(), _rope_curve()[1:])],
                        rrect(9, 2, 14, 30, 6, "#ffd23f", "ink", 2), rrect(73, 2, 14, 30, 6, "#ffd23f", "ink", 2),
                        line(13, 8, 13, 24, 2, "#fff1a8"), line(77, 8, 77, 24, 2, "#fff1a8"),
                        rect(11, 28, 10, 4, "#e09a00"), rect(75, 28, 10, 4, "#e09a00")),
    C + "kettlebell.png": pic(70, 76, *arc(35, 24, 22, 20, 180, 360, 8, "#4a4f57"), line(13, 24, 13, 36, 8, "#4a4f57"),
                              line(57, 24, 57, 36, 8, "#4a4f57"), ellipse(35, 50, 32, 26, "#4a4f57", "ink", 3),
                              text(35, 52, "8", 3, "white")),
    C + "mat.png": pic(100, 54, rrect(2, 6, 78, 42, 18, "#2ab7a9", "ink", 3), circle(78, 27, 22, "#2ab7a9", "ink", 3),
                       *arc(78, 27, 12, 12, 0, 330, 3, "#1e8c81"), line(20, 6, 20, 48, 4, "#ffd23f")),
    C + "shadow1.png": _place(76, 76, "ball"),
    C + "shadow2.png": _place(96, 64, "rope"),
    C + "shadow3.png": _place(70, 76, "kettlebell"),
    C + "shadow4.png": _place(100, 54, "mat"),
    # The spiders, their web and the duster.
    C + "spider.png": _spider(),
    C + "web.png": _web(),
    C + "brush.png": _duster(),
    # The dumbbell task.
    C + "board.png": pic(440, 260, rrect(0, 0, 440, 260, 26, "ink"), rrect(5, 5, 430, 250, 22, "#fff4dc"),
                         rrect(14, 14, 412, 232, 18, "#fde7c3")),
    C + "dumbbell.png": pic(320, 110, rrect(20, 47, 280, 16, 6, "#9aa0a6", "ink", 2),
                            rrect(30, 5, 30, 100, 8, "#e8434f", "ink", 3), rrect(62, 15, 22, 80, 8, "#e8434f", "ink", 3),
                            rrect(14, 40, 16, 30, 4, "#4a4f57", "ink", 2),
                            rrect(236, 15, 22, 80, 8, "#e8434f", "ink", 3), rrect(260, 5, 30, 100, 8, "#e8434f", "ink", 3)),
    C + "nut.png": pic(64, 64, poly([(32, 2), (58, 17), (58, 47), (32, 62), (6, 47), (6, 17)], "#ffd23f", "ink", 3),
                       circle(32, 32, 12, "#fff4dc", "ink", 3)),
    C + "hammer.png": pic(120, 70, rrect(0, 30, 90, 12, 6, "wood", "ink", 2), rrect(84, 4, 34, 62, 8, "#4a4f57", "ink", 3),
                          rect(88, 10, 8, 50, "#9aa0a6")),
    # The music task.
    # The music player: a boombox with two speakers and, in the middle, the round well the
    # disc goes into (a dashed ring with a little disc drawn in it).
    C + "player.png": pic(300, 170, line(98, 26, 106, 6, 9, "ink"), line(106, 6, 194, 6, 9, "ink"), line(194, 6, 202, 26, 9, "ink"),
                          rrect(0, 20, 300, 150, 26, "#9b5de5", "ink", 4),
                          rrect(14, 28, 272, 18, 9, "#b98cf0"),
                          circle(62, 96, 44, "#3a2f45", "ink", 3), circle(62, 96, 18, "#6b5a7d"),
                          circle(238, 96, 44, "#3a2f45", "ink", 3), circle(238, 96, 18, "#6b5a7d"),
                          circle(150, 92, 46, "#2b2233"), circle(150, 92, 40, "#4a3f5a", "ink", 2),
                          *[op for k in range(0, 360, 30) for op in arc(150, 92, 33, 33, k, k + 18, 3, "white", steps=3)],
                          circle(150, 92, 16, "#6b5a7d"), circle(150, 92, 6, "#2b2233"), line(140, 82, 146, 78, 2, "#ffffff88"),
                          *[circle(112 + 19 * k, 154, 5, c, "ink", 1) for k, c in enumerate(("#e8434f", "#ffd23f", "#5cb85c", "#3d8bfd", "white"))]),
    C + "cd.png": pic(84, 84, circle(42, 42, 40, "#d0d4da", "ink", 3), circle(42, 42, 30, "#9fe0ff"),
                      circle(42, 42, 20, "#ff8fb8"), circle(42, 42, 9, "white", "ink", 2), line(20, 26, 34, 16, 3, "#ffffffcc")),
    C + "playBtn.png": pic(84, 84, circle(42, 42, 40, "ink"), circle(42, 42, 36, "#5cb85c"),
                           poly([(32, 24), (62, 42), (32, 60)], "white", "ink", 2)),
    C + "note.png": pic(44, 56, line(32, 6, 32, 44, 5, "ink"), ellipse(22, 44, 13, 10, "ink"), line(32, 6, 42, 16, 6, "ink")),
    # The vase task.
    **_vase_parts(),
    C + "vaseOutline.png": _vase_outline(),
    # The flowers' grid; its label stands at the top edge, above the flowers' top row.
    C + "grid.png": pic(240, 380, rrect(0, 30, 240, 350, 26, "ink"), rrect(5, 35, 230, 340, 22, "#e6f7e6"),
                        rrect(14, 0, 212, 30, 12, "#5cb85c", "ink", 2), text(120, 15, "PICK ONE", 2, "white", "ink")),
    **{C + "flower" + str(n) + ".png": pic(96, 96, rrect(0, 0, 96, 96, 18, "ink"), rrect(3, 3, 90, 90, 16, "white"),
                                           *_flower(48, 48, *FLOWERS[n - 1], r=30)) for n in range(1, 7)},
    **{"vace/" + str(n) + ".png": _vace(n) for n in range(1, 7)},
    C + "tick.png": pic(96, 96, circle(48, 48, 46, "ink"), circle(48, 48, 42, "#5cb85c"),
                        line(26, 50, 42, 66, 10, "white"), line(42, 66, 72, 32, 10, "white")),
}
