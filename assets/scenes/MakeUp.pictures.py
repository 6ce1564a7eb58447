# Pictures of the make-up level's room (MakeUpRoom/...): the wall with the lit mirror, the
# dressing table ("shelve_5") with the five make-up kinds on it as buttons ("btn_0" lips,
# "btn_1" lenses, "btn_2" brows, "btn_3" eye shade, "btn_4" eye shine), and the grid's panel
# with its two arrows.
import math

from assetgen.art import *
from _makeup_room import arrow, badge, panel, star

R = "MakeUpRoom/"


def _bg():
    ops = [gradient(0, 0, 960, 640, "#ffe0ee", "#ffc4dc")]
    for y in range(20, 640, 60):
        for x in range(20 + (30 if (y // 60) % 2 else 0), 960, 60):
            ops.append(circle(x, y, 5, "#ffd0e4"))
    # the mirror with its bulbs behind her
    ops += [rrect(288, 24, 424, 500, 40, "ink"), rrect(294, 30, 412, 488, 36, "#e8b923"),
            rrect(316, 52, 368, 444, 24, "#f2fbff"), poly([(360, 60), (420, 60), (330, 220), (320, 150)], "#ffffff"),
            poly([(600, 440), (660, 360), (676, 420), (640, 488)], "#ffffff")]
    for k in range(7):
        x = 320 + k * 60
        ops += [circle(x, 30, 11, "#fff6c2", "ink", 2)]
    for k in range(1, 8):
        y = 30 + k * 62
        ops += [circle(296, y, 11, "#fff6c2", "ink", 2), circle(704, y, 11, "#fff6c2", "ink", 2)]
    # (the level's buttons stand on the bare wall at the right: a rail behind them would stay,
    # empty, in her photo, which is taken without them)
    # a shelf with perfume bottles, up left
    ops += [rect(150, 150, 120, 12, "wood", "ink", 2), rrect(160, 104, 24, 46, 6, "#c9a0f0", "ink", 2),
            rect(166, 94, 12, 12, "#e8b923", "ink", 2), rrect(196, 114, 30, 36, 10, "#9ff0ff", "ink", 2),
            rect(205, 104, 12, 12, "#e8b923", "ink", 2), rrect(236, 120, 22, 30, 6, "#ff9ac0", "ink", 2)]
    return pic(960, 640, *ops)


def _table():
    return pic(720, 120, rrect(0, 0, 720, 30, 12, "ink"), rrect(3, 3, 714, 24, 10, "#fff0f6"),
               rect(16, 26, 688, 94, "#f59ac0", "ink", 3), rect(26, 40, 668, 6, "#ffffff66"),
               circle(120, 84, 7, "#e8b923", "ink", 2), circle(600, 84, 7, "#e8b923", "ink", 2))


def _lipstick():
    return [rrect(38, 48, 20, 30, 3, "#c9ced6", "ink", 2), rect(40, 34, 16, 16, "#e8b923", "ink", 2),
            poly([(41, 35), (41, 18), (55, 10), (55, 35)], "#e0202e", "ink", 2)]


def _eye_icon():
    return [ellipse(48, 44, 26, 17, "white", "ink", 2), circle(48, 44, 12, "#3d8bfd"), circle(48, 44, 5, "ink"),
            circle(44, 40, 3, "white"), line(22, 40, 16, 32, 3, "ink"), line(74, 40, 80, 32, 3, "ink")]


def _brow_icon():
    return [line(22, 36, 40, 26, 8, "#4a2c1a"), line(40, 26, 60, 24, 8, "#4a2c1a"), line(60, 24, 74, 32, 7, "#4a2c1a"),
            ellipse(48, 54, 20, 10, "white", "ink", 2), circle(48, 54, 6, "#6b4a2e"),
            line(66, 72, 80, 56, 5, "#4a2c1a"), line(76, 60, 82, 52, 5, "#e8d6b8")]


def _palette_icon():
    return [rrect(18, 20, 60, 50, 10, "#c9ced6", "ink", 2), circle(34, 36, 9, "#9b5de5"), circle(62, 36, 9, "#f59ac0"),
            circle(34, 58, 9, "#3d8bfd"), circle(62, 58, 9, "#e8b923")]


def _shine_icon():
    return [star(48, 42, 22, "#ffd23f"), star(24, 26, 9, "#ff6fa8"), star(74, 62, 9, "#5ab8ff"),
            circle(72, 24, 4, "#b57cf2"), circle(24, 64, 4, "#7be07b")]


PICTURES = {
    R + "bg.png": _bg(),
    R + "shelve_5.png": _table(),
    R + "btn_0.png": pic(96, 112, *badge(96, 112, "#e8434f", "LIPS", *_lipstick())),
    R + "btn_1.png": pic(96, 112, *badge(96, 112, "#3d8bfd", "EYES", *_eye_icon())),
    R + "btn_2.png": pic(96, 112, *badge(96, 112, "#8d5a3b", "BROWS", *_brow_icon())),
    R + "btn_3.png": pic(96, 112, *badge(96, 112, "#9b5de5", "SHADE", *_palette_icon())),
    R + "btn_4.png": pic(96, 112, *badge(96, 112, "#e8a526", "SHINE", *_shine_icon())),
    R + "gridPanel.png": pic(104, 450, *panel(104, 450, "#fff7fb", "#f59ac0")),
    R + "arrowup.png": pic(70, 40, *arrow(70, 40, True, "#ff6fa8")),
    R + "arrowDown.png": pic(70, 40, *arrow(70, 40, False, "#ff6fa8")),
}
