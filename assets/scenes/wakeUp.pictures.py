# Pictures of the wake-up level (scenes/wakeUp/..., clock/..., popUp/..., indication/...):
# a bedroom in the morning with the bed, the alarm clock on its shelf, a calendar on the
# wall, the bedside counter that the tools come to, the button panel of the five morning
# tasks and every tool: toothpaste, toothbrush, comb, perfume, cereal, milk, bowl, spoon,
# juice glass and a marker pen.
import math

from assetgen.art import *

W = "wakeUp/"


def _star(cx, cy, r, c, outline=None):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return poly(pts, c, outline, 2)


def _brush(w, h, y):
    """A toothbrush lying with the bristles at the right end."""
    return [rrect(0, y + 6, w - 40, 12, 6, "#3d8bfd", "ink", 2), rrect(w - 46, y + 4, 14, 16, 4, "#3d8bfd", "ink", 2),
            rect(w - 36, y - 6, 34, 12, "white", "ink", 2),
            line(w - 30, y - 6, w - 30, y + 5, 1, "#9ec9ff"), line(w - 22, y - 6, w - 22, y + 5, 1, "#9ec9ff"),
            line(w - 14, y - 6, w - 14, y + 5, 1, "#9ec9ff")]


def _paste(cx, cy):
    return [ellipse(cx, cy, 17, 6, "white", "ink", 1), ellipse(cx - 4, cy - 4, 10, 4, "#7fd3ff"),
            ellipse(cx + 3, cy - 7, 6, 3, "white")]


def _icon_button(*icon):
    return pic(80, 80, rrect(0, 0, 80, 80, 18, "ink"), rrect(3, 3, 74, 74, 15, "#fff4dc"),
               rrect(8, 6, 64, 20, 10, "#ffffff88"), *icon)


def _calendar():
    ops = [rect(0, 10, 150, 130, "white", "ink", 3), rect(3, 13, 144, 30, "red"), text(75, 28, "MORNING", 2, "white"),
           circle(40, 10, 6, "grey", "ink", 2), circle(110, 10, 6, "grey", "ink", 2)]
    for r in range(3):
        for c in range(5):
            ops.append(rect(10 + c * 27, 50 + r * 28, 24, 24, "#f2f2f2", "lightgrey", 1))
    ops.append(text(23 + 27 * 2, 63 + 28, "1", 2, "ink"))
    return pic(150, 140, *ops)


PICTURES = {
    # The room: a pink wall with a window on the morning sky, a shelf for the clock, a wooden
    # floor and a rug.
    W + "bg.png": pic(960, 640,
                      gradient(0, 0, 960, 500, "#ffe3ec", "#fff4f6"),
                      rect(0, 498, 960, 142, "floor"), rect(0, 494, 960, 8, "#c8925f"),
                      line(0, 560, 960, 560, 2, "#c8925f"), line(0, 610, 960, 610, 2, "#c8925f"),
                      rect(190, 30, 220, 160, "white", "ink", 4), gradient(198, 38, 204, 144, "#8fd3ff", "#ffe9a8"),
                      circle(360, 80, 26, "#ffd23f", "orange", 3), ellipse(250, 70, 30, 12, "white"),
                      line(300, 38, 300, 182, 4, "white"), line(198, 110, 402, 110, 4, "white"),
                      poly([(176, 24), (230, 24), (214, 200), (176, 200)], "#ff8fb8", "ink", 2),
                      poly([(424, 24), (370, 24), (386, 200), (424, 200)], "#ff8fb8", "ink", 2),
                      rect(170, 18, 260, 10, "wood", "ink", 2),
                      rrect(505, 140, 140, 14, 5, "wood", "ink", 2),
                      ellipse(420, 600, 300, 34, "#b39ddb"), ellipse(420, 600, 260, 24, "#d1c4e9")),
    # The bed behind the heroine: headboard, pillow and mattress.
    W + "bed.png": pic(440, 300, rrect(10, 0, 420, 210, 60, "#f59ac0", "ink", 4), rrect(40, 30, 360, 40, 20, "#ffc1d9"),
                       _star(80, 100, 14, "white"), _star(360, 100, 14, "white"),
                       rrect(110, 110, 220, 70, 30, "white", "ink", 3),
                       rrect(0, 190, 440, 110, 20, "#fdfdfd", "ink", 3)),
    W + "blanket.png": pic(430, 190, rrect(0, 0, 430, 190, 40, "#9b5de5", "ink", 4),
                           rrect(10, 10, 410, 30, 15, "#c9a7f5"),
                           *[_star(60 + 78 * i, 95 + 40 * (i % 2), 13, "#ffd23f") for i in range(5)]),
    # Closed eyelids over the heroine's eyes while she sleeps (the scene fades them as she
    # wakes up).
    W + "sleepEyes.png": pic(88, 36, rrect(0, 0, 88, 36, 14, "skin"),
                             line(8, 17, 17, 23, 3, "ink"), line(17, 23, 29, 23, 3, "ink"), line(29, 23, 36, 17, 3, "ink"),
                             line(52, 17, 59, 23, 3, "ink"), line(59, 23, 71, 23, 3, "ink"), line(71, 23, 80, 17, 3, "ink")),
    W + "zzz.png": pic(90, 80, text(18, 62, "Z", 5, "#6fa8ff", "ink"), text(48, 40, "Z", 4, "#6fa8ff", "ink"),
                       text(74, 16, "Z", 3, "#6fa8ff", "ink")),
    # The bedside counter on the right, where the tools come.
    W + "table.png": pic(360, 150, rect(0, 0, 360, 22, "wood", "ink", 3), rect(12, 22, 336, 128, "#d9a066", "ink", 3),
                         rect(30, 40, 140, 44, "#e8b77f", "ink", 2), rect(190, 40, 140, 44, "#e8b77f", "ink", 2),
                         circle(100, 62, 5, "ink"), circle(260, 62, 5, "ink")),
    W + "calendar.png": _calendar(),
    W + "cross.png": pic(40, 40, line(5, 5, 35, 35, 6, "red"), line(35, 5, 5, 35, 6, "red")),
    W + "pen.png": pic(22, 110, rrect(3, 0, 16, 20, 5, "#c62828", "ink", 2), rrect(2, 18, 18, 76, 6, "red", "ink", 2),
                       rect(5, 40, 12, 20, "white"), poly([(4, 92), (18, 92), (11, 108)], "#ffcc80", "ink", 2),
                       poly([(8, 100), (14, 100), (11, 108)], "#c62828")),
    # Toothpaste: a white tube with a blue stripe and a red cap.
    W + "tube.png": pic(100, 36, poly([(16, 6), (92, 2), (96, 34), (16, 30)], "white", "ink", 2),
                        rect(30, 12, 50, 10, "#3d8bfd"), rect(2, 10, 16, 16, "red", "ink", 2)),
    # The resting brush and the one the player holds (with paste on it): the same size, so
    # the held brush starts exactly where the resting one lies.
    W + "brush1.png": pic(150, 44, *_brush(150, 44, 24)),
    W + "brush.png": pic(150, 44, *_brush(150, 44, 24), *_paste(131, 14)),
    W + "paste.png": pic(40, 18, *_paste(20, 10)),
    W + "comb.png": pic(140, 44, rrect(0, 0, 140, 16, 7, "orange", "ink", 2),
                        *[rect(6 + 8 * i, 14, 4, 26, "orange", "ink", 1) for i in range(16)]),
    W + "perfume.png": pic(64, 96, rect(24, 0, 16, 14, "#c0c0c0", "ink", 2), rect(28, 12, 8, 12, "grey", "ink", 2),
                           rrect(2, 22, 60, 74, 16, "#ff5fa2", "ink", 3), rrect(10, 30, 20, 40, 8, "#ffffff66"),
                           _star(42, 62, 10, "white")),
    W + "spray.png": pic(90, 60, *[circle(10 + 14 * (i % 6), 10 + 13 * (i // 6) + (i % 2) * 5, 3 + (i % 3),
                                          "#ffb3d9aa") for i in range(24)]),
    W + "cereal.png": pic(72, 104, rect(0, 0, 72, 104, "#e8434f", "ink", 3), rect(8, 14, 56, 26, "yellow", "ink", 2),
                          text(36, 27, "O S", 2, "ink"), circle(24, 66, 9, "#f7c45f", "ink", 2),
                          circle(46, 76, 9, "#f7c45f", "ink", 2), circle(32, 88, 8, "#f7c45f", "ink", 2)),
    W + "milk.png": pic(52, 104, rect(16, 0, 20, 14, "#3d8bfd", "ink", 2),
                        poly([(16, 14), (36, 14), (50, 34), (50, 102), (2, 102), (2, 34)], "white", "ink", 3),
                        rect(6, 48, 40, 30, "#9ec9ff"), text(26, 63, "MILK", 1, "ink")),
    W + "bowl.png": pic(120, 56, ellipse(60, 10, 58, 9, "#3d8bfd", "ink", 2),
                        poly([(2, 10), (118, 10), (96, 52), (24, 52)], "#3d8bfd", "ink", 3),
                        ellipse(60, 10, 52, 6, "#bfe6ff")),
    W + "cerealIn.png": pic(100, 26, *[circle(8 + 12 * i, 14 + (i % 2) * 5, 6, "#f7c45f", "#b07a20", 2)
                                       for i in range(8)]),
    W + "milkIn.png": pic(104, 14, ellipse(52, 7, 51, 6, "white")),
    W + "spoon.png": pic(96, 26, rrect(0, 10, 64, 7, 3, "#c0c0c0", "ink", 2), ellipse(78, 13, 17, 11, "#d9d9d9", "ink", 2)),
    W + "glass.png": pic(54, 86, poly([(2, 2), (52, 2), (46, 84), (8, 84)], "#ffffff55", "ink", 3)),
    W + "juice.png": pic(44, 64, poly([(0, 0), (44, 0), (39, 64), (5, 64)], "orange"), rect(0, 0, 44, 6, "#ffb347")),
    # The panel of the five morning tasks and its buttons.
    W + "panel.png": pic(100, 450, rrect(0, 0, 100, 450, 30, "#6fa8ff", "ink", 4), rrect(8, 8, 84, 434, 24, "#bfe6ff")),
    W + "btn1.png": _icon_button(line(14, 56, 50, 28, 8, "#3d8bfd"), rect(44, 16, 24, 14, "white", "ink", 2),
                                 ellipse(56, 14, 12, 5, "#7fd3ff")),
    W + "btn2.png": _icon_button(rrect(12, 24, 56, 12, 5, "orange", "ink", 2),
                                 *[rect(15 + 7 * i, 34, 3, 22, "orange", "ink", 1) for i in range(8)]),
    W + "btn3.png": _icon_button(rect(34, 12, 12, 10, "#c0c0c0", "ink", 2),
                                 rrect(20, 22, 40, 46, 12, "#ff5fa2", "ink", 3), _star(40, 46, 9, "white")),
    W + "btn4.png": _icon_button(ellipse(40, 36, 30, 6, "#f7c45f", "#b07a20", 2),
                                 poly([(10, 38), (70, 38), (58, 66), (22, 66)], "#3d8bfd", "ink", 3)),
    W + "btn5.png": _icon_button(poly([(22, 14), (58, 14), (54, 70), (26, 70)], "#ffffff88", "ink", 3),
                                 poly([(24, 32), (56, 32), (54, 68), (26, 68)], "orange")),
    # The alarm clock: a red clock with two bells and a face; the ring marks show it ringing.
    "clock/clock.png": pic(110, 116, circle(22, 18, 16, "yellow", "ink", 3), circle(88, 18, 16, "yellow", "ink", 3),
                           line(20, 104, 10, 114, 6, "ink"), line(90, 104, 100, 114, 6, "ink"),
                           circle(55, 62, 48, "red", "ink", 4), circle(55, 62, 38, "white", "ink", 2),
                           line(55, 62, 55, 34, 4, "ink"), line(55, 62, 74, 70, 4, "ink"), circle(55, 62, 4, "ink"),
                           rect(51, 4, 8, 12, "ink")),
    "clock/ring.png": pic(170, 90, line(6, 30, 22, 40, 4, "orange"), line(2, 52, 20, 52, 4, "orange"),
                          line(6, 74, 22, 64, 4, "orange"), line(164, 30, 148, 40, 4, "orange"),
                          line(168, 52, 150, 52, 4, "orange"), line(164, 74, 148, 64, 4, "orange")),
    # The heroine's speech bubble after waking up.
    "popUp/bubble.png": pic(250, 140, ellipse(125, 60, 122, 58, "white", "ink", 4),
                            poly([(60, 104), (40, 138), (96, 112)], "white", "ink", 3), ellipse(125, 60, 117, 53, "white"),
                            text(125, 44, "GOOD", 4, "#ff5fa2", "ink"), text(125, 78, "MORNING!", 4, "#ff5fa2", "ink")),
    # The drag hint: a big hand, its fingertip at the top left corner.
    "indication/hand.png": pic(84, 100, line(14, 10, 34, 48, 18, "skin"), rrect(22, 38, 52, 56, 18, "skin", "ink", 3),
                               line(14, 10, 34, 48, 12, "skin"), circle(14, 10, 8, "skin"), rect(28, 88, 42, 12, "#ff5fa2"),
                               circle(8, 6, 14, "#ffffff55")),
}
