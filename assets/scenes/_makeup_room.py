"""Drawing helpers of the make-up and dress-up rooms: the category badges and the grid's
panel and arrows."""
import math

from assetgen.art import circle, line, poly, rrect, text


def badge(w, h, ring, label, *icon):
    """A round category button w x h: a white disc (radius w/2) in a coloured ring with its icon
    drawn for a w x w square, and a label ribbon across the bottom."""
    r = w / 2
    return [circle(r, r, r - 1, "ink"), circle(r, r, r - 4, ring), circle(r, r, r - 10, "white"),
            *icon,
            rrect(2, h - 26, w - 4, 24, 10, "ink"), rrect(4, h - 24, w - 8, 20, 8, ring),
            text(r, h - 14, label, 2, "white", "ink")]


def panel(w, h, fill, rim):
    """The tall panel behind the grid's three icons."""
    return [rrect(0, 0, w, h, 26, "ink"), rrect(4, 4, w - 8, h - 8, 22, rim), rrect(10, 10, w - 20, h - 20, 18, fill)]


def arrow(w, h, up, c):
    """A fat chevron pointing up or down, for paging the grid."""
    if up:
        pts = [(w / 2, 2), (w - 2, h - 4), (w / 2, h - 16), (2, h - 4)]
    else:
        pts = [(w / 2, h - 2), (w - 2, 4), (w / 2, 16), (2, 4)]
    return [poly(pts, c, "ink", 3)]


def star(cx, cy, r, c, outline="ink", points=5, inner=0.45):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = -math.pi / 2 + i * math.pi / points
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return poly(pts, c, outline, 2)
