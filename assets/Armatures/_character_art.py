"""Drawing helpers for the main-menu characters."""
import math

from assetgen.art import line


def arc(cx, cy, rx, ry, a0, a1, width, c, steps=28):
    """An elliptic arc from angle a0 to a1 (degrees, 0 = right, 90 = down in picture space)."""
    ops = []
    prev = None
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        p = (round(cx + rx * math.cos(a), 2), round(cy + ry * math.sin(a), 2))
        if prev is not None:
            ops.append(line(prev[0], prev[1], p[0], p[1], width, c))
        prev = p
    return ops


def striped_arc(cx, cy, rx, ry, a0, a1, width, colors, segments=10):
    """An arc in `segments` pieces that cycle through `colors` (a striped hoop)."""
    ops = []
    step = (a1 - a0) / segments
    for i in range(segments):
        ops += arc(cx, cy, rx, ry, a0 + i * step, a0 + (i + 1) * step, width, colors[i % len(colors)], steps=4)
    return ops


def heart(cx, cy, size, c):
    """A heart whose bounding square is `size` wide, centred on (cx, cy)."""
    from assetgen.art import poly
    pts = []
    for i in range(40):
        t = 2 * math.pi * i / 40
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((round(cx + x * size / 34, 2), round(cy - y * size / 34 - size * 0.05, 2)))
    return poly(pts, c)
