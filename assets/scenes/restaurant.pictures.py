# Pictures of the restaurant level (scenes/restaurant/...): a cosy restaurant with a menu
# board, a window and hanging lamps, the serving hatch with a little stove and pot (where
# the egg is boiled), the table with its cloth, and every course and tool: plate, egg and
# the two halves of the boiled egg, juice jug and glass, knife and the two apple halves,
# teapot with its lid, milk jug, spoon, tea cup, sandwich halves, sandwich knife and fork.
import math

from assetgen.art import *

R = "restaurant/"


def _egg_outline(cx, cy, rx, ry, steps=36):
    """An egg's outline: narrower at the top than at the bottom."""
    pts = []
    for k in range(steps):
        t = 2 * math.pi * k / steps
        pts.append((round(cx + rx * math.cos(t) * (1 + 0.14 * math.sin(t)), 2), round(cy + ry * math.sin(t), 2)))
    return pts


def _egg():
    """A light brown egg: shaded on its lower right, a shine on the upper left."""
    return [poly(_egg_outline(23, 30, 20, 26), "#e2bf8f", "ink", 3), poly(_egg_outline(21, 28, 15, 21), "#f6e3c4"),
            ellipse(15, 17, 4, 7, "white")]


SILVER, SILVER_DARK, SHINE = "#e6eaf0", "#aab4c0", "white"


def _knife(w, handle="brown", serrated=False):
    """A table knife lying flat, blade to the right: a chunky handle with rivets, a bolster, and
    a steel blade with a straight back, a shine along it and the cutting edge curving up into
    a rounded tip (a bread knife has teeth)."""
    light = {"brown": "#b57a4e", "#3d8bfd": "#8fbfff"}.get(handle, "#ffffff88")
    ops = [rrect(1, 7, 56, 17, 8, handle, "ink", 3), line(10, 11, 48, 11, 3, light),
           circle(16, 16, 2.5, "#f3e3c3", "ink", 1), circle(40, 16, 2.5, "#f3e3c3", "ink", 1),
           rrect(53, 8, 10, 15, 3, SILVER_DARK, "ink", 2)]
    blade = [(61, 6), (w - 28, 5), (w - 14, 6), (w - 6, 8), (w - 2, 12), (w - 4, 15), (w - 12, 19), (w - 28, 23), (61, 25)]
    ops += [poly(blade, SILVER, "ink", 3), line(66, 9, w - 24, 9, 3, SHINE)]
    if serrated:
        for x in range(68, w - 26, 8):
            ops.append(poly([(x, 22), (x + 4, 18), (x + 8, 22)], SILVER_DARK))
    else:
        ops.append(line(66, 21, w - 26, 20, 2, SILVER_DARK))
    return ops


def _apple_half(left):
    """One half of a red apple seen from the side (the two halves side by side make the whole
    apple: two round shoulders with the dip of the stalk between them, a leaf and a shine);
    its cut face is a part of its own ("appleFace.png")."""
    cx = 52 if left else 0
    lobe = cx - 22 if left else cx + 22
    shapes = [(cx, 48, 48, 34), (lobe, 34, 25, 26)]
    ops = [ellipse(x, y, rx, ry, "ink") for x, y, rx, ry in shapes]
    ops += [ellipse(x, y, rx - 3, ry - 3, "red") for x, y, rx, ry in shapes]
    if left:  # the light comes from the left
        ops += [ellipse(26, 34, 7, 12, "#ff8a8a"), ellipse(24, 28, 3, 4, "white"),
                line(50, 16, 45, 2, 6, "ink"), line(50, 16, 45, 3, 3, "brown"),
                poly([(44, 8), (34, 2), (24, 6), (32, 12)], "green", "ink", 2), line(42, 8, 28, 6, 1, "#2f7a2f")]
    return pic(52, 84, *ops)


def _sandwich_half(left):
    """A triangle of sandwich seen from the side: bread, lettuce, tomato and cheese; the two
    halves side by side (cut faces together) make the whole sandwich."""
    if left:
        bread, inner = [(2, 90), (86, 90), (86, 6)], [(14, 80), (80, 80), (80, 16)]
    else:
        bread, inner = [(2, 90), (86, 90), (2, 6)], [(8, 80), (74, 80), (8, 16)]
    ops = [poly(bread, "#e9b872", "ink", 3), poly(inner, "#fff4dc")]
    x0, x1 = inner[0][0], inner[1][0]
    for y, w, c in ((70, 7, "green"), (60, 6, "red"), (51, 5, "yellow"), (43, 4, "#f59ac0")):
        # Each layer runs across the triangle at height y (clipped to its slanted side).
        t = (80 - y) / 64
        if left:
            ops.append(line(x0 + (x1 - x0) * t + 4, y, x1 - 2, y, w, c))
        else:
            ops.append(line(x0 + 2, y, x1 - (x1 - x0) * t - 4, y, w, c))
    return pic(88, 92, *ops)


def _fork():
    ops = [rrect(1, 10, 82, 15, 7, "#3d8bfd", "ink", 3), line(10, 14, 74, 14, 3, "#8fbfff")]
    head = [(80, 12), (100, 14), (114, 4)]
    tines = [(4, 8), (11, 15), (18, 22), (25, 30)]
    for k, (y0, y1) in enumerate(tines):
        head += [(155, y0), (158, (y0 + y1) / 2), (155, y1)]
        if k < 3:
            head += [(124, y1), (124, tines[k + 1][0])]
    head += [(114, 30), (100, 20), (80, 22)]
    ops += [poly(head, SILVER, "ink", 2), line(108, 14, 118, 11, 2, SHINE),
            *[line(128, (y0 + y1) / 2, 150, (y0 + y1) / 2, 1, SHINE) for y0, y1 in tines]]
    return ops


def _heart(cx, cy, r, c):
    return [circle(cx - r * 0.5, cy - r * 0.2, r * 0.55, c), circle(cx + r * 0.5, cy - r * 0.2, r * 0.55, c),
            poly([(cx - r, cy), (cx + r, cy), (cx, cy + r)], c)]


PICTURES = {
    # The room: warm wall with a menu board, a window with the street, two hanging lamps, the
    # serving hatch on the right with a small stove, and a tiled floor.
    R + "bg.png": pic(960, 640,
                      gradient(0, 0, 960, 420, "#ffe0b8", "#ffd29a"),
                      rect(0, 418, 960, 222, "#b5653a"),
                      *[rect(x, 418, 60, 222, "#c47848") for x in range(0, 960, 120)],
                      rect(0, 414, 960, 8, "#7a3f22"),
                      # window
                      rect(40, 90, 200, 180, "white", "ink", 4), gradient(48, 98, 184, 164, "#8fd3ff", "#d8f3ff"),
                      rect(60, 200, 60, 62, "#f59ac0"), rect(140, 180, 80, 82, "#ffd23f"),
                      line(140, 98, 140, 262, 4, "white"), line(48, 180, 232, 180, 4, "white"),
                      poly([(30, 84), (250, 84), (236, 60), (44, 60)], "red", "ink", 3),
                      *[line(60 + 36 * i, 62, 54 + 36 * i, 84, 8, "white") for i in range(6)],
                      # menu board
                      rrect(300, 40, 210, 150, 10, "#3a3f44", "#8d5a3b", 8),
                      text(405, 68, "MENU", 3, "yellow"),
                      text(405, 100, "EGG  APPLE", 2, "white"), text(405, 124, "JUICE  TEA", 2, "white"),
                      text(405, 148, "SANDWICH", 2, "white"),
                      # lamps
                      line(600, 0, 600, 40, 3, "ink"), poly([(570, 40), (630, 40), (650, 74), (550, 74)], "#ff5fa2", "ink", 3),
                      circle(600, 78, 10, "#fff7a8"),
                      # serving hatch with a stove shelf
                      rect(660, 20, 270, 130, "#7a3f22"), rect(672, 30, 246, 110, "#5a2e18"),
                      rect(650, 140, 290, 14, "wood", "ink", 3),
                      rect(730, 110, 110, 30, "#555b61", "ink", 2), circle(760, 112, 8, "#ff7043"), circle(810, 112, 8, "#ff7043")),
    # The table top with its checked cloth, seen a little from above; its front edge at the
    # bottom of the screen.
    R + "table.png": pic(960, 214,
                         rect(0, 0, 960, 214, "#fdfdfd", "ink", 4),
                         *[rect(x, 0, 40, 214, "#ff9aa855") for x in range(0, 960, 80)],
                         *[rect(0, y, 960, 20, "#ff9aa855") for y in range(10, 214, 60)],
                         rect(0, 0, 960, 8, "#e8434f")),
    R + "pot.png": pic(110, 70, rect(0, 6, 110, 10, "#9aa0a6", "ink", 2), rrect(6, 10, 98, 58, 12, "#c0c4c8", "ink", 3),
                       rect(-2, 22, 12, 8, "ink"), rect(100, 22, 12, 8, "ink"), ellipse(55, 10, 48, 6, "#8fd3ff")),
    R + "steam.png": pic(80, 60, line(20, 58, 14, 30, 5, "#ffffffaa"), line(14, 30, 22, 4, 5, "#ffffffaa"),
                         line(42, 58, 36, 30, 5, "#ffffffaa"), line(36, 30, 44, 4, 5, "#ffffffaa"),
                         line(62, 58, 56, 30, 5, "#ffffffaa"), line(56, 30, 64, 4, 5, "#ffffffaa")),
    # The plate: white with a blue rim, seen from a little above.
    R + "plate.png": pic(200, 70, ellipse(100, 38, 98, 30, "#2b2233"), ellipse(100, 36, 96, 28, "#3d8bfd"),
                         ellipse(100, 36, 86, 23, "white"), ellipse(100, 38, 60, 14, "#eef3fb")),
    # The egg (a light brown hen's egg, so it reads on the white cloth), whole; the cracked
    # one; the two halves of the boiled egg (white, yellow yolk).
    R + "egg.png": pic(46, 58, *_egg()),
    R + "eggCracked.png": pic(46, 58, *_egg(), line(4, 30, 12, 24, 3, "ink"), line(12, 24, 20, 33, 3, "ink"),
                              line(20, 33, 28, 24, 3, "ink"), line(28, 24, 36, 33, 3, "ink"), line(36, 33, 43, 27, 3, "ink")),
    R + "eggHalf.png": pic(54, 38, ellipse(27, 19, 26, 17, "white", "ink", 3), circle(27, 19, 10, "#ffc107", "#e09a00", 2)),
    R + "shell.png": pic(40, 22, poly([(2, 20), (38, 20), (34, 8), (26, 14), (18, 4), (10, 14), (4, 8)], "#e2bf8f", "ink", 2)),
    # Juice jug and the glass; the juice inside the glass is a part of its own.
    R + "jug.png": pic(90, 120, poly([(12, 10), (70, 10), (66, 116), (16, 116)], "#ffffff66", "ink", 3),
                       poly([(15, 40), (68, 40), (66, 114), (17, 114)], "orange"), rect(15, 40, 53, 6, "#ffb347"),
                       poly([(12, 10), (0, 2), (20, 6)], "#ffffff66", "ink", 2),
                       line(70, 30, 88, 40, 6, "ink"), line(88, 40, 86, 84, 6, "ink"), line(86, 84, 68, 92, 6, "ink")),
    R + "glass.png": pic(56, 90, poly([(2, 2), (54, 2), (47, 88), (9, 88)], "#ffffff55", "ink", 3),
                         line(10, 10, 14, 80, 3, "#ffffffaa")),
    R + "glassJuice.png": pic(44, 66, poly([(0, 0), (44, 0), (39, 66), (5, 66)], "orange"), rect(0, 0, 44, 6, "#ffb347")),
    R + "juiceStream.png": pic(12, 110, rrect(2, 0, 8, 110, 4, "orange")),
    R + "knife.png": pic(150, 30, *_knife(150)),
    R + "apple1.png": _apple_half(True),
    R + "apple2.png": _apple_half(False),
    R + "appleCut.png": pic(8, 70, line(4, 2, 4, 68, 3, "#fff1c9")),
    # The cut face of an apple half: cream with two pips.
    R + "appleFace.png": pic(26, 66, ellipse(13, 33, 12, 31, "#fff1c9", "#e8c98a", 2), circle(13, 24, 3, "brown"),
                             circle(13, 40, 3, "brown")),
    # The teapot (the kettle of the tea), its lid, the milk jug, the spoon, the cup and what
    # is in it.
    R + "kettle.png": pic(150, 110, ellipse(70, 66, 52, 42, "#ff8fb8", "ink", 3), rect(30, 24, 80, 12, "#ff8fb8", "ink", 2),
                          poly([(118, 60), (148, 30), (146, 40), (124, 80)], "#ff8fb8", "ink", 3),
                          line(20, 50, 2, 60, 8, "ink"), line(2, 60, 4, 88, 8, "ink"), line(4, 88, 22, 92, 8, "ink"),
                          circle(52, 70, 8, "white"), circle(88, 74, 6, "white"), circle(70, 90, 5, "white")),
    R + "kettleLid.png": pic(70, 26, ellipse(35, 18, 34, 8, "#ff8fb8", "ink", 3), circle(35, 8, 7, "#c2185b", "ink", 2)),
    R + "teaInPot.png": pic(76, 16, ellipse(38, 8, 37, 7, "#a0522d")),
    R + "milk.png": pic(60, 90, poly([(10, 8), (50, 8), (56, 88), (4, 88)], "white", "ink", 3),
                        poly([(10, 8), (0, 0), (22, 6)], "white", "ink", 2), rect(8, 40, 44, 26, "#9ec9ff"),
                        text(30, 53, "MILK", 1, "ink"), line(52, 24, 58, 60, 5, "ink")),
    R + "milkStream.png": pic(10, 90, rrect(2, 0, 6, 90, 3, "white", "#dfe3e8", 1)),
    # The teaspoon (upright; the scene turns it): a pink handle with a rounded end (the
    # teapot's colour, so it reads on the white cloth), a steel neck and a deep oval bowl with
    # a shine.
    R + "spoon.png": pic(24, 110, poly([(9, 50), (15, 50), (15, 72), (9, 72)], SILVER, "ink", 2),
                         ellipse(12, 10, 9, 9, "#ff8fb8", "ink", 3),
                         poly([(4, 10), (20, 10), (16, 54), (8, 54)], "#ff8fb8", "ink", 3), rect(7, 6, 10, 6, "#ff8fb8"),
                         line(10, 8, 11, 48, 2, "#ffd0e4"),
                         ellipse(12, 88, 11, 20, SILVER, "ink", 3), ellipse(12, 90, 6, 14, SILVER_DARK),
                         ellipse(9, 82, 2.5, 6, SHINE)),
    # The tea cup on its saucer: white with a pink band and a heart, the handle on the right.
    R + "cup.png": pic(100, 64, ellipse(48, 58, 47, 6, "#8fd3ff", "ink", 2),
                       line(80, 14, 96, 20, 8, "ink"), line(96, 20, 80, 42, 8, "ink"), line(82, 15, 94, 20, 3, "white"),
                       line(94, 21, 81, 39, 3, "white"),
                       poly([(12, 4), (82, 4), (74, 56), (20, 56)], "white", "ink", 3),
                       poly([(14, 12), (81, 12), (80, 19), (15, 19)], "#ff8fb8"),
                       line(22, 26, 24, 46, 3, "#eef3fb"), _heart(47, 36, 9, "#ff5fa2")),
    R + "teaInCup.png": pic(66, 12, ellipse(33, 6, 32, 6, "#c8885a")),
    R + "teaStream.png": pic(12, 100, rrect(2, 0, 8, 100, 4, "#c8885a")),
    R + "sandwich1.png": _sandwich_half(True),
    R + "sandwich2.png": _sandwich_half(False),
    R + "knife1.png": pic(170, 30, *_knife(170, "#3d8bfd", serrated=True)),
    # The fork, tines to the right: the blue handle of the sandwich knife's set, a neck
    # widening into the head and four tines with round tips.
    R + "fork.png": pic(160, 34, *_fork()),
}
