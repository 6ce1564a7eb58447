# Pictures of the gym-cleaning level (scenes/cleaning/..., vace/...): the gym after the
# work-out with a wall shelf, rubbish on the floor (paper, a banana peel, an empty bottle, a
# can) and a basket for it; gym things to put back (a ball, a skipping rope, a kettlebell, a
# rolled mat) with their dashed outlines on the shelf; two spiders in a web and the duster
# that sweeps them away; the dumbbell with its nut and the hammer; the music player with its
# disc and play button; the three parts of a vase, the grid of six flowers, the six finished
# vases ("vace/1.png" .. "vace/6.png") and the tick button.
import math

from assetgen.art import *
from _gym_art import arc, dumbbell, room, sign, star, window

C = "cleaning/"
FLOWERS = [("#e8434f", "#ffd23f"), ("#ffd23f", "#f7941d"), ("#9b5de5", "#ffd23f"), ("#ff8fb8", "white"),
           ("#3d8bfd", "white"), ("white", "#ffd23f")]


def _bg():
    ops = room(410)
    ops += window(40, 40, 190, 180)
    ops += sign(470, 56, "GYM")
    ops += [circle(640, 60, 26, "white", "ink", 3), line(640, 60, 640, 42, 3, "ink"), line(640, 60, 652, 66, 3, "ink")]
    ops += [rrect(880, 260, 60, 150, 10, "#c9ced6", "ink", 3), rect(890, 280, 40, 60, "#9aa0a6")]  # a locker
    return pic(960, 640, *ops)


def _dashed_outline(w, h, shape):
    """A pale silhouette with a dashed rim: where a gym thing goes back on the shelf."""
    ops = []
    if shape == "ellipse":
        ops.append(ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, "#2b223333"))
        for k in range(0, 360, 30):
            ops += arc(w / 2, h / 2, w / 2 - 3, h / 2 - 3, k, k + 18, 4, "#2b2233cc", steps=4)
    else:
        ops.append(rrect(3, 3, w - 6, h - 6, 10, "#2b223333"))
        for x in range(8, w - 8, 18):
            ops += [line(x, 3, x + 10, 3, 4, "#2b2233cc"), line(x, h - 3, x + 10, h - 3, 4, "#2b2233cc")]
        for y in range(8, h - 8, 18):
            ops += [line(3, y, 3, y + 10, 4, "#2b2233cc"), line(w - 3, y, w - 3, y + 10, 4, "#2b2233cc")]
    return pic(w, h, *ops)


def _spider():
    ops = []
    for side in (-1, 1):
        for k, a in enumerate((-40, -10, 20, 50)):
            r = math.radians(a)
            kx, ky = 40 + side * 26 * math.cos(r), 40 + 20 * math.sin(r) - 8
            fx, fy = 40 + side * 38 * math.cos(r), 40 + 34 * math.sin(r) + 6
            ops += [line(40, 40, round(kx, 2), round(ky, 2), 4, "ink"), line(round(kx, 2), round(ky, 2), round(fx, 2), round(fy, 2), 3, "ink")]
    ops += [ellipse(40, 46, 17, 19, "#3a2f45", "ink", 2), circle(40, 26, 11, "#3a2f45", "ink", 2),
            circle(35, 24, 4, "white"), circle(45, 24, 4, "white"), circle(35, 25, 2, "ink"), circle(45, 25, 2, "ink"),
            line(34, 48, 46, 48, 2, "#e8434f")]
    return pic(80, 80, *ops)


def _web():
    ops = []
    cx, cy = 100, 70
    for k in range(8):
        a = math.radians(k * 45)
        ops.append(line(cx, cy, round(cx + 96 * math.cos(a), 2), round(cy + 66 * math.sin(a), 2), 2, "#ffffffcc"))
    for r in (20, 40, 62, 86):
        ops += arc(cx, cy, r, r * 0.7, 0, 360, 2, "#ffffffcc", steps=16)
    return pic(200, 140, *ops)


def _vase_parts():
    return {
        C + "part1.png": pic(124, 32, rrect(2, 2, 120, 28, 10, "#2ab7a9", "ink", 3), rect(14, 12, 96, 5, "#7fe0d4")),
        C + "part2.png": pic(132, 74, ellipse(66, 37, 63, 34, "#2ab7a9", "ink", 3),
                             *[circle(30 + 24 * k, 37, 6, "#ffd23f") for k in range(4)]),
        C + "part3.png": pic(76, 44, rrect(12, 4, 52, 38, 8, "#2ab7a9", "ink", 3), rrect(2, 0, 72, 12, 6, "#1e8c81", "ink", 2)),
    }


def _flower(cx, cy, petal, middle, r=26):
    ops = []
    for k in range(6):
        a = math.radians(k * 60)
        ops.append(circle(round(cx + r * 0.75 * math.cos(a), 2), round(cy + r * 0.75 * math.sin(a), 2), r * 0.55, petal, "ink", 2))
    ops.append(circle(cx, cy, r * 0.42, middle, "ink", 2))
    return ops


def _vace(n):
    """The finished vase with flower n: the flower (stem, leaves, head) above the three parts."""
    petal, middle = FLOWERS[n - 1]
    ops = [line(80, 40, 80, 178, 6, "#3d9a3d"), ellipse(60, 120, 20, 8, "#5cb85c", "ink", 2),
           ellipse(100, 100, 20, 8, "#5cb85c", "ink", 2)]
    ops += _flower(80, 48, petal, middle, r=40)
    ops += [rrect(46, 160, 68, 40, 8, "#2ab7a9", "ink", 3), rrect(38, 156, 84, 12, 6, "#1e8c81", "ink", 2),
            ellipse(80, 235, 63, 34, "#2ab7a9", "ink", 3), *[circle(44 + 24 * k, 235, 6, "#ffd23f") for k in range(4)],
            rrect(20, 268, 120, 28, 10, "#2ab7a9", "ink", 3), rect(32, 278, 96, 5, "#7fe0d4")]
    return pic(160, 300, *ops)


PICTURES = {
    C + "bg.png": _bg(),
    C + "shelf.png": pic(480, 40, rrect(0, 0, 480, 22, 6, "wood", "ink", 3), rect(40, 20, 14, 20, "#a8774b", "ink", 2),
                         rect(426, 20, 14, 20, "#a8774b", "ink", 2)),
    # The rubbish.
    C + "paper.png": pic(60, 52, poly([(6, 20), (22, 4), (44, 8), (56, 26), (48, 46), (24, 50), (4, 38)], "white", "ink", 3),
                         line(16, 20, 32, 30, 2, "lightgrey"), line(32, 30, 44, 18, 2, "lightgrey"), line(24, 40, 32, 30, 2, "lightgrey")),
    C + "banana.png": pic(70, 50, poly([(8, 12), (30, 30), (60, 22), (64, 30), (36, 44), (4, 20)], "#ffd23f", "ink", 3),
                          poly([(30, 30), (20, 46), (28, 48), (36, 38)], "#ffe680", "ink", 2),
                          poly([(40, 32), (58, 44), (62, 38), (52, 30)], "#ffe680", "ink", 2), rect(2, 8, 8, 8, "brown")),
    C + "bottle.png": pic(36, 86, rrect(4, 20, 28, 64, 10, "#9fe0ff", "ink", 3), rect(11, 6, 14, 16, "#9fe0ff", "ink", 2),
                          rect(10, 0, 16, 8, "blue", "ink", 2), rect(6, 44, 24, 14, "white"), line(12, 28, 12, 76, 3, "#ffffff99")),
    C + "can.png": pic(40, 62, rrect(2, 4, 36, 56, 6, "red", "ink", 3), ellipse(20, 7, 16, 5, "#d0d4da", "ink", 2),
                       rect(6, 24, 28, 14, "white"), text(20, 31, "COLA", 1, "red")),
    # The basket: its back with the inside, and its front rim (drawn over what falls in).
    C + "basket.png": pic(160, 150, ellipse(80, 26, 74, 20, "#6b3e26", "ink", 3),
                          poly([(8, 26), (152, 26), (134, 146), (26, 146)], "#c58b52", "ink", 3)),
    C + "basketFront.png": pic(160, 100, poly([(8, 0), (152, 0), (138, 96), (22, 96)], "#c58b52", "ink", 3),
                               *[line(8 + 16 * k, 0, 22 + 13 * k, 96, 3, "#a8774b") for k in range(1, 9)],
                               line(12, 30, 148, 30, 3, "#a8774b"), line(16, 62, 144, 62, 3, "#a8774b"),
                               rrect(0, 0, 160, 14, 7, "#8d5a3b", "ink", 2), text(80, 48, "TRASH", 2, "white", "ink")),
    # The gym things and their places on the shelf.
    C + "ball.png": pic(76, 76, circle(38, 38, 36, "#ff8fb8", "ink", 3), *arc(38, 38, 36, 14, 0, 360, 3, "white"),
                        ellipse(26, 22, 10, 6, "#ffffffaa")),
    C + "rope.png": pic(96, 64, *arc(48, 28, 34, 26, 0, 360, 4, "#9b5de5", steps=24),
                        rrect(4, 40, 16, 24, 6, "#ffd23f", "ink", 2), rrect(76, 40, 16, 24, 6, "#ffd23f", "ink", 2)),
    C + "kettlebell.png": pic(70, 76, *arc(35, 24, 22, 20, 180, 360, 8, "#4a4f57"), line(13, 24, 13, 36, 8, "#4a4f57"),
                              line(57, 24, 57, 36, 8, "#4a4f57"), ellipse(35, 50, 32, 26, "#4a4f57", "ink", 3),
                              text(35, 52, "8", 3, "white")),
    C + "mat.png": pic(100, 54, rrect(2, 6, 78, 42, 18, "#2ab7a9", "ink", 3), circle(78, 27, 22, "#2ab7a9", "ink", 3),
                       *arc(78, 27, 12, 12, 0, 330, 3, "#1e8c81"), line(20, 6, 20, 48, 4, "#ffd23f")),
    C + "shadow1.png": _dashed_outline(76, 76, "ellipse"),
    C + "shadow2.png": _dashed_outline(96, 64, "rect"),
    C + "shadow3.png": _dashed_outline(70, 76, "rect"),
    C + "shadow4.png": _dashed_outline(100, 54, "rect"),
    # The spiders, their web and the duster.
    C + "spider.png": _spider(),
    C + "web.png": _web(),
    C + "brush.png": pic(200, 64, rrect(0, 26, 120, 12, 6, "wood", "ink", 2),
                         *[ellipse(126 + 12 * k, 32 + (k % 2) * 4, 22, 12 + k * 2, c, "ink", 2)
                           for k, c in enumerate(("#ff5fa2", "#ffd23f", "#3ec1d3", "#9b5de5", "#ff5fa2"))]),
    # The dumbbell task.
    C + "board.png": pic(440, 260, rrect(0, 0, 440, 260, 26, "ink"), rrect(5, 5, 430, 250, 22, "#fff4dc"),
                         rrect(14, 14, 412, 232, 18, "#fde7c3")),
    C + "dumbbell.png": pic(320, 110, rrect(20, 47, 280, 16, 6, "#9aa0a6", "ink", 2),
                            rrect(30, 5, 30, 100, 8, "#e8434f", "ink", 3), rrect(62, 15, 22, 80, 8, "#e8434f", "ink", 3),
                            rrect(14, 40, 16, 30, 4, "#4a4f57", "ink", 2),
                            rrect(236, 15, 22, 80, 8, "#e8434f", "ink", 3), rrect(260, 5, 30, 100, 8, "#e8434f", "ink", 3)),
    C + "nut.png": pic(64, 64, poly([(32, 2), (58, 17), (58, 47), (32, 62), (6, 47), (6, 17)], "#ffd23f", "ink", 3),
                       circle(32, 32, 12, "#fff4dc", "ink", 3)),
    C + "hammer.png": pic(120, 70, rrect(0, 30, 90, 12, 6, "wood", "ink", 2), rrect(84, 4, 34, 62, 8, "#4a4f57", "ink", 3),
                          rect(88, 10, 8, 50, "#9aa0a6")),
    # The music task.
    C + "player.png": pic(300, 170, rrect(0, 20, 300, 150, 26, "#9b5de5", "ink", 4), rrect(90, 0, 120, 26, 10, "ink"),
                          circle(62, 96, 44, "#3a2f45", "ink", 3), circle(62, 96, 18, "#6b5a7d"),
                          circle(238, 96, 44, "#3a2f45", "ink", 3), circle(238, 96, 18, "#6b5a7d"),
                          circle(150, 92, 46, "#2b2233"), circle(150, 92, 40, "#4a3f5a", "ink", 2)),
    C + "cd.png": pic(84, 84, circle(42, 42, 40, "#d0d4da", "ink", 3), circle(42, 42, 30, "#9fe0ff"),
                      circle(42, 42, 20, "#ff8fb8"), circle(42, 42, 9, "white", "ink", 2), line(20, 26, 34, 16, 3, "#ffffffcc")),
    C + "playBtn.png": pic(84, 84, circle(42, 42, 40, "ink"), circle(42, 42, 36, "#5cb85c"),
                           poly([(32, 24), (62, 42), (32, 60)], "white", "ink", 2)),
    C + "note.png": pic(44, 56, line(32, 6, 32, 44, 5, "ink"), ellipse(22, 44, 13, 10, "ink"), line(32, 6, 42, 16, 6, "ink")),
    # The vase task.
    **_vase_parts(),
    C + "grid.png": pic(240, 350, rrect(0, 0, 240, 350, 26, "ink"), rrect(5, 5, 230, 340, 22, "#e6f7e6"),
                        rrect(14, 10, 212, 28, 12, "#5cb85c", "ink", 2), text(120, 24, "PICK ONE", 2, "white", "ink")),
    **{C + "flower" + str(n) + ".png": pic(96, 96, rrect(0, 0, 96, 96, 18, "ink"), rrect(3, 3, 90, 90, 16, "white"),
                                           *_flower(48, 48, *FLOWERS[n - 1], r=30)) for n in range(1, 7)},
    **{"vace/" + str(n) + ".png": _vace(n) for n in range(1, 7)},
    C + "tick.png": pic(96, 96, circle(48, 48, 46, "ink"), circle(48, 48, 42, "#5cb85c"),
                        line(26, 50, 42, 66, 10, "white"), line(42, 66, 72, 32, 10, "white")),
}
