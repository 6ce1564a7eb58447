"""Drawing helpers of the hair-style level: the six hair styles (drawn full size for the
heroine's head and small on the grid's buttons), in the natural brown and in the dye colour.

Every style is drawn in a 260 x 260 box whose centre is the centre of the heroine's front hair
(the point where the chosen style lands on her head). In that box her face is the ellipse
FACE = centre (129.5, 159), radii 68 x 78: the hair stays outside it except for the fringe
above the eyebrows (y < 125).
"""
import math

from assetgen.art import circle, ellipse, line, poly, rect, rrect

SIZE = 260
FACE = (129.5, 159, 68, 78)

# Hair colours: (main, shadow, shine).
BROWN = ("#6b3e26", "#4a2a19", "#9a6142")
DYE = ("#c2189b", "#8a0f6e", "#f06fcf")     # the colour in the bottle: a bright magenta pink


class Tf:
    """Maps the 260-box onto a picture: scale s, then offset (ox, oy)."""

    def __init__(self, s=1.0, ox=0.0, oy=0.0):
        self.s, self.ox, self.oy = s, ox, oy

    def p(self, x, y):
        return (round(self.ox + self.s * x, 2), round(self.oy + self.s * y, 2))

    def r(self, v):
        return max(1.0, round(self.s * v, 2))

    def circle(self, x, y, r, c, o=None, ow=2):
        cx, cy = self.p(x, y)
        return circle(cx, cy, self.r(r), c, o, max(1, round(ow * self.s)) if o else 2)

    def ellipse(self, x, y, rx, ry, c, o=None, ow=2):
        cx, cy = self.p(x, y)
        return ellipse(cx, cy, self.r(rx), self.r(ry), c, o, max(1, round(ow * self.s)) if o else 2)

    def poly(self, pts, c, o=None, ow=2):
        return poly([self.p(x, y) for x, y in pts], c, o, max(1, round(ow * self.s)) if o else 2)

    def line(self, x1, y1, x2, y2, w, c):
        a, b = self.p(x1, y1), self.p(x2, y2)
        return line(a[0], a[1], b[0], b[1], self.r(w), c)


def arc_pts(cx, cy, rx, ry, a0, a1, n=24):
    """Points of an elliptic arc from angle a0 to a1 (degrees; 0 right, 90 down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def _fringe_straight(y):
    return [(50 + 160 * i / 10, y + (3 if i % 2 else 0)) for i in range(11)]


def style(k, col, tf=None):
    """The operations that draw style k (1 .. 6) in colours `col` through `tf`."""
    tf = tf or Tf()
    d = tf
    ops = []
    if k == 1:
        # Bob: a straight fringe and a chin-length bob curling in.
        ops += [d.poly([(40, 110), (68, 112), (70, 224), (88, 238), (52, 240), (34, 206)], col[0], "ink", 3),
                d.poly([(220, 110), (192, 112), (190, 224), (172, 238), (208, 240), (226, 206)], col[0], "ink", 3)]
        ops += [d.poly(arc_pts(130, 118, 88, 82, 180, 360) + _fringe_straight(124)[::-1], col[0], "ink", 3)]
        ops += [d.line(60, 70, 100, 46, 7, col[2]), d.line(80, 124, 80, 102, 3, col[1]),
                d.line(130, 124, 130, 98, 3, col[1]), d.line(180, 124, 180, 102, 3, col[1])]
    elif k == 2:
        # Ponytail: the hair brushed back from the forehead, a high ponytail to the right.
        tail = [(196, 60), (236, 70), (252, 120), (246, 180), (226, 236), (212, 200), (222, 140), (206, 92)]
        ops += [d.poly(tail, col[0], "ink", 3), d.line(232, 110, 240, 170, 4, col[1]),
                d.line(220, 100, 226, 160, 3, col[2])]
        hairline = [(52, 112), (70, 96), (100, 86), (130, 84), (160, 86), (190, 96), (208, 112)]
        ops += [d.poly(arc_pts(130, 118, 84, 80, 180, 360) + hairline[::-1], col[0], "ink", 3)]
        ops += [d.circle(204, 70, 12, "#ffd23f", "ink", 3), d.line(70, 66, 110, 44, 7, col[2]),
                d.line(100, 86, 120, 50, 3, col[1]), d.line(160, 86, 150, 50, 3, col[1])]
    elif k == 3:
        # Two buns on top, tied with pink bands, a soft side fringe.
        for x in (84, 176):
            ops += [d.circle(x, 30, 32, col[0], "ink", 3), d.line(x - 18, 18, x + 2, 8, 5, col[2]),
                    d.line(x - 20, 38, x + 18, 22, 3, col[1]), d.line(x - 14, 48, x + 22, 34, 3, col[1])]
        ops += [d.poly(arc_pts(130, 118, 86, 80, 180, 360) +
                       [(214, 122), (190, 108), (160, 104), (130, 118), (100, 124), (70, 118), (46, 122)],
                       col[0], "ink", 3)]
        for x in (84, 176):
            ops += [d.ellipse(x, 58, 24, 7, "#ff5fa2", "ink", 2)]
        ops += [d.poly([(44, 118), (64, 120), (62, 176), (44, 168)], col[0], "ink", 3),
                d.poly([(216, 118), (196, 120), (198, 176), (216, 168)], col[0], "ink", 3)]
        ops += [d.line(90, 80, 120, 62, 6, col[2])]
    elif k == 4:
        # Curls: a big round crown of curls all round the face.
        ring = arc_pts(130, 140, 104, 102, 150, 390, 16)
        for i, (x, y) in enumerate(ring):
            ops += [d.circle(x, y, 30, col[0], "ink", 3)]
        ops += [d.poly(arc_pts(130, 118, 90, 80, 180, 360) + _fringe_straight(112)[::-1], col[0])]
        for i, (x, y) in enumerate(ring):
            ops += [d.circle(x, y, 13, col[1]), d.circle(x - 6, y - 6, 6, col[2])]
        for x in range(62, 210, 24):
            ops += [d.circle(x, 112, 15, col[0], "ink", 3), d.circle(x - 3, 108, 6, col[2])]
    elif k == 5:
        # Long waves with a side-swept fringe, over the shoulders.
        for left in (True, False):
            sgn = -1 if left else 1
            x_in = 66 if left else 194
            pts_out, pts_in = [], []
            for i in range(11):
                y = 110 + 146 * i / 10
                wv = 9 * math.sin(i * 1.4)
                pts_out.append((x_in + sgn * (34 + wv), y))
                pts_in.append((x_in - sgn * (2 + wv * 0.5) + (sgn * 10 if i > 7 else 0), y))
            ops += [d.poly(pts_out + pts_in[::-1], col[0], "ink", 3)]
            ops += [d.line(x_in + sgn * 18, 130 + 40 * j, x_in + sgn * 26, 150 + 40 * j, 4, col[1]) for j in range(3)]
        swept = [(48, 118), (70, 130), (96, 132), (124, 122), (150, 106), (176, 96), (200, 98), (214, 112)]
        ops += [d.poly(arc_pts(130, 118, 88, 80, 180, 360) + swept[::-1], col[0], "ink", 3)]
        ops += [d.line(76, 124, 150, 92, 4, col[1]), d.line(70, 70, 112, 46, 7, col[2])]
    elif k == 6:
        # Two braids with ribbons, parted in the middle.
        for x in (52, 208):
            for j in range(6):
                y = 140 + 20 * j
                ops += [d.ellipse(x + (4 if j % 2 else -4), y, 16, 13, col[0], "ink", 3),
                        d.line(x - 8, y - 6, x + 6, y + 4, 3, col[1])]
            ops += [d.poly([(x - 16, 262), (x, 252), (x + 16, 262), (x, 244)], "#ffd23f", "ink", 2),
                    d.circle(x, 250, 6, "#ff5fa2", "ink", 2)]
        ops += [d.poly([(40, 108), (66, 112), (64, 150), (42, 146)], col[0], "ink", 3),
                d.poly([(220, 108), (194, 112), (196, 150), (218, 146)], col[0], "ink", 3)]
        part = [(50, 116), (80, 104), (110, 92), (130, 80), (150, 92), (180, 104), (210, 116)]
        ops += [d.poly(arc_pts(130, 118, 86, 80, 180, 360) + part[::-1], col[0], "ink", 3)]
        ops += [d.line(130, 42, 130, 80, 3, col[1]), d.line(76, 70, 110, 48, 7, col[2])]
    else:
        raise ValueError(f"no style {k}")
    return ops


def natural(col, tf=None):
    """The heroine's hair before the salon: long and untidy, a ragged fringe."""
    d = tf or Tf()
    ops = []
    for left in (True, False):
        sgn = -1 if left else 1
        x_in = 66 if left else 194
        pts_out = [(x_in + sgn * (30 + 4 * math.sin(i)), 104 + 15 * i) for i in range(11)]
        pts_in = [(x_in - sgn * 2, 104 + 15 * i) for i in range(11)]
        ops += [d.poly(pts_out + [(x_in + sgn * 12, 258)] + pts_in[::-1], col[0], "ink", 3)]
        ops += [d.line(x_in + sgn * 14, 140, x_in + sgn * 18, 240, 3, col[1])]
    ragged = [(48, 120), (62, 134), (74, 116), (90, 136), (104, 114), (120, 132), (136, 112), (152, 134),
              (166, 114), (182, 132), (196, 116), (212, 122)]
    ops += [d.poly(arc_pts(130, 118, 88, 82, 180, 360) + ragged[::-1], col[0], "ink", 3)]
    ops += [d.line(66, 72, 104, 48, 7, col[2]), d.line(118, 60, 104, 112, 3, col[1]),
            d.line(160, 64, 170, 112, 3, col[1])]
    return ops


def back(col):
    """The hair behind the head: shoulder length, the same for every style."""
    return [ellipse(130, 128, 100, 100, col[0], "ink", 3), rect(34, 128, 192, 100, col[0]),
            line(32, 128, 32, 228, 3, "ink"), line(228, 128, 228, 228, 3, "ink"),
            ellipse(130, 228, 96, 16, col[0], "ink", 3), rect(36, 206, 188, 22, col[0]),
            line(60, 150, 66, 214, 4, col[1]), line(200, 150, 194, 214, 4, col[1])]
