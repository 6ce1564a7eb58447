"""The dress-up level's clothes: twelve items of each of the five kinds, drawn for the body
parts of DressUp_girl.csb and, assembled small, for the grid's icons.

Every drawing function takes a transform `tf`: (x, y) in the part's own picture (origin top
left) -> (x, y) on the canvas, and its scale k, so that the same shapes make the full
pictures (identity) and the icons (shrunk and placed on a card).
"""
import math

from assetgen.art import circle, ellipse, line, poly, rect, rrect, text

# Picture sizes of the body parts (width, height).
SHIRT = (120, 160)
SLEEVE = (44, 52)
PENT = (112, 64)
THIGH = (48, 124)
SHIN = (44, 120)
SHOE = (64, 36)
DUMBLE = (84, 36)
HOOP = (250, 76)


def T(ox=0.0, oy=0.0, k=1.0, flip_w=None):
    """A transform: scale by k, then move by (ox, oy); flip_w mirrors x within a width."""
    def tf(x, y):
        if flip_w is not None:
            x = flip_w - x
        return (round(ox + x * k, 2), round(oy + y * k, 2))
    tf.k = k
    return tf


def P(tf, pts):
    return [tf(x, y) for x, y in pts]


def R(tf, x, y, w, h, r, c, outline=None, ow=2):
    """A rounded rectangle through the transform (both corners, so a mirror keeps it whole)."""
    (x0, y0), (x1, y1) = tf(x, y), tf(x + w, y + h)
    return rrect(min(x0, x1), min(y0, y1), abs(x1 - x0), abs(y1 - y0), r * tf.k, c, outline, ow)


def _star(tf, cx, cy, r, c):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(P(tf, pts), c, "ink", 1)


def _heart(tf, cx, cy, size, c):
    pts = []
    for i in range(28):
        t = 2 * math.pi * i / 28
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * size / 34, cy - y * size / 34))
    return poly(P(tf, pts), c, "ink", 1)


# --- tops --------------------------------------------------------------------------------
# (kind, colour, trim, motif)   kind: tee (short sleeves), tank (no sleeves), crop
TOPS = [
    ("tee", "#ffffff", "#f59ac0", "heart"),
    ("tee", "#e8434f", "#ffffff", "star"),
    ("tank", "#3d8bfd", "#ffffff", "stripe"),
    ("tee", "#ffd23f", "#f7941d", "bolt"),
    ("crop", "#9b5de5", "#ffffff", "none"),
    ("tank", "#5cb85c", "#ffffff", "7"),
    ("tank", "#f59ac0", "#ffffff", "dots"),
    ("tee", "#f7941d", "#ffffff", "stripes"),
    ("tee", "#2ab7a9", "#ffffff", "GO"),
    ("tank", "#2b2233", "#e8b923", "star"),
    ("tee", "rainbow", "#ffffff", "none"),
    ("crop", "#23395d", "#e8434f", "1"),
    ("tee", "#f4f4f4", "#cfd6dd", "none"),  # 12: what she wears before any choice
]
RAINBOW = ("#e8434f", "#f7941d", "#ffd23f", "#5cb85c", "#3d8bfd", "#9b5de5")


def shirt_ops(i, tf):
    kind, c, trim, motif = TOPS[i]
    k = tf.k
    bottom = 112 if kind == "crop" else 158
    if kind == "tank":
        body = [(30, 4), (44, 4), (50, 22), (70, 22), (76, 4), (90, 4), (98, 40), (104, bottom), (16, bottom),
                (22, 40)]
    else:
        body = [(12, 14), (42, 4), (52, 16), (68, 16), (78, 4), (108, 14), (104, bottom), (16, bottom)]
    fill = c if c != "rainbow" else "#ffffff"
    ops = [poly(P(tf, body), fill, "ink", max(1, round(2 * k)))]
    if c == "rainbow":
        for j, col in enumerate(RAINBOW):
            y0 = 20 + j * 23
            ops.append(rect(*tf(18, y0), 84 * k, 23 * k, col))
        ops.append(poly(P(tf, body), "#00000000", "ink", max(1, round(2 * k))))
    neck = [(44, 4), (52, 16), (68, 16), (76, 4)] if kind != "tank" else [(44, 4), (50, 22), (70, 22), (76, 4)]
    ops.append(line(*tf(*neck[1]), *tf(*neck[2]), 3 * k, trim))
    ops.append(line(*tf(18, bottom - 5), *tf(102, bottom - 5), 5 * k, trim))
    if motif == "heart":
        ops.append(_heart(tf, 60, 70, 34, "#f59ac0"))
    elif motif == "star":
        ops.append(_star(tf, 60, 68, 20, "#ffd23f" if c != "#ffd23f" else "#e8434f"))
    elif motif == "stripe":
        ops.append(rect(*tf(22, 60), 80 * k, 12 * k, trim))
    elif motif == "stripes":
        for y in (44, 74, 104, 134):
            ops.append(rect(*tf(18, y), 84 * k, 10 * k, trim))
    elif motif == "dots":
        for (x, y) in ((40, 50), (70, 60), (50, 90), (84, 100), (34, 120), (64, 128), (84, 140)):
            ops.append(circle(*tf(x, y), 6 * k, trim))
    elif motif == "bolt":
        ops.append(poly(P(tf, [(66, 36), (44, 80), (60, 80), (50, 118), (78, 68), (62, 68), (74, 36)]), "#f7941d",
                        "ink", 1))
    elif motif in ("7", "1", "GO"):
        ops.append(text(*tf(60, 72), motif, max(1, round(5 * k)), trim, "ink"))
    return ops


def sleeve_ops(i, tf):
    kind, c, trim, _ = TOPS[i]
    if kind == "tank":
        return []
    k = tf.k
    fill = c if c != "rainbow" else RAINBOW[4]
    return [poly(P(tf, [(4, 8), (22, 2), (40, 8), (42, 44), (2, 44)]), fill, "ink", max(1, round(2 * k))),
            line(*tf(4, 42), *tf(40, 42), 4 * k, trim)]


# --- trousers -----------------------------------------------------------------------------
# (length, colour, accent, pattern)   length: long, capri, short
BOTTOMS = [
    ("long", "#2b2233", "#f59ac0", "stripe"),
    ("long", "#f59ac0", "#ffffff", "stars"),
    ("short", "#3d8bfd", "#ffffff", "stripe"),
    ("long", "#9b5de5", "#ffd23f", "none"),
    ("capri", "#2ab7a9", "#ffffff", "stripe"),
    ("short", "#e8434f", "#ffffff", "none"),
    ("long", "#9aa0a6", "#e8434f", "stripe"),
    ("capri", "#5cb85c", "#ffffff", "dots"),
    ("short", "#ffd23f", "#2b2233", "stripe"),
    ("long", "#23395d", "#ffffff", "dots"),
    ("long", "#f7941d", "#ffffff", "stripe"),
    ("short", "#c9a0f0", "#ffffff", "stars"),
    ("short", "#9aa0a6", "#cfd6dd", "none"),  # 12: her own grey shorts
]


def pent_ops(i, tf):
    length, c, accent, _ = BOTTOMS[i]
    k = tf.k
    return [poly(P(tf, [(4, 6), (108, 6), (110, 62), (60, 62), (56, 50), (52, 62), (2, 62)]), c, "ink",
                 max(1, round(2 * k))),
            rect(*tf(4, 4), 104 * k, 12 * k, accent, "ink", max(1, round(2 * k))),
            line(*tf(56, 18), *tf(56, 46), 2 * k, "ink")]


def _leg_piece(i, tf, w, h, cover, outer_x):
    """A trouser leg piece w x h covering the top `cover` (0..1) of the part; the side stripe
    runs along x = outer_x."""
    length, c, accent, pattern = BOTTOMS[i]
    k = tf.k
    if cover <= 0:
        return []
    bottom = h * cover
    ops = [rrect(*tf(2, 0), (w - 4) * k, bottom * k, 6 * k, c, "ink", max(1, round(2 * k)))]
    if pattern == "stripe":
        ops.append(rect(*tf(outer_x - 3, 0), 6 * k, (bottom - 2) * k, accent))
    elif pattern == "dots":
        for y in range(14, int(bottom) - 6, 26):
            ops += [circle(*tf(w * 0.35, y), 4 * k, accent), circle(*tf(w * 0.68, y + 13), 4 * k, accent)]
    elif pattern == "stars":
        for y in range(18, int(bottom) - 8, 36):
            ops.append(_star(tf, w / 2, y, 8, accent))
    if cover < 1:
        ops.append(line(*tf(4, bottom - 3), *tf(w - 4, bottom - 3), 4 * k, accent))
    return ops


def thigh_ops(i, tf, outer_right):
    length = BOTTOMS[i][0]
    cover = 0.55 if length == "short" else 1.0
    return _leg_piece(i, tf, *THIGH, cover, THIGH[0] - 8 if outer_right else 8)


def shin_ops(i, tf, outer_right):
    length = BOTTOMS[i][0]
    cover = {"long": 1.0, "capri": 0.55, "short": 0.0}[length]
    return _leg_piece(i, tf, *SHIN, cover, SHIN[0] - 8 if outer_right else 8)


# --- shoes -------------------------------------------------------------------------------
# (upper, sole, stripe, high-top?)
SHOES = [
    ("#ffffff", "#e8434f", "#e8434f", False),
    ("#e8434f", "#ffffff", "#ffffff", False),
    ("#3d8bfd", "#ffffff", "#ffd23f", False),
    ("#f59ac0", "#ffffff", "#9b5de5", True),
    ("#2b2233", "#ffffff", "#5cb85c", False),
    ("#ffd23f", "#2b2233", "#2b2233", False),
    ("#9b5de5", "#ffffff", "#f59ac0", True),
    ("#5cb85c", "#ffffff", "#ffffff", False),
    ("#f7941d", "#2b2233", "#ffffff", True),
    ("#2ab7a9", "#ffffff", "#23395d", False),
    ("#9aa0a6", "#e8434f", "#e8434f", True),
    ("#ffffff", "#3d8bfd", "#3d8bfd", False),
    ("#ffffff", "#dfe3e8", "#dfe3e8", False),  # 12: her white slippers
]


def shoe_ops(i, tf):
    """A sneaker seen from the front-side, toe to the left (x = 0)."""
    upper, sole, stripe, high = SHOES[i]
    k = tf.k
    top = 0 if high else 8
    body = [(4, 26), (8, 16), (24, 12), (36, top), (58, top), (60, 26)]
    return [poly(P(tf, body), upper, "ink", max(1, round(2 * k))),
            R(tf, 0, 24, 64, 11, 5, sole, "ink", max(1, round(2 * k))),
            line(*tf(26, 22), *tf(48, 10 if not high else 6), 4 * k, stripe),
            line(*tf(30, 14), *tf(38, 12), 2 * k, "ink"), line(*tf(28, 18), *tf(36, 16), 2 * k, "ink")]


# --- dumbbells ---------------------------------------------------------------------------
# (plate colour, plates on each side): each its own colour, and more plates look heavier.
DUMBLES = [
    ("#f59ac0", 1), ("#3d8bfd", 2), ("#5cb85c", 2), ("#9b5de5", 3), ("#e8434f", 3), ("#ffd23f", 2),
    ("#2ab7a9", 1), ("#f7941d", 3), ("#2b2233", 3), ("#9aa0a6", 2), ("#c9a0f0", 1), ("#23395d", 3),
]


def dumble_ops(i, tf):
    """A dumbbell lying across the picture: a steel bar with a dark grip in the middle and one
    to three coloured plates at each end, the biggest inside, each with a light rim."""
    c, plates = DUMBLES[i]
    k = tf.k
    ow = max(1, round(2 * k))
    ops = [line(*tf(4, 18), *tf(80, 18), 6 * k, "#6d7580"), line(*tf(4, 17), *tf(80, 17), 2 * k, "#dfe3e8"),
           rrect(*tf(32, 13), 20 * k, 10 * k, 4 * k, "#3a3045", "ink", ow)]
    ops += [line(*tf(36 + 4 * g, 14), *tf(36 + 4 * g, 22), 1, "#6d7580") for g in range(4)]
    for j in range(plates):
        r = 16 - 3 * j
        for x in (22 - 8 * j, 54 + 8 * j):
            ops += [rrect(*tf(x, 18 - r), 8 * k, 2 * r * k, 3 * k, c, "ink", ow),
                    line(*tf(x + 2, 20 - r), *tf(x + 2, 16 + r), max(1, k), "#ffffff88")]
    return ops


# --- hula hoops ---------------------------------------------------------------------------
HOOPS = [
    ("#e8434f", "#ffffff"), ("#3d8bfd", "#ffd23f"), ("#f59ac0", "#9b5de5"), ("#5cb85c", "#ffffff"),
    ("#ffd23f", "#e8434f"), ("#9b5de5", "#2ab7a9"), ("#f7941d", "#ffffff"), ("#2ab7a9", "#f59ac0"),
    ("rainbow", None), ("#2b2233", "#e8b923"), ("#ffffff", "#e8434f"), ("#c9a0f0", "#ffffff"),
]


def hoop_arc(i, tf, a0, a1, cx, cy, rx, ry, width=9):
    """Part of the hoop's ring from angle a0 to a1 (degrees, 0 = right, 90 = down), in
    coloured bands."""
    c, c2 = HOOPS[i]
    k = tf.k
    ops = []
    seg = 16
    for j in range(seg):
        t0 = math.radians(a0 + (a1 - a0) * j / seg)
        t1 = math.radians(a0 + (a1 - a0) * (j + 1) / seg)
        p0 = tf(cx + rx * math.cos(t0), cy + ry * math.sin(t0))
        p1 = tf(cx + rx * math.cos(t1), cy + ry * math.sin(t1))
        col = RAINBOW[j % 6] if c == "rainbow" else (c if j % 2 == 0 else c2)
        ops.append(line(*p0, *p1, (width + 3) * k, "ink"))
        ops.append(line(*p0, *p1, width * k, col))
    return ops


def hoop_back_ops(i, tf):
    w, h = HOOP
    return hoop_arc(i, tf, 180, 360, w / 2, h / 2, w / 2 - 8, h / 2 - 8)


def hoop_front_ops(i, tf):
    w, h = HOOP
    return hoop_arc(i, tf, 0, 180, w / 2, h / 2, w / 2 - 8, h / 2 - 8)


# --- icons ---------------------------------------------------------------------------------
ICON = 96
CARD = {0: "#ffe8f1", 1: "#e6f0ff", 2: "#eafbea", 3: "#f1e8ff", 4: "#fff6d6"}


def icon_ops(cat, i):
    s = ICON
    ops = [rrect(0, 0, s, s, 16, "ink"), rrect(3, 3, s - 6, s - 6, 13, CARD[cat]),
           rrect(8, 6, s - 16, 14, 7, "#ffffff88")]
    if cat == 0:  # the top with its sleeves
        k = 0.55
        ops += sleeve_ops(i, T(8, 12, k))
        ops += sleeve_ops(i, T(64, 12, k, flip_w=SLEEVE[0]))
        ops += shirt_ops(i, T(15, 8, k))
    elif cat == 1:  # the trousers: hips and both legs
        k = 0.34
        ops += pent_ops(i, T(29, 6, k))
        for x, right in ((31, False), (50, True)):
            ops += thigh_ops(i, T(x, 26, k), right)
            ops += shin_ops(i, T(x + 1, 26 + THIGH[1] * k, k), right)
    elif cat == 2:  # a pair of shoes
        ops += shoe_ops(i, T(6, 30, 0.72))
        ops += shoe_ops(i, T(44, 50, 0.72, flip_w=SHOE[0]))
    elif cat == 3:
        ops += dumble_ops(i, T(4, 30, 1.05))  # its plates fill the card's width
    else:  # the whole hoop, tilted towards the player
        k = 0.34
        ops += hoop_arc(i, T(6, 16, k), 0, 360, HOOP[0] / 2, HOOP[1] * 1.45, HOOP[0] / 2 - 10, HOOP[1] * 1.1, 18)
    return ops
