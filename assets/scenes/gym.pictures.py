# Pictures of the gym level (scenes/gym/..., girl1Sirtting/..., girl2Sirtting/...): the gym
# with windows, a mirror, wall bars and a dumbbell rack, the bench of the two seated women,
# the panel of the three station buttons (hula hoop, jumping jacks, bike), the hold bar with
# its filling and the two captions.
from assetgen.art import *
from _gym_art import dumbbell, room, seated_pictures, sign, star, window

G = "gym/"
HOOP = ("#ff5fa2", "yellow", "#3ec1d3")


def _rack():
    ops = [rect(0, 20, 12, 150, "#6b7280", "ink", 2), rect(168, 20, 12, 150, "#6b7280", "ink", 2),
           rect(0, 60, 180, 10, "#6b7280", "ink", 2), rect(0, 120, 180, 10, "#6b7280", "ink", 2)]
    for x, c in ((40, "#e8434f"), (90, "#3d8bfd"), (140, "#ffd23f")):
        ops += dumbbell(x, 50, 26, c) + dumbbell(x, 110, 26, c)
    return ops


def _bg():
    ops = room(430)
    ops += window(40, 60, 200, 200) + window(700, 60, 200, 200)
    # Mirror with a frame, wall bars, the sign, a clock.
    ops += [rrect(300, 110, 340, 250, 10, "#b9c6d2", "ink", 4), gradient(310, 120, 320, 230, "#e9f1f7", "#c9d7e3"),
            line(340, 140, 400, 200, 6, "#ffffff99"), line(360, 140, 440, 220, 3, "#ffffff77")]
    ops += sign(470, 60, "GYM")
    ops += [circle(600, 50, 26, "white", "ink", 3), line(600, 50, 600, 32, 3, "ink"), line(600, 50, 612, 56, 3, "ink")]
    for k in range(6):
        ops.append(line(50 + 30 * k, 290, 50 + 30 * k, 430, 5, "#c58b52"))
    ops += [line(40, 300, 210, 300, 6, "#a8774b"), line(40, 340, 210, 340, 6, "#a8774b"), line(40, 380, 210, 380, 6, "#a8774b")]
    ops += [op for op in _rack_at(730, 260)]
    # The bench of the seated women.
    ops += [rrect(640, 440, 300, 26, 10, "#3d8bfd", "ink", 3), rect(660, 462, 14, 60, "#4a4f57", "ink", 2),
            rect(906, 462, 14, 60, "#4a4f57", "ink", 2)]
    return pic(960, 640, *ops)


def _rack_at(x, y):
    out = []
    for op in _rack():
        kind = op[0]
        if kind in ("rect", "rrect"):
            out.append((kind, op[1] + x, op[2] + y) + op[3:])
        elif kind == "line":
            out.append(("line", op[1] + x, op[2] + y, op[3] + x, op[4] + y) + op[5:])
        else:
            out.append(op)
    return out


def _button(icon, label, c):
    return pic(110, 110, rrect(0, 0, 110, 110, 24, "ink"), rrect(4, 4, 102, 102, 20, c),
               rrect(10, 8, 90, 26, 12, "#ffffff55"), *icon, text(55, 96, label, 2, "white", "ink"))


def _hoop_icon():
    from _gym_art import arc
    return ([circle(55, 22, 10, "skin", "ink", 2), line(55, 32, 55, 62, 8, "#ff5fa2"), line(55, 34, 36, 18, 5, "skin"),
             line(55, 34, 74, 18, 5, "skin"), line(52, 62, 44, 82, 6, "purple"), line(58, 62, 66, 82, 6, "purple")]
            + arc(55, 52, 32, 9, 0, 360, 5, "yellow", steps=24))


def _jump_icon():
    return [circle(55, 22, 10, "skin", "ink", 2), line(55, 32, 55, 60, 8, "#ff5fa2"), line(55, 36, 32, 14, 5, "skin"),
            line(55, 36, 78, 14, 5, "skin"), line(53, 60, 36, 82, 6, "purple"), line(57, 60, 74, 82, 6, "purple"),
            star(88, 30, 9, "yellow")]


def _bike_icon():
    return [circle(32, 66, 16, "#4a4f57", "ink", 2), circle(32, 66, 7, "#c9ced6"), line(32, 66, 60, 56, 5, "red"),
            line(60, 56, 70, 28, 5, "red"), line(60, 56, 86, 80, 6, "red"), line(26, 84, 90, 84, 6, "#4a4f57"),
            line(32, 66, 28, 30, 5, "red"), line(20, 28, 38, 28, 5, "ink"), rrect(62, 24, 20, 8, 4, "ink")]


PICTURES = {
    G + "bg.png": _bg(),
    G + "panel.png": pic(150, 420, rrect(0, 0, 150, 420, 30, "ink"), rrect(5, 5, 140, 410, 26, "#fff4dc"),
                         rrect(12, 10, 126, 34, 14, "#ffd23f", "ink", 2), text(75, 27, "GYM", 3, "white", "ink")),
    G + "btn0.png": _button(_hoop_icon(), "HOOP", "#ff8fb8"),
    G + "btn1.png": _button(_jump_icon(), "JUMP", "#2ab7a9"),
    G + "btn2.png": _button(_bike_icon(), "BIKE", "#3d8bfd"),
    # The mark of a finished station: a green badge with a white tick in a gold rim.
    G + "done.png": pic(46, 46, circle(23, 23, 22, "ink"), circle(23, 23, 19, "#ffd23f"), circle(23, 23, 15, "#22b35e"),
                        line(13, 24, 20, 31, 7, "ink"), line(20, 31, 33, 15, 7, "ink"),
                        line(14, 24, 20, 30, 4, "white"), line(20, 30, 32, 16, 4, "white")),
    # The hold bar: a frame with a "HOLD" tag; the filling grows from the left (its scale);
    # marks at quarters and the goal star on top of it.
    G + "bar.png": pic(480, 64, rrect(0, 0, 480, 64, 28, "ink"), rrect(5, 5, 470, 54, 24, "#e6e9ee"),
                       rrect(14, 14, 452, 36, 16, "#b9c1cc")),
    G + "barFill.png": pic(452, 36, rrect(0, 0, 452, 36, 16, "#5cb85c"), rrect(4, 3, 444, 12, 6, "#a6e3a6"),
                           *[line(30 + 40 * k, 34, 50 + 40 * k, 2, 8, "#4aa34a") for k in range(11)]),
    G + "barMarks.png": pic(480, 64, *[line(14 + 113 * k, 10, 14 + 113 * k, 54, 3, "#2b223399") for k in (1, 2, 3)],
                            star(456, 32, 24, "yellow")),
    G + "text1.png": pic(460, 56, text(230, 28, "KEEP HOLDING!", 5, "#ffd23f", "ink")),
    G + "text2.png": pic(560, 56, text(280, 28, "PRESS AND HOLD AGAIN!", 4, "white", "ink")),
    **seated_pictures("girl1Sirtting"),
    **seated_pictures("girl2Sirtting"),
}
