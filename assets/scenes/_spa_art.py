"""Where the face-spa heroine's face parts sit, shared by her character file
(Armatures/trainerForSpa.*) and the spa scene (spa.scene.py), which puts its invisible target
boxes, the pimple rings and the cucumbers over them; and a few drawing helpers."""
import math

from assetgen.art import circle, line, poly

# The heroine in spa.csb: the character file's root (300 x 580, anchor bottom centre) at GIRL.
GIRL = (600, 0)
# Her head picture and where its bottom-left corner lands in the scene (faceBone at (0, 270)
# of centreBone, anchor (0.5, 0.06)).
HEAD_W, HEAD_H = 250, 290
FACE_BONE_POS = (0, 270)
FACE_BONE_ANCHOR = (0.5, 0.06)
HEAD_ORIGIN = (GIRL[0] - HEAD_W * FACE_BONE_ANCHOR[0], FACE_BONE_POS[1] - HEAD_H * FACE_BONE_ANCHOR[1])

# Face parts in the head's own space (points from its bottom-left corner, y up).
FACE_CENTRE = (125, 115)
EYES = (125, 132)  # both eyes, 86 apart
EYE_L, EYE_R = (82, 132), (168, 132)
BROW_BONE = (125, 168)
BROW_L, BROW_R = (82, 168), (168, 168)
# Stray eyebrow hairs, in eyeBrowBone space: 4 and 3 over the left brow (plucked first),
# 2 and 1 over the right one.
BROW_HAIRS = {4: (-56, 12), 3: (-34, 14), 2: (34, 14), 1: (56, 12)}
SHADOWS = {1: (82, 108), 2: (168, 108)}
PIMPLES = {1: (118, 192), 2: (92, 84), 3: (165, 30)}
DRY = {1: (56, 78), 2: (194, 78)}
LOTION = DRY
MOUTH = (125, 56)
MASK = (125, 108)  # the fruit mask covers the face below the towel


def world(p):
    """A point of the head's space in the spa scene (the heroine at rest)."""
    return (round(HEAD_ORIGIN[0] + p[0], 2), round(HEAD_ORIGIN[1] + p[1], 2))


def box(p, w, h):
    """Position and size of an invisible target node of w x h centred on world point p."""
    return dict(pos=(round(p[0] - w / 2, 2), round(p[1] - h / 2, 2)), size=(w, h))


def star(cx, cy, r, c, outline=None, ow=2):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return poly(pts, c, outline, ow)


def drop(cx, cy, r, c, outline="ink", ow=2):
    """A water drop, round at the bottom, pointed at the top (picture space)."""
    pts = [(cx, cy - r * 2.2)]
    for i in range(13):
        a = math.pi * i / 12
        pts.append((round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    return poly(pts, c, outline, ow)


def dashed_ring(cx, cy, r, width, c, dashes=12):
    ops = []
    for i in range(dashes):
        a0 = 2 * math.pi * i / dashes
        a1 = a0 + math.pi / dashes
        ops.append(line(cx + r * math.cos(a0), cy + r * math.sin(a0), cx + r * math.cos(a1), cy + r * math.sin(a1),
                        width, c))
    return ops


def stroke(pts, width, c, outline="ink", ow=2):
    """A polyline `width` thick through `pts`, with an `ow`-pixel outline round it."""
    ops = []
    if outline is not None:
        ops += [line(a[0], a[1], b[0], b[1], width + 2 * ow, outline) for a, b in zip(pts, pts[1:])]
    ops += [line(a[0], a[1], b[0], b[1], width, c) for a, b in zip(pts, pts[1:])]
    return ops


def steam_icon(cx, cy):
    """A puff of white steam with three wavy wisps rising from it, about 40 x 18 round (cx, cy)."""
    ops = [circle(cx - 8, cy + 4, 5, "white"), circle(cx, cy + 2, 6, "white"), circle(cx + 8, cy + 4, 5, "white")]
    for dx in (-9, 0, 9):
        x = cx + dx
        ops += [line(x, cy - 2, x - 3, cy - 5, 2, "white"), line(x - 3, cy - 5, x, cy - 8, 2, "white"),
                line(x, cy - 8, x - 2, cy - 10, 2, "white")]
    return ops


def strawberry(cx, cy, r):
    """A red strawberry, point down, with yellow seeds and a green top."""
    ops = [poly([(cx - r, cy - r * 0.4), (cx + r, cy - r * 0.4), (cx + r * 0.6, cy + r * 0.5), (cx, cy + r * 1.1),
                 (cx - r * 0.6, cy + r * 0.5)], "#e8434f", "ink", 1),
           poly([(cx - r * 0.8, cy - r * 0.5), (cx, cy - r * 0.9), (cx + r * 0.8, cy - r * 0.5), (cx, cy - r * 0.2)],
                "#5cb85c", "ink", 1)]
    ops += [circle(cx + dx * r, cy + dy * r, 1, "#ffe066") for dx, dy in ((-0.4, 0), (0.4, 0), (0, 0.5), (0, -0.1))]
    return ops


def kiwi(cx, cy, r):
    """A slice of kiwi: a green round with a pale middle and black seeds."""
    ops = [circle(cx, cy, r, "#7bd389", "#5a3a22", 2), circle(cx, cy, r * 0.35, "#e4f7c5")]
    ops += [circle(cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a), 1, "ink")
            for a in [i * math.pi / 4 for i in range(8)]]
    return ops
