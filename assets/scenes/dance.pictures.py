# Pictures of the stage dance level (level 9): the stage with its curtains and the lights
# screen ("backLed/0..3.png", shown frame by frame), the five kinds of stage decoration the
# player chooses ("stage/item_C/K.png", each with its thumbnail "stage/item_C/small/K.png";
# C = 0 backdrop, 1 floor, 2 lights on top, 3 a prop beside the dancer, 4 the pair of
# speakers), the pictures of the three dance moves ("stage/d_0..2.png"), the two panels
# (decoration tabs and grid, dance moves, slots, particle switch, finish, start and replay)
# and the result popup.
import math

from assetgen.art import *
from _day_art import ring


def _star(cx, cy, r, c, outline=None, ow=2):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return poly(pts, c, outline, ow)


def _heart(cx, cy, size, c, outline=None):
    pts = []
    for i in range(32):
        t = 2 * math.pi * i / 32
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((round(cx + x * size / 34, 2), round(cy - y * size / 34, 2)))
    return poly(pts, c, outline, 2)


def _note(x, y, s, c):
    return [ellipse(x, y, 5 * s, 4 * s, c), line(x + 4 * s, y, x + 4 * s, y - 16 * s, max(1, 2 * s), c),
            line(x + 4 * s, y - 16 * s, x + 10 * s, y - 12 * s, max(1, 2 * s), c)]


# --- decoration designs: each draws into the box (x, y, w, h) ----------------------------
def _backdrop(k, x, y, w, h):
    bgs = ["#23395d", "#f59ac0", "#9b5de5", "#2ab7a9", "#f7941d", "#3a9d5d"]
    ops = [rrect(x, y, w, h, min(w, h) * 0.06, bgs[k], "ink", max(2, int(w / 120)))]
    s = w / 620
    if k == 0:
        for i in range(14):
            ops.append(_star(x + w * ((i * 37) % 100) / 100, y + h * ((i * 53 + 20) % 90 + 5) / 100, 16 * s + 2, "yellow"))
    elif k == 1:
        for i in range(12):
            ops.append(_heart(x + w * (0.08 + 0.165 * (i % 6)), y + h * (0.28 + 0.45 * (i // 6)), 46 * s + 4, "#ff3d7f"))
    elif k == 2:
        for i in range(8):
            ops.append(rect(x + w * i / 8, y + 3, w / 16, h - 6, "#ffd23f"))
    elif k == 3:
        for i in range(24):
            ops.append(circle(x + w * (0.07 + 0.172 * (i % 6)), y + h * (0.15 + 0.24 * (i // 6)), 18 * s + 2, "white"))
    elif k == 4:
        cx, cy = x + w / 2, y + h
        for i in range(12):
            a0, a1 = math.pi * i / 12, math.pi * (i + 0.5) / 12
            ops.append(poly([(cx, cy - 2), (cx - math.cos(a0) * w * 0.47, cy - math.sin(a0) * h * 0.95),
                             (cx - math.cos(a1) * w * 0.47, cy - math.sin(a1) * h * 0.95)], "#ffd23f"))
    else:
        for i in range(10):
            ops += _note(x + w * (0.06 + 0.19 * (i % 5)), y + h * (0.4 + 0.4 * (i // 5)), 3 * s + 0.6, "white")
    return ops


def _floor(k, x, y, w, h):
    ops = []
    if k == 0:  # wooden planks
        ops.append(rect(x, y, w, h, "wood", "ink", 2))
        for i in range(1, 5):
            ops.append(line(x, y + h * i / 5, x + w, y + h * i / 5, max(1, h / 60), "#8d5a3b"))
    elif k == 1:  # red carpet with gold border
        ops += [rect(x, y, w, h, "#c62828", "ink", 2), rect(x + w * 0.03, y + h * 0.12, w * 0.94, h * 0.76, "#e53935"),
                line(x + w * 0.03, y + h * 0.12, x + w * 0.97, y + h * 0.12, max(1, h / 30), "#ffd23f"),
                line(x + w * 0.03, y + h * 0.88, x + w * 0.97, y + h * 0.88, max(1, h / 30), "#ffd23f")]
    elif k == 2:  # black and white dance floor
        ops.append(rect(x, y, w, h, "white", "ink", 2))
        n = 12
        for i in range(n):
            for j in range(3):
                if (i + j) % 2 == 0:
                    ops.append(rect(x + w * i / n, y + h * j / 3, w / n, h / 3, "#2b2233"))
    elif k == 3:  # glowing disco tiles
        cols = ["#ff5fa2", "#3d8bfd", "#ffd23f", "#5cb85c", "#9b5de5"]
        n = 10
        for i in range(n):
            for j in range(2):
                ops.append(rect(x + w * i / n, y + h * j / 2, w / n, h / 2, cols[(i + 2 * j) % 5], "ink", 1))
    elif k == 4:  # star floor
        ops.append(rect(x, y, w, h, "#23395d", "ink", 2))
        for i in range(9):
            ops.append(_star(x + w * (0.06 + 0.11 * i), y + h * (0.3 + 0.4 * (i % 2)), h * 0.18, "#ffd23f"))
    else:  # ice blue with shine
        ops += [rect(x, y, w, h, "#bfe6ff", "ink", 2)]
        for i in range(6):
            ops.append(line(x + w * (0.1 + 0.15 * i), y + h * 0.8, x + w * (0.16 + 0.15 * i), y + h * 0.2,
                            max(1, h / 25), "white"))
    return ops


def _lights(k, x, y, w, h):
    ops = [line(x, y + h * 0.15, x + w, y + h * 0.15, max(1, h / 25), "ink")]
    cols = [["#ff5fa2", "#ffd23f", "#3d8bfd", "#5cb85c"], ["#ffd23f"], ["white", "#bfe6ff"], ["#ff3d7f"],
            ["#9b5de5", "#2ab7a9"], ["#f7941d", "yellow"]][k]
    n = 10
    for i in range(n):
        cx = x + w * (i + 0.5) / n
        c = cols[i % len(cols)]
        if k in (0, 2):  # round bulbs
            ops += [rect(cx - w / 120, y + h * 0.15, w / 60, h * 0.15, "grey"), circle(cx, y + h * 0.5, h * 0.22, c, "ink", 1)]
        elif k == 1:  # stars
            ops.append(_star(cx, y + h * 0.5, h * 0.32, c, "ink", 1))
        elif k == 3:  # hearts
            ops.append(_heart(cx, y + h * 0.5, h * 0.6, c, "ink"))
        elif k == 4:  # bunting flags
            ops.append(poly([(cx - w / n * 0.45, y + h * 0.15), (cx + w / n * 0.45, y + h * 0.15), (cx, y + h * 0.9)], c,
                            "ink", 1))
        else:  # spotlights with beams
            ops += [poly([(cx - w / n * 0.15, y + h * 0.3), (cx + w / n * 0.15, y + h * 0.3), (cx + w / n * 0.4, y + h),
                          (cx - w / n * 0.4, y + h)], "#fff7a855"),
                    rrect(cx - w / n * 0.2, y + h * 0.1, w / n * 0.4, h * 0.28, 3, c, "ink", 1)]
    return ops


def _prop(k, x, y, w, h):
    cx = x + w / 2
    if k == 0:  # balloons
        ops = []
        for i, (dx, dy, c) in enumerate(((-0.25, 0.22, "red"), (0.22, 0.18, "#3d8bfd"), (0, 0.34, "#ffd23f"))):
            bx, by = cx + dx * w, y + dy * h
            ops += [line(bx, by + h * 0.12, cx, y + h * 0.98, max(1, w / 80), "grey"),
                    ellipse(bx, by, w * 0.2, h * 0.13, c, "ink", 2)]
        return ops
    if k == 1:  # flowers in a vase
        ops = [poly([(cx - w * 0.2, y + h * 0.6), (cx + w * 0.2, y + h * 0.6), (cx + w * 0.14, y + h), (cx - w * 0.14, y + h)],
                    "#3d8bfd", "ink", 2)]
        for dx, dy, c in ((-0.25, 0.25, "#ff5fa2"), (0.25, 0.25, "#ffd23f"), (0, 0.12, "red")):
            ops += [line(cx, y + h * 0.6, cx + dx * w, y + dy * h, max(1, w / 40), "green"),
                    circle(cx + dx * w, y + dy * h, w * 0.14, c, "ink", 2), circle(cx + dx * w, y + dy * h, w * 0.05, "yellow")]
        return ops
    if k == 2:  # trophy
        return [rect(cx - w * 0.3, y + h * 0.85, w * 0.6, h * 0.14, "#8d5a3b", "ink", 2),
                rect(cx - w * 0.06, y + h * 0.6, w * 0.12, h * 0.26, "#ffd23f", "ink", 2),
                poly([(cx - w * 0.36, y + h * 0.12), (cx + w * 0.36, y + h * 0.12), (cx + w * 0.2, y + h * 0.6),
                      (cx - w * 0.2, y + h * 0.6)], "#ffd23f", "ink", 2),
                _star(cx, y + h * 0.32, w * 0.13, "white")]
    if k == 3:  # gift boxes
        return [rect(cx - w * 0.42, y + h * 0.55, w * 0.5, h * 0.44, "#ff5fa2", "ink", 2),
                rect(cx - w * 0.2, y + h * 0.55, w * 0.06, h * 0.44, "#ffd23f"),
                rect(cx + w * 0.02, y + h * 0.32, w * 0.4, h * 0.67, "#3d8bfd", "ink", 2),
                rect(cx + w * 0.19, y + h * 0.32, w * 0.06, h * 0.67, "white"),
                ellipse(cx + w * 0.16, y + h * 0.3, w * 0.1, h * 0.04, "white", "ink", 1)]
    if k == 4:  # a big star lamp on a stand
        return [line(cx, y + h * 0.45, cx, y + h * 0.97, max(1, w / 25), "grey"),
                rect(cx - w * 0.25, y + h * 0.93, w * 0.5, h * 0.06, "ink"), _star(cx, y + h * 0.28, w * 0.42, "#ffd23f", "ink", 2)]
    return [line(cx, y + h * 0.3, cx, y + h * 0.97, max(1, w / 25), "ink"),  # microphone stand
            rect(cx - w * 0.3, y + h * 0.94, w * 0.6, h * 0.05, "ink"),
            rrect(cx - w * 0.1, y + h * 0.1, w * 0.2, h * 0.24, w * 0.1, "#c0c0c0", "ink", 2),
            line(cx - w * 0.1, y + h * 0.18, cx + w * 0.1, y + h * 0.18, max(1, w / 60), "ink")]


def _speaker(k, x, y, w, h):
    body = ["#2b2233", "#ff5fa2", "#3d8bfd", "#ffd23f", "white", "#9b5de5"][k]
    cone = "#9aa0a6" if k != 0 else "#555b61"
    cx = x + w / 2
    return [rrect(x, y, w, h, min(w, h) * 0.1, body, "ink", 2),
            circle(cx, y + h * 0.28, w * 0.22, cone, "ink", 2), circle(cx, y + h * 0.28, w * 0.08, "ink"),
            circle(cx, y + h * 0.68, w * 0.34, cone, "ink", 2), circle(cx, y + h * 0.68, w * 0.12, "ink")]


DESIGNS = [(_backdrop, 620, 330), (_floor, 720, 130), (_lights, 720, 90), (_prop, 130, 200), (_speaker, 110, 170)]
THUMB = 80


def _thumb(c, k):
    draw, w, h = DESIGNS[c]
    # Wide kinds (floor, lights) are shown less flat than they are, so their pattern reads.
    s = 62 / max(w, h)
    tw, th = w * s, max(h * s, min(w * s, 36))
    return pic(THUMB, THUMB, rrect(0, 0, THUMB, THUMB, 14, "ink"), rrect(3, 3, THUMB - 6, THUMB - 6, 11, "#fff4dc"),
               *draw(k, (THUMB - tw) / 2, (THUMB - th) / 2, tw, th))


# --- the dance moves: the heroine's pose in each --------------------------------------------
def _limb(x0, y0, length, degrees, width, c):
    a = math.radians(degrees)
    x1, y1 = x0 + length * math.sin(a), y0 + length * math.cos(a)
    return (x1, y1), [line(x0, y0, x1, y1, width + 3, "ink"), line(x0, y0, x1, y1, width, c)]


def _arc(cx, cy, r, a0, a1, width, c, steps=8):
    angles = [math.radians(a0 + (a1 - a0) * k / steps) for k in range(steps + 1)]
    pts = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in angles]
    return [line(round(p[0], 2), round(p[1], 2), round(q[0], 2), round(q[1], 2), width, c) for p, q in zip(pts, pts[1:])]


def _figure(cx, arms, legs, lift, skin="skin", dress="#ff5fa2", hair="hair", outline="ink", shoes="white"):
    """The dancer, about 60 points tall: arms and legs as angles from straight down (negative:
    towards -x, so (-150, 150) raises both arms outwards); returns the operations and the
    ends of the feet and the hands."""
    sy, hy = 32 - lift, 50 - lift
    ops, ends, hands = [], [], []
    for dx, ang in zip((-4, 4), legs):
        end, l = _limb(cx + dx, hy, 21, ang, 6, skin)
        ops += l
        ends.append(end)
        ops.append(circle(end[0], end[1], 4, shoes, outline, 2))
    ops += [poly([(cx - 9, sy - 3), (cx + 9, sy - 3), (cx + 14, hy + 5), (cx - 14, hy + 5)], dress, outline, 2),
            rect(cx - 8, sy + 6, 16, 3, "#ffd0e4" if dress == "#ff5fa2" else dress)]
    for dx, ang in zip((-8, 8), arms):
        end, l = _limb(cx + dx, sy + 1, 19, ang, 5, skin)
        ops += l + [circle(end[0], end[1], 3.5, skin, outline, 1)]
        ends.append(end)
    ops += [circle(cx, sy - 12, 10, skin, outline, 2), ellipse(cx, sy - 19, 11, 5, hair),
            ellipse(cx + 11, sy - 16, 4, 9, hair)]
    if skin == "skin":
        ops += [circle(cx - 4, sy - 12, 1.5, "ink"), circle(cx + 4, sy - 12, 1.5, "ink"),
                line(cx - 3, sy - 7, cx + 3, sy - 7, 2, "#c2185b")]
    return ops, ends


def _pose(arms, legs, lift, card, marks):
    """A move's card: its own background colour, the dancer in the pose, and motion marks."""
    ops = [rrect(0, 0, 80, 80, 16, "ink"), rrect(3, 3, 74, 74, 13, card), rrect(8, 6, 64, 14, 7, "#ffffff77")]
    fig, ends = _figure(40, arms, legs, lift)
    return ops + marks(ends) + fig


def _wave_marks(ends):
    (lx, ly), (rx, ry) = ends[2], ends[3]
    return _arc(lx, ly, 8, 140, 220, 2, "ink", 4) + _arc(lx, ly, 12, 145, 215, 2, "ink", 4) + \
        _arc(rx, ry, 8, -40, 40, 2, "ink", 4) + _arc(rx, ry, 12, -35, 35, 2, "ink", 4)


def _jump_marks(ends):
    ops = [ellipse(40, 73, 14, 3, "#2b223366")]
    for x in (31, 40, 49):
        ops.append(line(x, 62, x, 67, 2, "ink"))
    return ops + [_star(11, 48, 5, "#ffd23f", "ink", 1), _star(69, 48, 5, "#ffd23f", "ink", 1)]


def _kick_marks(ends):
    return _arc(44, 50, 24, 30, 75, 3, "ink", 6) + _arc(44, 50, 30, 25, 62, 2, "ink", 6)


MOVES = [
    _pose((-150, 150), (-8, 8), 0, "#fff3b0", _wave_marks),       # 0: arms up, waving
    _pose((-105, 105), (-40, 40), 6, "#d6ecff", _jump_marks),     # 1: the star jump
    _pose((-60, 140), (-5, 80), 0, "#dff5d8", _kick_marks),       # 2: the kick
]


def _slot():
    """An empty routine slot: a light well with a dashed rim, a pale dancer's outline and a
    plus badge, "a move goes here". A chosen move's card covers all but the rim."""
    ops = [rrect(0, 0, 104, 104, 20, "ink"), rrect(4, 4, 96, 96, 16, "#efe5fb")]
    x0, y0, x1, y1, r = 12, 12, 92, 92, 12
    pts = []
    for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        angles = [math.radians(a0 + 15 * k) for k in range(7)]
        pts += [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in angles]
    pts.append(pts[0])
    dash = True
    for p, q in zip(pts, pts[1:]):
        n = max(1, int(math.hypot(q[0] - p[0], q[1] - p[1]) // 7))
        for k in range(n):
            if dash:
                ops.append(line(round(p[0] + (q[0] - p[0]) * k / n, 2), round(p[1] + (q[1] - p[1]) * k / n, 2),
                                round(p[0] + (q[0] - p[0]) * (k + 1) / n, 2), round(p[1] + (q[1] - p[1]) * (k + 1) / n, 2),
                                4, "#9b5de5"))
            dash = not dash
    fig, _ = _figure(0, (-140, 140), (-25, 25), 0, skin="#d9c6f0", dress="#d9c6f0", hair="#d9c6f0", outline="#b79ce0",
                     shoes="#d9c6f0")
    ops += _shift(fig, 46, 14)
    ops += [circle(76, 76, 12, "#9b5de5", "ink", 2), line(70, 76, 82, 76, 4, "white"), line(76, 70, 76, 82, 4, "white")]
    return pic(104, 104, *ops)


def _shift(ops, dx, dy):
    """The operations moved by (dx, dy) (lines, ellipses, rectangles and polygons only)."""
    out = []
    for op in ops:
        if op[0] == "line":
            out.append(("line", op[1] + dx, op[2] + dy, op[3] + dx, op[4] + dy, *op[5:]))
        elif op[0] == "ellipse":
            out.append(("ellipse", op[1] + dx, op[2] + dy, *op[3:]))
        elif op[0] == "rect":
            out.append(("rect", op[1] + dx, op[2] + dy, *op[3:]))
        elif op[0] == "poly":
            out.append(("poly", tuple((x + dx, y + dy) for x, y in op[1]), *op[2:]))
        else:
            raise ValueError(f"cannot shift {op[0]!r}")
    return out


def _led(frame):
    cols = ["#ff5fa2", "#3d8bfd", "#ffd23f", "#5cb85c", "#9b5de5", "#2ab7a9"]
    ops = [rrect(0, 0, 300, 160, 12, "#1a1423", "ink", 4)]
    for i in range(14):
        for j in range(7):
            lit = (i + j + frame) % 4 == 0 or (i - j + 2 * frame) % 6 == 0
            c = cols[(i // 2 + frame) % 6] if lit else "#3a3045"
            ops.append(circle(18 + 20 * i, 18 + 20.5 * j, 7, c))
    return pic(300, 160, *ops)


def _tab(icon):
    return pic(84, 84, rrect(0, 0, 84, 84, 18, "ink"), rrect(3, 3, 78, 78, 15, "#ffe0f0"),
               rrect(8, 6, 68, 20, 10, "#ffffff88"), *icon)


TICK_GREEN, START_MAGENTA, READY_GOLD = "#22b35e", "#e0218a", "#ffb300"


def _panel_btn(c, *icon):
    return pic(84, 84, rrect(0, 0, 84, 84, 18, "ink"), rrect(3, 3, 78, 78, 15, c), rrect(8, 6, 68, 20, 10, "#ffffff66"),
               *icon)


PICTURES = {
    # The stage: deep red curtains at the sides and on top, a dark back wall, the stage's
    # front edge at the bottom.
    "stage/bg.png": pic(960, 640,
                        gradient(0, 0, 960, 640, "#2e1d4a", "#4b2f6b"),
                        rect(0, 540, 960, 100, "#3a2552"),
                        *[poly([(x, 0), (x + 70, 0), (x + 40, 640), (x - 10, 640)], "#b71c3c" if x % 140 == 0 else "#d32f4f")
                          for x in range(-20, 130, 70)],
                        *[poly([(x, 0), (x + 70, 0), (x + 80, 640), (x + 30, 640)], "#b71c3c" if x % 140 == 0 else "#d32f4f")
                          for x in range(730, 900, 70)],
                        rect(0, 0, 960, 60, "#b71c3c"),
                        *[ellipse(60 + 120 * i, 60, 62, 22, "#d32f4f", "ink", 2) for i in range(8)],
                        rect(0, 560, 960, 80, "#6b3e26"), rect(0, 556, 960, 8, "#ffd23f")),
    # Panels.
    "stageBtn/panel.png": pic(110, 470, rrect(0, 0, 110, 470, 28, "#ff5fa2", "ink", 4), rrect(8, 8, 94, 454, 22, "#ffd0e4")),
    "stageBtn/inner.png": pic(96, 96, rrect(0, 0, 96, 96, 22, "#ffd23f"), rrect(6, 6, 84, 84, 18, "#fff7a8")),
    "stageBtn/tick.png": pic(40, 40, circle(20, 20, 19, "#5cb85c", "ink", 2), line(10, 21, 17, 29, 5, "white"),
                             line(17, 29, 30, 11, 5, "white")),
    "stageBtn/grid.png": pic(456, 98, rrect(0, 0, 456, 98, 20, "ink"), rrect(3, 3, 450, 92, 17, "#ffd0e4")),
    # The confirm button: a round green button with a big white tick, narrow enough to sit
    # whole at the left edge of the screen.
    "stageBtn/tickBtn.png": pic(96, 86, ellipse(48, 43, 47, 42, "ink"), ellipse(48, 43, 43, 38, "#ffd23f"),
                                ellipse(48, 43, 36, 31, TICK_GREEN), ellipse(48, 26, 24, 9, "#ffffff55"),
                                line(27, 45, 42, 60, 11, "ink"), line(42, 60, 70, 28, 11, "ink"),
                                line(28, 45, 42, 59, 7, "white"), line(42, 59, 69, 29, 7, "white")),
    "stageBtn/tab0.png": _tab([rect(14, 20, 56, 44, "#9b5de5", "ink", 2), _star(30, 36, 7, "yellow"), _star(54, 48, 7, "yellow")]),
    "stageBtn/tab1.png": _tab([poly([(10, 64), (74, 64), (64, 44), (20, 44)], "wood", "ink", 2),
                               line(16, 54, 68, 54, 2, "#8d5a3b")]),
    "stageBtn/tab2.png": _tab([line(8, 26, 76, 26, 2, "ink"), circle(22, 40, 8, "#ff5fa2", "ink", 1),
                               circle(42, 40, 8, "#ffd23f", "ink", 1), circle(62, 40, 8, "#3d8bfd", "ink", 1)]),
    "stageBtn/tab3.png": _tab([ellipse(34, 36, 13, 16, "red", "ink", 2), ellipse(52, 32, 12, 15, "#3d8bfd", "ink", 2),
                               line(34, 52, 42, 72, 2, "grey"), line(52, 47, 42, 72, 2, "grey")]),
    "stageBtn/tab4.png": _tab([rrect(26, 18, 32, 54, 5, "#2b2233", "ink", 2), circle(42, 30, 7, "grey"),
                               circle(42, 54, 11, "grey"), circle(42, 54, 4, "ink")]),
    "danceBtn/flash.png": pic(96, 96, rrect(0, 0, 96, 96, 22, "#ffffffcc")),
    "danceBtn/slot.png": _slot(),
    "danceBtn/cross.png": pic(30, 30, circle(15, 15, 14, "red", "ink", 2), line(9, 9, 21, 21, 4, "white"),
                              line(21, 9, 9, 21, 4, "white")),
    "danceBtn/particles.png": _panel_btn("#9b5de5", *[_star(20 + 22 * (i % 3), 36 + 18 * (i // 3), 8, "#ffd23f") for i in range(6)],
                                         text(42, 72, "FX", 1, "white")),
    "danceBtn/finish.png": _panel_btn("#ffd23f", line(24, 16, 24, 72, 4, "ink"),
                                      *[rect(26 + 10 * (i % 4), 16 + 10 * (i // 4), 10, 10, "ink" if (i + i // 4) % 2 else "white")
                                        for i in range(12)]),
    # The start of the show: a magenta button, not the green of the level's next button,
    # with a singer's microphone between music notes and stars.
    # The finish flag ready: a gold rim round the button and three stars at its corners.
    "danceBtn/ready.png": pic(104, 104, *ring(52, 52, 48, 8, READY_GOLD), *ring(52, 52, 44, 2, "#fff7a8"),
                              _star(14, 14, 12, READY_GOLD, "ink", 2), _star(90, 14, 12, READY_GOLD, "ink", 2),
                              _star(90, 90, 12, READY_GOLD, "ink", 2)),
    "danceBtn/start.png": pic(120, 90, rrect(0, 0, 120, 90, 26, "ink"), rrect(4, 4, 112, 82, 22, START_MAGENTA),
                              rrect(10, 8, 100, 22, 11, "#ffffff44"),
                              circle(60, 30, 15, "#dfe3e8", "ink", 3), *[line(49, 24 + 6 * i, 71, 24 + 6 * i, 1, "#8fa3ad") for i in range(3)],
                              rect(54, 44, 12, 28, "#3a3045", "ink", 2), rect(48, 72, 24, 6, "#3a3045", "ink", 2),
                              *_note(20, 62, 1.4, "white"), *_note(92, 56, 1.4, "white"), _star(24, 22, 9, "#ffd23f", "ink", 1),
                              _star(98, 20, 8, "#ffd23f", "ink", 1)),
    "danceBtn/replay.png": pic(120, 90, rrect(0, 0, 120, 90, 26, "ink"), rrect(4, 4, 112, 82, 22, "#3d8bfd"),
                               rect(40, 28, 14, 34, "white", "ink", 2), rect(66, 28, 14, 34, "white", "ink", 2)),
    "danceBtn/panel.png": pic(480, 120, rrect(0, 0, 480, 120, 28, "#9b5de5", "ink", 4), rrect(8, 8, 464, 104, 22, "#d9c2f5")),
    # The result popup.
    "resultPopUp/card.png": pic(420, 300, rrect(0, 0, 420, 300, 40, "ink"), rrect(5, 5, 410, 290, 36, "#fff4dc"),
                                rrect(20, 20, 380, 70, 30, "#ff5fa2", "ink", 3), text(210, 55, "GREAT SHOW!", 4, "white", "ink"),
                                _star(110, 170, 42, "#ffd23f", "ink", 3), _star(210, 150, 54, "#ffd23f", "ink", 3),
                                _star(310, 170, 42, "#ffd23f", "ink", 3), text(210, 256, "YOU ARE A STAR", 3, "#9b5de5")),
}

for f in range(4):
    PICTURES[f"backLed/{f}.png"] = _led(f)
for c, (draw, w, h) in enumerate(DESIGNS):
    for k in range(6):
        PICTURES[f"stage/item_{c}/{k}.png"] = pic(w, h, *draw(k, 0, 0, w, h))
        PICTURES[f"stage/item_{c}/small/{k}.png"] = _thumb(c, k)
for c, ops in enumerate(MOVES):
    PICTURES[f"stage/d_{c}.png"] = pic(80, 80, *ops)
    PICTURES[f"danceBtn/move{c}.png"] = pic(84, 84, rrect(0, 0, 84, 84, 18, "#ff5fa2"), *[op for op in ops])
