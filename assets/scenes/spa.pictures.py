# Pictures of the face-spa level (scenes/spa/...): a calm spa room with tiles, plants and
# candles, the reclining chair behind the heroine, a wall shelf and a tool cart, and every
# tool of the treatment: the bowl of fruit mask and its brush, the hand shower with its spray,
# the towel (folded, and spread out while the player has it), the facial steamer with its
# steam, the pimple remover and the rings that mark the pimples, the shadow brush, the
# lotion bottle and its drops, the massaging hand, the cucumber slices on their plate and
# the eyebrow tweezers.
import math

from assetgen.art import *
from _day_art import ring
from _spa_art import dashed_ring, drop, kiwi, star, steam_icon, strawberry, stroke

S = "spa/"
TILE, TILE2 = "#d8f3ee", "#c3ebe4"
STEEL, STEEL_DARK, SHINE = "#dfe6ea", "#8fa3ad", "#ffffff"


def _bg():
    ops = [gradient(0, 0, 960, 470, "#e9fbf7", "#cdeee8")]
    for r in range(9):
        for c in range(20):
            if (r + c) % 2:
                ops.append(rect(c * 48, r * 52, 48, 52, TILE2))
    ops += [line(0, 52 * r, 960, 52 * r, 1, "#b5ddd5") for r in range(1, 10)]
    ops += [rect(0, 468, 960, 172, "#e7d3bd"), rect(0, 466, 960, 6, "#bfa285")]
    ops += [line(0, 530 + 30 * i, 960, 530 + 30 * i, 2, "#d6bfa5") for i in range(4)]
    # A sign, a round window, plants and candles.
    ops += [rrect(360, 40, 240, 70, 20, "white", "ink", 3), text(480, 76, "SPA", 6, "#ff5fa2", "ink"),
            circle(840, 140, 70, "white", "ink", 4), circle(840, 140, 62, "#bfe6ff"),
            ellipse(818, 120, 22, 10, "white"), line(778, 140, 902, 140, 4, "white"), line(840, 78, 840, 202, 4, "white")]
    for x in (760, 910):
        ops += [rrect(x - 26, 400, 52, 70, 10, "#c58b52", "ink", 3),
                ellipse(x, 370, 30, 40, "#5cb85c", "ink", 2), ellipse(x - 24, 390, 18, 26, "#7fd07f", "ink", 2),
                ellipse(x + 24, 390, 18, 26, "#7fd07f", "ink", 2)]
    for x in (700, 722):
        ops += [rect(x - 7, 440, 14, 26, "#fff4dc", "ink", 2), ellipse(x, 432, 4, 7, "#ffb347")]
    return pic(960, 640, *ops)


def _brush():
    """The mask brush standing up: a wooden handle, a ferrule and flat bristles with mask."""
    return pic(40, 130, rrect(13, 0, 14, 78, 7, "wood", "ink", 2), rect(10, 74, 20, 16, "#c0c0c0", "ink", 2),
               poly([(9, 88), (31, 88), (36, 126), (4, 126)], "white", "ink", 2),
               poly([(6, 108), (34, 108), (36, 126), (4, 126)], "#ff7aa2"),
               circle(14, 118, 2, "#ffe066"), circle(26, 114, 2, "#ffe066"))


def _brush2():
    """A fluffy powder brush lying down: a thick lilac handle, a silver ferrule and a round, soft tip
    dusted with skin-coloured powder, its bristles fanning out to the right."""
    tip = []
    for i in range(25):
        a = math.radians(-90 + 180 * i / 24)
        r = 1 + 0.08 * math.cos(a * 7) ** 2
        tip.append((round(84 + 28 * r * math.cos(a), 2), round(17 + 15 * r * math.sin(a), 2)))
    tip = [(80, 5)] + tip + [(80, 29)]
    return pic(120, 34, rrect(0, 9, 66, 16, 8, "#9b5de5", "ink", 2), line(6, 13, 58, 13, 3, "#c9a6ff"),
               poly(tip, "#f4ecff", "ink", 2),
               *[line(82, 17, 82 + 24 * math.cos(math.radians(a)), 17 + 12 * math.sin(math.radians(a)), 1, "#c7b2ea")
                 for a in (-60, -30, 0, 30, 60)],
               ellipse(104, 17, 7, 9, "#f3c7a5"), ellipse(102, 12, 3, 3, "#fde3cf"),
               poly([(62, 9), (82, 5), (82, 29), (62, 25)], STEEL, "ink", 2), line(68, 10, 68, 24, 2, STEEL_DARK),
               line(75, 8, 75, 26, 2, STEEL_DARK), line(64, 12, 80, 9, 1, SHINE))


def _remover():
    """The pimple remover: a chunky teal handle with a round end and a big open steel loop at
    the bottom, the end that presses on a pimple (the pimple shows through the loop); no point
    anywhere, so it is neither a pen nor a needle."""
    return pic(34, 100,
               rrect(5, 0, 24, 56, 12, "#2ab7a9", "ink", 2), line(11, 8, 11, 46, 3, "#8fe3d9"),
               star(17, 30, 7, "#ffd23f", "ink", 1),
               *stroke([(17, 55), (17, 70)], 6, STEEL), line(16, 56, 16, 68, 1, SHINE),
               *ring(17, 84, 14, 8, "ink"), *ring(17, 84, 14, 4, STEEL), *ring(17, 84, 14, 1.5, SHINE, 12)[7:10])


def _tweezers():
    """Eyebrow tweezers, tips down: two arms joined at the top, bowed out round a violet grip and
    meeting again in slanted steel tips."""
    arms = [[(18, 6), (11, 20), (7, 44), (8, 68), (13, 88), (18, 104)],
            [(22, 6), (29, 20), (33, 44), (32, 68), (27, 88), (22, 104)]]
    ops = []
    for a in arms:
        ops += [line(p[0], p[1], q[0], q[1], 12, "ink") for p, q in zip(a, a[1:])]
    ops.append(rrect(11, 0, 18, 14, 7, STEEL, "ink", 2))
    for a in arms:
        ops += [line(p[0], p[1], q[0], q[1], 8, STEEL) for p, q in zip(a, a[1:])]
        ops += [line(p[0], p[1], q[0], q[1], 8, "#6c4fe0") for p, q in zip(a[1:4], a[2:5])]
        ops += [line(a[1][0], a[1][1] + 4, a[3][0], a[3][1], 2, "#b9a8ff"),
                line(a[4][0], a[4][1] + 2, a[5][0], a[5][1] - 4, 1, SHINE)]
        ops += [circle(a[2][0], a[2][1] + 4 * k, 1.5, "white") for k in (-2, 0, 2)]
    ops += [line(15, 8, 25, 8, 2, SHINE), poly([(16, 110), (17, 101), (23, 101), (24, 106)], STEEL_DARK, "ink", 1)]
    return pic(40, 110, *ops)


def _steamer():
    """The facial steamer on its stand: a wheeled foot, a pole with a water tank, a white head
    with a teal panel showing a puff of steam, two buttons, and an arm ending in the nozzle the
    steam comes out of."""
    return pic(120, 190, ellipse(60, 180, 42, 9, "#9aa0a6", "ink", 2),
               circle(26, 184, 5, "ink"), circle(94, 184, 5, "ink"),
               rect(54, 70, 12, 108, "#c0c0c0", "ink", 2), line(58, 74, 58, 174, 2, SHINE),
               rrect(32, 104, 56, 44, 12, "#d8f1ff", "ink", 3), rrect(35, 124, 50, 21, 8, "#6fc3ff"),
               line(40, 110, 40, 140, 3, SHINE), *stroke([(80, 40), (108, 12)], 8, STEEL),
               line(84, 36, 104, 16, 2, SHINE), circle(110, 9, 8, STEEL, "ink", 2), circle(111, 8, 4, STEEL_DARK),
               rrect(12, 28, 94, 50, 22, "white", "ink", 3), rrect(22, 36, 74, 20, 8, "#2ab7a9", "ink", 2),
               *steam_icon(59, 46), circle(44, 66, 5, "#e8434f", "ink", 2),
               circle(62, 66, 5, "#5cb85c", "ink", 2), line(22, 34, 40, 31, 2, "#eef6f5"))


PICTURES = {
    S + "bg.png": _bg(),
    # The reclining spa chair behind her.
    S + "chair.png": pic(380, 470, rrect(20, 0, 340, 360, 120, "#2ab7a9", "ink", 4),
                         rrect(50, 30, 280, 300, 100, "#5fd3c6"),
                         rrect(0, 320, 380, 110, 40, "#2ab7a9", "ink", 4), rect(60, 420, 20, 50, "#888", "ink", 2),
                         rect(300, 420, 20, 50, "#888", "ink", 2)),
    # A wooden shelf on the left wall.
    S + "shelf.png": pic(260, 30, rect(0, 0, 260, 16, "wood", "ink", 3),
                         poly([(20, 16), (50, 16), (20, 30)], "#a8713f", "ink", 2),
                         poly([(240, 16), (210, 16), (240, 30)], "#a8713f", "ink", 2)),
    # The tool cart: a white top with a pink rim, a lower shelf and wheels.
    S + "cart.png": pic(480, 130, rrect(0, 0, 480, 22, 8, "white", "ink", 3), rect(4, 16, 472, 8, "#ff8fb8"),
                        rect(20, 22, 14, 96, "#c0c0c0", "ink", 2), rect(446, 22, 14, 96, "#c0c0c0", "ink", 2),
                        rrect(14, 80, 452, 16, 6, "white", "ink", 3),
                        circle(27, 122, 8, "ink"), circle(453, 122, 8, "ink")),
    # The bowl of fruit mask (the brush stands in it), a strawberry and a kiwi slice on its front.
    S + "maskBowl.png": pic(110, 50, ellipse(55, 12, 52, 10, "#ff7aa2", "ink", 2),
                            poly([(3, 12), (107, 12), (88, 48), (22, 48)], "white", "ink", 3),
                            ellipse(34, 10, 9, 5, "#e8434f"), ellipse(74, 9, 8, 5, "#7bd389"),
                            *strawberry(38, 30, 9), *kiwi(72, 30, 9)),
    S + "brush.png": _brush(),
    # The hand shower: a chrome head with holes on a handle, and its spray.
    S + "shower.png": pic(120, 90, rrect(4, 52, 78, 22, 10, "#c0c0c0", "ink", 3),
                          ellipse(92, 40, 26, 34, "#dfe3e8", "ink", 3), ellipse(96, 40, 16, 24, "#9aa0a6"),
                          *[circle(96 + dx, 40 + dy, 2.5, "#3d8bfd") for dx, dy in
                            ((-6, -12), (6, -12), (-8, 0), (0, 0), (8, 0), (-6, 12), (6, 12))]),
    S + "water.png": pic(120, 150, *[line(20 + 20 * i, 4, 10 + 22 * i, 146, 4, "#6fc3ff") for i in range(5)],
                         *[drop(16 + 22 * i, 60 + 30 * (i % 3), 5, "#bfe6ff", "#3d8bfd", 1) for i in range(5)]),
    # The towel folded on the cart, and spread out in the player's hand.
    S + "towel.png": pic(110, 48, rrect(0, 6, 110, 42, 10, "#ffb3cf", "ink", 3), rect(3, 20, 104, 6, "white"),
                         rect(3, 32, 104, 4, "white"), rrect(6, 0, 98, 14, 6, "#ffc9dc", "ink", 2)),
    S + "towel1.png": pic(150, 110, poly([(10, 10), (140, 2), (146, 104), (4, 96)], "#ffb3cf", "ink", 3),
                          line(8, 30, 142, 24, 6, "white"), line(7, 80, 144, 86, 6, "white"),
                          *[line(10 + 16 * i, 98, 8 + 16 * i, 108, 2, "#ff8fb8") for i in range(9)]),
    # The facial steamer on its stand, and the steam it breathes out.
    S + "stamer.png": _steamer(),
    S + "steam.png": pic(120, 90, *[circle(x, y, r, "#ffffffcc") for x, y, r in
                                     ((20, 70, 14), (40, 50, 18), (66, 40, 20), (90, 24, 16), (104, 12, 10),
                                      (56, 66, 12))]),
    # The pimple remover: a steel stick with a grip, a lancet and a wire loop.
    S + "pRemover.png": _remover(),
    # The ring that marks a pimple while the remover is held.
    S + "circle.png": pic(50, 50, *dashed_ring(25, 25, 21, 4, "#ffd23f"), *dashed_ring(25, 25, 17, 2, "white")),
    S + "brush2.png": _brush2(),
    # The lotion bottle with its pump and a white drop on its label, and a drop of lotion.
    S + "lotion.png": pic(60, 110, rect(26, 0, 20, 8, "#c0c0c0", "ink", 2), rect(32, 6, 8, 20, "#c0c0c0", "ink", 2),
                          rect(22, 24, 20, 10, "#9aa0a6", "ink", 2),
                          rrect(4, 32, 52, 78, 14, "#a0e7e5", "ink", 3), rrect(10, 54, 40, 30, 6, "white"),
                          drop(30, 74, 7, "white", "#2ab7a9", 2), ellipse(27, 73, 2, 3, "#a0e7e5")),
    S + "drop.png": pic(16, 24, drop(8, 17, 6, "white", "#b9c7d6", 2)),
    # The massaging hand: an open palm with a heart.
    S + "hand.png": pic(110, 120, rrect(20, 40, 70, 70, 26, "skin", "ink", 3),
                        *[rrect(22 + 17 * i, 4 + (i % 3) * 4, 16, 50, 8, "skin", "ink", 2) for i in range(4)],
                        rrect(0, 56, 30, 16, 8, "skin", "ink", 2), rect(26, 104, 58, 16, "#ff8fb8", "ink", 2)),
    # A cucumber slice and the little plate they wait on.
    S + "cocumber.png": pic(60, 60, circle(30, 30, 29, "#2f8f3a", "ink", 2), circle(30, 30, 24, "#b6e388"),
                            circle(30, 30, 14, "#e4f7c5"),
                            *[ellipse(30 + 9 * math.cos(a), 30 + 9 * math.sin(a), 2, 3, "#f7fbe8")
                              for a in [i * 0.785 for i in range(8)]]),
    S + "plate.png": pic(130, 30, ellipse(65, 15, 64, 14, "white", "ink", 3), ellipse(65, 13, 48, 8, "#eef6ff")),
    # The eyebrow tweezers.
    S + "plucker.png": _tweezers(),
}
