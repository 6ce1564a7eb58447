"""Drawing helpers of the front scenes (splash, main menu, level map, level-up popup)."""
import math

from assetgen.art import circle, line, poly


def star(cx, cy, r_out, r_in, c, outline="ink", ow=2, points=5):
    """A filled star with `points` tips, the first one straight up."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        pts.append((round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    return poly(pts, c, outline, ow)


def heart(cx, cy, size, c, outline="ink", ow=2):
    """A heart whose bounding square is `size` wide, centred on (cx, cy)."""
    pts = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((round(cx + x * size / 34, 2), round(cy - y * size / 34 - size * 0.05, 2)))
    return poly(pts, c, outline, ow)


def cloud(cx, cy, w, c="white"):
    """A puffy cloud about `w` wide."""
    r = w / 4
    return [circle(cx - r * 1.2, cy + r * 0.3, r * 0.9, c), circle(cx, cy - r * 0.2, r * 1.2, c),
            circle(cx + r * 1.2, cy + r * 0.3, r * 0.9, c),
            line(cx - r * 1.6, cy + r * 0.8, cx + r * 1.6, cy + r * 0.8, r * 0.9, c)]


def tree(x, ground, h, c="green"):
    """A round tree standing on `ground` (picture y) at x."""
    return [line(x, ground, x, ground - h * 0.45, h * 0.12, "brown"),
            circle(x, ground - h * 0.62, h * 0.36, c, "ink", 3), circle(x - h * 0.15, ground - h * 0.72, h * 0.12, "#7fd07f")]


def ring(cx, cy, r, width, c, steps=48):
    """A circle outline `width` pixels thick."""
    pts = [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
           for i in range(steps + 1)]
    return [line(a[0], a[1], b[0], b[1], width, c) for a, b in zip(pts, pts[1:])]
