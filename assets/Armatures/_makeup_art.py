"""The make-up level's face: its geometry and the twelve items of each of the five kinds.

Everything is measured on the head picture (HEAD_W x HEAD_H, origin top left). The five
targets of MakeUp_girl.csb (lips, lens, eyeBrow, faceShade, eye_shine) are pictures of a
fixed size each, centred on a fixed point of the head; every item of a kind is drawn on the
same canvas so that a new picture lands exactly where the old one was.
"""
import math

from assetgen.art import circle, ellipse, line, poly, rect, rrect, text

HEAD_W, HEAD_H = 260, 300
EYES = ((88, 165), (172, 165))  # centres of the eyes (screen left, screen right)
EYE_RX, EYE_RY = 24, 16
IRIS_R = 12
MOUTH = (130, 242)

# name: (picture size, centre on the head)
TARGETS = {
    "lips": ((80, 44), MOUTH),
    "lens": ((124, 34), (130, 165)),
    "eyeBrow": ((184, 40), (130, 128)),
    "faceShade": ((184, 44), (130, 148)),
    "eye_shine": ((250, 84), (130, 180)),
}


def local(target, x, y):
    """Head-picture point (x, y) in the target picture's own pixels."""
    (w, h), (cx, cy) = TARGETS[target]
    return (x - cx + w / 2, y - cy + h / 2)


def _arc_pts(cx, cy, rx, ry, a0, a1, steps=16):
    return [(round(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)), 2),
             round(cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps)), 2)) for i in range(steps + 1)]


def star(cx, cy, r, c, outline=None, points=5, inner=0.45, turn=0.0):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = -math.pi / 2 + turn + i * math.pi / points
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return poly(pts, c, outline, 1)


def heart(cx, cy, size, c, outline=None):
    pts = []
    for i in range(32):
        t = 2 * math.pi * i / 32
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((round(cx + x * size / 34, 2), round(cy - y * size / 34, 2)))
    return poly(pts, c, outline, 1)


def diamond(cx, cy, r, c, outline=None):
    return poly([(cx, cy - r), (cx + r * 0.7, cy), (cx, cy + r), (cx - r * 0.7, cy)], c, outline, 1)


# --- lips ---------------------------------------------------------------------------------
# (colour, darker edge, gloss?)
LIPS = [
    ("#e0202e", "#8e0f1a", False),   # 0 classic red
    ("#ff6fa8", "#c2336f", True),    # 1 bubble-gum pink, glossy
    ("#ff7f5a", "#c24a2c", False),   # 2 coral
    ("#a3195b", "#5e0b33", False),   # 3 berry
    ("#9b4dd6", "#5b2689", True),    # 4 purple, glossy
    ("#d99079", "#9e5e4c", False),   # 5 nude
    ("#ff9a1f", "#c2650a", True),    # 6 orange, glossy
    ("#7d0f24", "#430611", False),   # 7 dark cherry
    ("#ffb38a", "#d27c52", True),    # 8 peach, glossy
    ("#ff2fa0", "#b0096a", False),   # 9 hot pink
    ("#f48fb1", "#c25b80", True),    # 10 soft rose, glossy
    ("#e0a526", "#9a6a0c", True),    # 11 gold glitter
]


def lips_ops(i, ox=0.0, oy=0.0, k=1.0):
    """The lips of item i, centred on (ox + 40k, oy + 22k) of a picture (k scales them)."""
    c, edge, gloss = LIPS[i]

    def p(x, y):
        return (round(ox + x * k, 2), round(oy + y * k, 2))
    upper = [p(6, 22), p(16, 12), p(28, 8), p(40, 13), p(52, 8), p(64, 12), p(74, 22), p(40, 24)]
    lower = [p(6, 22), p(40, 24), p(74, 22), p(64, 32), p(52, 37), p(40, 38), p(28, 37), p(16, 32)]
    ops = [poly(upper, c, edge, max(1, round(2 * k))), poly(lower, c, edge, max(1, round(2 * k))),
           line(*p(10, 22), *p(70, 22), max(1, round(2 * k)), edge)]
    if gloss:
        ops += [ellipse(*p(46, 30), 9 * k, 3 * k, "#ffffffaa"), ellipse(*p(30, 15), 5 * k, 2 * k, "#ffffff88")]
    if i == 11:  # glitter flecks
        for (x, y) in ((20, 28), (34, 32), (50, 30), (60, 16), (26, 16), (44, 19)):
            ops.append(circle(*p(x, y), 1.6 * k, "#fff6c2"))
    return ops


# --- lenses --------------------------------------------------------------------------------
# (iris colour, ring colour, pupil style)
LENSES = [
    ("#3d8bfd", "#1c4fa8", "dot"),     # 0 sky blue
    ("#35b24a", "#1b6d28", "dot"),     # 1 green
    ("#9b5de5", "#5a2a99", "dot"),     # 2 violet
    ("#8f9aa6", "#4d5763", "dot"),     # 3 grey
    ("#b07a2a", "#6b4512", "dot"),     # 4 hazel
    ("#20d0c8", "#0d7c77", "dot"),     # 5 aqua
    ("#ff7ab8", "#b23b76", "heart"),   # 6 pink hearts
    ("#ffc21a", "#b07c00", "star"),    # 7 gold stars
    ("#e8434f", "#8e1820", "dot"),     # 8 ruby
    ("#23395d", "#0e1b30", "dot"),     # 9 dark navy
    ("#7be07b", "#2f8f5a", "star"),    # 10 mint stars
    ("rainbow", "#5a2a99", "dot"),     # 11 rainbow
]


def iris_ops(i, cx, cy, r):
    c, ring, pupil = LENSES[i]
    ops = [circle(cx, cy, r, ring)]
    if c == "rainbow":
        for k, col in enumerate(("#e8434f", "#f7941d", "#ffd23f", "#5cb85c", "#3d8bfd", "#9b5de5")):
            a0 = k * 60
            pts = [(cx, cy)] + _arc_pts(cx, cy, r - 2, r - 2, a0, a0 + 60, 6)
            ops.append(poly(pts, col))
    else:
        ops.append(circle(cx, cy, r - 2, c))
        ops.append(circle(cx, cy + r * 0.25, r * 0.55, ring + "66" if len(ring) == 7 else ring))
    if pupil == "dot":
        ops.append(circle(cx, cy, r * 0.42, "#1a1320"))
    elif pupil == "heart":
        ops.append(heart(cx, cy, r * 1.05, "#6b0f3a"))
    else:
        ops.append(star(cx, cy, r * 0.62, "#5a3a00" if c != "#7be07b" else "#14532d"))
    ops += [circle(cx - r * 0.35, cy - r * 0.38, r * 0.22, "white"), circle(cx + r * 0.3, cy + r * 0.3, r * 0.1, "white")]
    return ops


def lens_ops(i):
    ops = []
    for ex, ey in EYES:
        ops += iris_ops(i, *local("lens", ex, ey), IRIS_R + 1)
    return ops


# --- eyebrows ------------------------------------------------------------------------------
# (colour, shape, thickness)
BROWS = [
    ("#4a2c1a", "arch", 7),     # 0 dark brown arch
    ("#1e1a1c", "arch", 8),     # 1 black arch
    ("#8d5a3b", "soft", 6),     # 2 brown soft
    ("#d9a441", "soft", 6),     # 3 blonde
    ("#a8452a", "arch", 7),     # 4 auburn
    ("#1e1a1c", "straight", 10),  # 5 bold straight black
    ("#6b3e26", "thin", 4),     # 6 thin high arch
    ("#f06aa8", "arch", 7),     # 7 fun pink
    ("#3d8bfd", "soft", 7),     # 8 fun blue
    ("#9b5de5", "straight", 8),  # 9 fun purple
    ("#4a2c1a", "angled", 8),   # 10 angled dark brown
    ("#c0c6cc", "soft", 7),     # 11 silver
]


def brow_points(shape, flip):
    """Centre line of one brow (screen-left brow; flip mirrors it), in brow-local pixels
    (x from 0 at the inner end to 56 at the outer end, y 0 = its middle height)."""
    if shape == "arch":
        pts = [(0, 4), (14, -3), (30, -7), (44, -4), (56, 4)]
    elif shape == "soft":
        pts = [(0, 2), (18, -3), (36, -4), (56, 1)]
    elif shape == "straight":
        pts = [(0, 0), (28, -2), (56, 0)]
    elif shape == "thin":
        pts = [(2, 4), (16, -5), (30, -9), (44, -6), (56, 2)]
    else:  # angled
        pts = [(0, 3), (36, -7), (56, 3)]
    return pts


def one_brow(i, cx, cy, flip, k=1.0, c=None, width=None):
    """One brow centred on (cx, cy); `flip` for the screen-left brow (inner end on its right);
    `c` and `width` replace the item's own colour and thickness."""
    own_c, shape, own_width = BROWS[i]
    c, width = c or own_c, width or own_width
    pts = brow_points(shape, flip)
    world = [(round(cx + ((28 - x) if flip else (x - 28)) * k, 2), round(cy + y * k, 2)) for x, y in pts]
    ops = [line(a[0], a[1], b[0], b[1], width * k, c) for a, b in zip(world, world[1:])]
    ops.append(circle(world[0][0], world[0][1], width * k * 0.62, c))  # fuller inner end
    return ops


def brow_ops(i, cx_left, cx_right, cy, k=1.0, c=None, width=None):
    # the inner end of each brow points to the nose
    return one_brow(i, cx_left, cy, True, k, c, width) + one_brow(i, cx_right, cy, False, k, c, width)


def eyebrow_ops(i):
    """The brows on her face: half as thick again as on the icon, so even black ones read
    against the dark fringe just above them (a rim of pale skin round each brow)."""
    (lx, ly), (rx, _) = local("eyeBrow", EYES[0][0], 128), local("eyeBrow", EYES[1][0], 128)
    width = BROWS[i][2] * 1.5
    return brow_ops(i, lx, rx, ly, c="#ffe3cc", width=width + 4) + brow_ops(i, lx, rx, ly, width=width)


# --- eye shades ----------------------------------------------------------------------------
SHADES = [
    ("#f59ac0", None),        # 0 pink
    ("#9b5de5", None),        # 1 purple
    ("#3d8bfd", None),        # 2 blue
    ("#5cb85c", None),        # 3 green
    ("#e8b923", "#fff3b0"),   # 4 gold shimmer
    ("#b8c2cc", "#ffffff"),   # 5 silver shimmer
    ("#ffb38a", None),        # 6 peach
    ("#2ab7a9", None),        # 7 teal
    ("#c9a0f0", "#ffffff"),   # 8 lilac shimmer
    ("#a0642c", None),        # 9 bronze
    ("rainbow", None),        # 10 rainbow
    ("#5a5560", None),        # 11 smoky
]


def crescent(cx, cy, c, k=1.0):
    """Shade on the upper lid of the eye centred at (cx, cy): between the eye's upper edge and
    a wider arc below the brow."""
    outer = _arc_pts(cx, cy + 2 * k, (EYE_RX + 8) * k, (EYE_RY + 14) * k, 180, 360)
    inner = _arc_pts(cx, cy, (EYE_RX + 1) * k, (EYE_RY + 1) * k, 360, 180)
    return poly(outer + inner, c)


def shade_ops(i, k=1.0, centres=None):
    c, glint = SHADES[i]
    centres = centres or [local("faceShade", ex, ey) for ex, ey in EYES]
    ops = []
    for cx, cy in centres:
        if c == "rainbow":
            for j, col in enumerate(("#e8434f", "#ffd23f", "#5cb85c", "#3d8bfd", "#9b5de5")):
                ops.append(crescent(cx, cy, col, k))
                # narrow each next band towards the lid
                outer = _arc_pts(cx, cy + 2 * k, (EYE_RX + 8 - j * 1.5) * k, (EYE_RY + 14 - j * 3) * k, 180, 360)
                inner = _arc_pts(cx, cy, (EYE_RX + 1) * k, (EYE_RY + 1) * k, 360, 180)
                ops[-1] = poly(outer + inner, col)
        else:
            ops.append(crescent(cx, cy, c, k))
        if glint:
            for dx, dy in ((-12, -18), (0, -24), (12, -19), (-4, -16), (8, -14)):
                ops.append(circle(cx + dx * k, cy + dy * k, 1.6 * k, glint))
    return ops


def faceshade_ops(i):
    return shade_ops(i)


# --- eye shine -----------------------------------------------------------------------------
# (colour, motif)
SHINES = [
    ("#ffd23f", "star"),      # 0 gold stars
    ("#eef2f6", "star"),      # 1 silver stars
    ("#ff6fa8", "heart"),     # 2 pink hearts
    ("#5ab8ff", "diamond"),   # 3 blue gems
    ("rainbow", "dot"),       # 4 rainbow dots
    ("#ffffff", "dot"),       # 5 white glitter
    ("#b57cf2", "star"),      # 6 purple stars
    ("#ff9a1f", "heart"),     # 7 orange hearts
    ("#7be07b", "diamond"),   # 8 green gems
    ("#ffd23f", "moon"),      # 9 moon and stars
    ("#ff4f6a", "diamond"),   # 10 ruby gems
    ("#9ff0ff", "dot"),       # 11 ice glitter
]


def motif(kind, cx, cy, r, c):
    if kind == "star":
        return [star(cx, cy, r, c, "#8a6a00" if c == "#ffd23f" else "#6d6875")]
    if kind == "heart":
        return [heart(cx, cy, r * 2, c, "#9e1f50")]
    if kind == "diamond":
        return [diamond(cx, cy, r, c, "#1d3557"), line(cx - r * 0.3, cy - r * 0.3, cx, cy - r * 0.7, 1, "#ffffff")]
    return [circle(cx, cy, r * 0.75, c, "#5a6b7a", 1)]


def shine_ops(i, k=1.0, centres=None, cut="#f3c7a5"):
    """Sparkles at the outer corner of each eye and along the cheekbone below it (`cut`: the
    colour under the moon's hollow)."""
    c, kind = SHINES[i]
    rainbow = ("#e8434f", "#f7941d", "#ffd23f", "#5cb85c", "#3d8bfd", "#9b5de5")
    if centres is None:
        centres = [local("eye_shine", ex, ey) for ex, ey in EYES]
    ops = []
    for side, (cx, cy) in enumerate(centres):
        out = -1 if side == 0 else 1
        spots = [(out * 36, -8, 8), (out * 44, 6, 6), (out * 30, 22, 5), (out * 14, 30, 4), (out * 42, 24, 3.5)]
        for j, (dx, dy, r) in enumerate(spots):
            col = rainbow[(j + side * 3) % 6] if c == "rainbow" else c
            if kind == "moon" and j == 0:
                ops += [circle(cx + dx * k, cy + dy * k, r * k, col),
                        circle(cx + (dx + out * -3.5) * k, cy + (dy - 2) * k, r * 0.8 * k, cut)]
            elif kind == "moon":
                ops += motif("star", cx + dx * k, cy + dy * k, r * 0.8 * k, col)
            else:
                ops += motif(kind, cx + dx * k, cy + dy * k, r * k, col)
    return ops


def eyeshine_ops(i):
    return shine_ops(i)


FULL = {0: lips_ops, 1: lens_ops, 2: eyebrow_ops, 3: faceshade_ops, 4: eyeshine_ops}
TARGET_OF = {0: "lips", 1: "lens", 2: "eyeBrow", 3: "faceShade", 4: "eye_shine"}


# --- the icons of the grid ----------------------------------------------------------------
ICON = 84
CARD = {0: "#ffe1ee", 1: "#e1f0ff", 2: "#f4e8dc", 3: "#efe2ff", 4: "#fff6d6"}


def _eye(cx, cy, k):
    """A big open eye for the icons (white, lashes), its iris drawn by the caller."""
    return [ellipse(cx, cy, EYE_RX * k, EYE_RY * k, "white", "ink", 2),
            line(cx - EYE_RX * k, cy - 2 * k, cx - (EYE_RX + 6) * k, cy - 8 * k, 2, "ink"),
            line(cx + EYE_RX * k, cy - 2 * k, cx + (EYE_RX + 6) * k, cy - 8 * k, 2, "ink")]


def icon_ops(cat, i):
    """One icon of the grid: a card of the kind's colour with the item drawn big on it."""
    s = ICON
    ops = [rrect(0, 0, s, s, 16, "ink"), rrect(3, 3, s - 6, s - 6, 13, CARD[cat]), rrect(8, 6, s - 16, 14, 7, "#ffffff88")]
    if cat == 0:  # a lipstick beside the lips it paints
        c = LIPS[i][0]
        ops += [rrect(10, 44, 18, 30, 3, "#c9ced6", "ink", 2), rect(12, 30, 14, 16, "#e8b923", "ink", 2),
                poly([(13, 31), (13, 16), (25, 10), (25, 31)], c, "ink", 2)]
        ops += lips_ops(i, 28, 28, 0.68)
    elif cat == 1:  # an eye with the lens in it
        ops += _eye(s / 2, s / 2 + 2, 1.4)
        ops += iris_ops(i, s / 2, s / 2 + 2, IRIS_R * 1.5)
    elif cat == 2:  # the brow over an eye outline, and a pencil
        ops += [ellipse(s / 2, 56, 22, 12, "white", "ink", 2), circle(s / 2, 56, 7, "#6b4a2e")]
        ops += one_brow(i, s / 2 + 4, 32, False, 1.0)
        ops += [line(10, 76, 26, 62, 5, BROWS[i][0]), line(22, 66, 30, 58, 5, "#e8d6b8")]
    elif cat == 3:  # a compact of the colour and an eye wearing it
        c = SHADES[i][0]
        ops += [circle(22, 64, 13, "#c9ced6", "ink", 2)]
        if c == "rainbow":
            for j, col in enumerate(("#e8434f", "#ffd23f", "#5cb85c", "#3d8bfd")):
                ops.append(circle(22, 64, 10 - j * 2.2, col))
        else:
            ops.append(circle(22, 64, 10, c))
        ex, ey, k = 52, 46, 0.95  # the shade's arc stays inside the card
        ops += shade_ops(i, k, [(ex, ey)])
        ops += [ellipse(ex, ey, EYE_RX * k, EYE_RY * k, "white", "ink", 2),
                circle(ex, ey, 8, "#6b4a2e"), circle(ex, ey, 3.5, "ink")]
    else:  # big sparkles beside an eye, all inside the card
        ops += _eye(58, 30, 0.8)
        ops += [circle(58, 30, 7, "#6b4a2e"), circle(58, 30, 3, "ink")]
        c, kind = SHINES[i]
        rainbow = ("#e8434f", "#f7941d", "#ffd23f", "#5cb85c", "#3d8bfd", "#9b5de5")
        for j, (x, y, r) in enumerate(((19, 30, 11), (24, 58, 9), (46, 66, 8), (68, 62, 6))):
            col = rainbow[j] if c == "rainbow" else c
            if kind == "moon" and j == 0:
                ops += [circle(x, y, r, col, "#8a6a00", 2), circle(x + 4, y - 3, r * 0.8, CARD[4])]
            else:
                ops += motif("star" if kind == "moon" else kind, x, y, r, col)
    return ops


def natural_brows_ops():
    """The brows she has before any choice: thin, soft and light brown."""
    (lx, ly), (rx, _) = local("eyeBrow", EYES[0][0], 128), local("eyeBrow", EYES[1][0], 128)
    ops = []
    for cx, flip in ((lx, True), (rx, False)):
        pts = brow_points("soft", flip)
        world = [(round(cx + ((28 - x) if flip else (x - 28)), 2), round(ly + y, 2)) for x, y in pts]
        ops += [line(a[0], a[1], b[0], b[1], 4, "#a77b5a") for a, b in zip(world, world[1:])]
    return ops
