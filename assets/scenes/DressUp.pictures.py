# Pictures of the dress-up level's room (DressUpRoom/...): her bedroom with a window and a gym
# pennant, the wardrobe ("grid1") that holds the five kinds as buttons ("btn_0" tops, "btn_1"
# trousers, "btn_2" shoes, "btn_3" dumbbells, "btn_4" hula hoops), and the grid's panel with
# its arrows.
from assetgen.art import *
from _makeup_room import arrow, badge, panel

R = "DressUpRoom/"


def _bg():
    ops = [gradient(0, 0, 960, 560, "#d8f0ff", "#bfe0f7")]
    for x in range(0, 960, 48):
        ops.append(rect(x, 0, 24, 560, "#cde9fb"))
    ops += [rect(0, 540, 960, 100, "floor"), rect(0, 536, 960, 8, "wood", "ink", 2)]
    for x in range(0, 960, 120):
        ops.append(line(x, 544, x - 30, 640, 2, "#c49a70"))
    # a window with the morning sky
    ops += [rrect(250, 60, 170, 150, 10, "white", "ink", 3), rect(262, 72, 146, 126, "sky"),
            circle(370, 110, 20, "yellow"), line(335, 72, 335, 198, 5, "white"), line(262, 135, 408, 135, 5, "white")]
    # a pennant on the wall
    ops += [poly([(560, 70), (700, 90), (560, 120)], "#e8434f", "ink", 3), text(612, 95, "GYM", 3, "white", "ink"),
            line(560, 60, 560, 130, 4, "brown")]
    # a rug where she stands
    ops += [ellipse(480, 600, 210, 30, "#f59ac0", "ink", 3), ellipse(480, 600, 170, 20, "#ffc2dc")]
    return pic(960, 640, *ops)


def _wardrobe():
    return pic(140, 510, rrect(0, 0, 140, 510, 18, "ink"), rrect(4, 4, 132, 502, 15, "wood"),
               rrect(12, 12, 116, 486, 10, "#f6e2c8"), line(70, 14, 70, 496, 2, "#d8b88f"))


def _top():
    return [poly([(22, 28), (38, 20), (44, 26), (52, 26), (58, 20), (74, 28), (70, 40), (64, 38), (64, 70),
                  (32, 70), (32, 38), (26, 40)], "#e8434f", "ink", 2), circle(48, 48, 6, "#ffd23f")]


def _trousers():
    return [poly([(30, 18), (66, 18), (70, 74), (54, 74), (48, 36), (42, 74), (26, 74)], "#3d8bfd", "ink", 2),
            rect(30, 18, 36, 7, "white", "ink", 2)]


def _shoe():
    return [poly([(20, 60), (24, 48), (40, 44), (50, 32), (72, 32), (74, 60)], "#5cb85c", "ink", 2),
            rrect(16, 56, 62, 12, 5, "white", "ink", 2), line(44, 52, 64, 38, 4, "white")]


def _dumbbell():
    return [line(26, 48, 70, 48, 6, "#6d7580"), rrect(16, 34, 16, 28, 5, "#9b5de5", "ink", 2),
            rrect(64, 34, 16, 28, 5, "#9b5de5", "ink", 2)]


def _hoop():
    import math
    ops = []
    for j in range(12):
        a0, a1 = math.radians(j * 30), math.radians(j * 30 + 30)
        p0 = (48 + 30 * math.cos(a0), 48 + 22 * math.sin(a0))
        p1 = (48 + 30 * math.cos(a1), 48 + 22 * math.sin(a1))
        ops.append(line(*p0, *p1, 8, ("#f7941d", "#ffffff", "#2ab7a9")[j % 3]))
    return ops


PICTURES = {
    R + "bg.png": _bg(),
    R + "grid1.png": _wardrobe(),
    R + "btn_0.png": pic(88, 100, *badge(88, 100, "#e8434f", "TOPS", *_top())),
    R + "btn_1.png": pic(88, 100, *badge(88, 100, "#3d8bfd", "PANTS", *_trousers())),
    R + "btn_2.png": pic(88, 100, *badge(88, 100, "#5cb85c", "SHOES", *_shoe())),
    R + "btn_3.png": pic(88, 100, *badge(88, 100, "#9b5de5", "LIFT", *_dumbbell())),
    R + "btn_4.png": pic(88, 100, *badge(88, 100, "#f7941d", "HOOP", *_hoop())),
    R + "gridPanel.png": pic(140, 470, *panel(140, 470, "#f4fbff", "#3d8bfd")),
    R + "up.png": pic(76, 40, *arrow(76, 40, True, "#3d8bfd")),
    R + "down.png": pic(76, 40, *arrow(76, 40, False, "#3d8bfd")),
}
