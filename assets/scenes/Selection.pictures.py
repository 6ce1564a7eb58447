# Pictures of the level map (scenes/Selection/...): the meadow with the road of the day, the
# ten round level buttons (the level's number and a picture of its activity), the pointing
# hand, the indicator ring and the dancer's stage.
import math

from assetgen.art import *
from _day_art import cloud, heart, ring, star, tree

S = "Selection/"

# Centres of the ten buttons in picture space (design y flipped): the indicator's places.
BUTTONS = [(835, 551), (633, 461), (798, 331), (634, 318), (732, 163),
           (598, 121), (431, 142), (206, 268), (127, 377), (356, 427)]
BTN = 116          # button picture size
R = BTN / 2 - 2    # rim radius
COLORS = ["yellow", "teal", "purple", "pink", "red", "blue", "green", "orange", "navy", "#c2185b"]


# --- activity icons, drawn in a 116 x 116 box around (58, 62) -----------------------------
def _alarm_clock():
    return [circle(40, 36, 12, "red", "ink", 2), circle(76, 36, 12, "red", "ink", 2),
            line(42, 86, 34, 96, 5, "ink"), line(74, 86, 82, 96, 5, "ink"),
            circle(58, 62, 28, "white", "ink", 4), line(58, 62, 58, 44, 4, "ink"), line(58, 62, 72, 68, 4, "ink"),
            circle(58, 62, 3, "red")]


def _face_spa():
    return [circle(58, 64, 30, "skin", "ink", 3), rect(28, 38, 60, 14, "pink", "ink", 2),
            circle(47, 64, 8, "#8bc34a", "ink", 2), circle(69, 64, 8, "#8bc34a", "ink", 2),
            circle(47, 64, 3, "#dcedc8"), circle(69, 64, 3, "#dcedc8"),
            line(50, 80, 66, 80, 3, "red")]


def _hair_style():
    # A comb and a pair of scissors.
    return [rect(26, 30, 18, 64, "orange", "ink", 2)] + [line(44, 34 + 6 * i, 54, 34 + 6 * i, 2, "ink") for i in range(10)] + [
        line(66, 30, 92, 76, 5, "grey"), line(92, 30, 66, 76, 5, "grey"),
        circle(64, 84, 9, "white", "red", 4), circle(94, 84, 9, "white", "red", 4), circle(79, 53, 3, "ink")]


def _make_up():
    return [rect(44, 60, 28, 36, "#c0c0c8", "ink", 3), rect(46, 50, 24, 12, "#ffd23f", "ink", 2),
            poly([(48, 50), (48, 28), (68, 18), (68, 50)], "red", "ink", 3),
            heart(86, 32, 18, "pink")]


def _dress():
    return [line(46, 26, 50, 40, 4, "ink"), line(70, 26, 66, 40, 4, "ink"),
            poly([(46, 40), (70, 40), (74, 58), (92, 96), (24, 96), (42, 58)], "pink", "ink", 3),
            rect(42, 56, 32, 6, "purple"), star(58, 78, 7, 3, "yellow", None)]


def _dumbbell():
    return [rect(26, 58, 64, 8, "grey", "ink", 2),
            rrect(18, 42, 14, 40, 4, "ink"), rrect(32, 48, 10, 28, 3, "ink"),
            rrect(84, 42, 14, 40, 4, "ink"), rrect(74, 48, 10, 28, 3, "ink")]


def _cleaning():
    # A broom leaning on a bucket.
    return [poly([(30, 64), (78, 64), (72, 98), (36, 98)], "blue", "ink", 3), line(34, 64, 54, 50, 2, "ink"),
            line(54, 50, 74, 64, 2, "ink"),
            line(86, 18, 70, 76, 5, "wood"), poly([(60, 74), (82, 80), (78, 100), (50, 94)], "yellow", "ink", 2)]


def _restaurant():
    return [circle(58, 62, 26, "white", "ink", 3), circle(58, 62, 16, "#fff4dc", "lightgrey", 2),
            circle(58, 60, 7, "red"), circle(54, 66, 5, "green"),
            line(22, 34, 22, 92, 4, "grey"), line(16, 34, 16, 50, 2, "grey"), line(28, 34, 28, 50, 2, "grey"),
            line(16, 50, 28, 50, 3, "grey"), line(94, 34, 94, 92, 4, "grey"), rect(92, 34, 6, 26, "grey")]


def _stage_dance():
    # A microphone under a star, with a music note.
    return [star(58, 30, 14, 6, "yellow", "ink", 2), circle(46, 56, 11, "grey", "ink", 3),
            line(50, 66, 64, 92, 6, "ink"), ellipse(80, 86, 8, 6, "ink"), line(87, 86, 87, 50, 3, "ink"),
            line(87, 50, 97, 58, 3, "ink")]


def _party():
    # Three balloons on strings.
    return [line(40, 66, 56, 98, 2, "ink"), line(58, 56, 58, 98, 2, "ink"), line(78, 66, 60, 98, 2, "ink"),
            ellipse(40, 50, 14, 18, "red", "ink", 2), ellipse(78, 50, 14, 18, "blue", "ink", 2),
            ellipse(58, 38, 14, 18, "yellow", "ink", 2), ellipse(54, 32, 4, 6, "#ffffff99")]


ICONS = [_alarm_clock, _face_spa, _hair_style, _make_up, _dress, _dumbbell, _cleaning, _restaurant,
         _stage_dance, _party]


def _button(n):
    c = COLORS[n - 1]
    return pic(BTN, BTN, circle(58, 60, R, "#2b223355"),              # shadow
               circle(58, 58, R, "ink"), circle(58, 58, R - 4, c),
               circle(58, 60, R - 14, "white"), ellipse(58, 26, 30, 10, "#ffffff66"),
               ICONS[n - 1](),
               _badge(n))


def _badge(n):
    """The level's number in a yellow badge at the top left."""
    if n < 10:
        return [circle(22, 22, 19, "ink"), circle(22, 22, 16, "yellow"), text(22, 23, str(n), 3, "ink")]
    return [rrect(1, 3, 46, 38, 19, "ink"), rrect(4, 6, 40, 32, 16, "yellow"), text(24, 23, str(n), 3, "ink")]


def _road():
    """The road of the day from button 1 to button 10: a sandy band with white dashes."""
    ops = []
    for a, b in zip(BUTTONS, BUTTONS[1:]):
        ops.append(line(a[0], a[1], b[0], b[1], 34, "#e9a56b"))
    for a, b in zip(BUTTONS, BUTTONS[1:]):
        ops.append(line(a[0], a[1], b[0], b[1], 24, "#f6d2a6"))
    for p in BUTTONS:
        ops.append(circle(p[0], p[1], 17, "#f6d2a6"))
    for a, b in zip(BUTTONS, BUTTONS[1:]):
        steps = max(2, int(((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 // 28))
        for i in range(1, steps, 2):
            t0, t1 = i / steps, (i + 0.5) / steps
            ops.append(line(a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0,
                            a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1, 3, "white"))
    return ops


def _hand():
    """A hand pointing down to the left, its fingertip at (10, 94)."""
    ox, oy, k = 10, 94, math.sqrt(0.5)

    def at(x, y):  # local frame: the finger points to -y, x across it
        return (round(ox + (x + y) * k, 2), round(oy + (x - y) * k, 2))

    def blob(x, y, r, c):
        return circle(*at(x, y), r, c)

    def cuff(c, grow):
        return poly([at(-19 - grow, 58 - grow), at(19 + grow, 58 - grow), at(19 + grow, 80 + grow),
                     at(-19 - grow, 80 + grow)], c)

    parts = [(0, 0, 7), (0, 12, 7), (0, 26, 7), (2, 44, 17), (12, 40, 12), (-14, 36, 7)]
    ops = [cuff("ink", 3)] + [blob(x, y, r + 3, "ink") for x, y, r in parts]
    ops += [blob(x, y, r, "skin") for x, y, r in parts] + [line(*at(0, 0), *at(0, 30), 14, "skin")]
    ops += [blob(x, 40 + 6 * i, 3, "#e5a886") for i, x in enumerate((14, 14, 12))]
    ops += [cuff("blue", 0), circle(*at(-2, 2), 3, "#ffffffaa")]
    return ops


def _house(x, y):
    return [rect(x, y, 90, 64, "cream", "ink", 3), poly([(x - 10, y), (x + 45, y - 44), (x + 100, y)], "red", "ink", 3),
            rect(x + 34, y + 26, 22, 38, "brown", "ink", 2), rect(x + 8, y + 14, 18, 18, "sky", "ink", 2),
            rect(x + 64, y + 14, 18, 18, "sky", "ink", 2)]


PICTURES = {
    # 960 x 640: sky, hills and meadow, the road from the house (morning, bottom right) up to
    # the midday sun and round to the evening moon (left), the title board top left.
    S + "bg.png": pic(960, 640, gradient(0, 0, 960, 260, "#8fd3ff", "#e6f7ff"),
                      cloud(560, 60, 150), cloud(250, 120, 110),
                      ellipse(200, 250, 360, 120, "#9ad97a"), ellipse(780, 250, 360, 130, "#86cf6a"),
                      rect(0, 230, 960, 410, "#7cc65a"),
                      tree(60, 560, 150), tree(930, 400, 160, "#4caf50"), tree(520, 250, 110, "#66bb6a"),
                      tree(300, 610, 120, "#66bb6a"), tree(905, 200, 120),
                      _house(850, 580 - 64),
                      [circle(x, y, 5, c) for x, y, c in ((120, 480, "pink"), (140, 500, "yellow"),
                                                          (700, 560, "pink"), (560, 600, "yellow"),
                                                          (470, 560, "white"), (260, 520, "purple"),
                                                          (880, 300, "yellow"), (40, 300, "white"))],
                      _road(),
                      circle(450, 490, 26, "#fff4b0", "#d4c35a", 3), circle(460, 482, 24, "#7cc65a"),  # moon
                      rrect(20, 14, 300, 72, 26, "ink"), rrect(24, 18, 292, 64, 22, "#ff5fa2"),
                      text(170, 50, "MY DAY", 7, "white", "ink")),
    S + "sun.png": pic(120, 120, [line(60, 60, 60 + 56 * dx, 60 + 56 * dy, 6, "#ffb300")
                                  for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7),
                                                 (0.7, -0.7), (-0.7, -0.7))],
                       circle(60, 60, 38, "#ffe066", "orange", 4), circle(48, 54, 4, "ink"), circle(72, 54, 4, "ink"),
                       line(48, 72, 72, 72, 3, "ink")),
    # The dancer's stage: a round podium with lights.
    S + "stage.png": pic(190, 60, ellipse(95, 34, 92, 24, "ink"), ellipse(95, 30, 88, 20, "purple"),
                         ellipse(95, 26, 76, 13, "#c49cff"),
                         [circle(20 + 30 * i, 44 if i % 2 else 46, 4, "yellow") for i in range(6)]),
    # The pointing hand: the fingertip is at the bottom left corner.
    S + "hand.png": pic(84, 104, _hand()),
    # The ring the indicator draws round the button to play next.
    S + "ring.png": pic(150, 150, ring(75, 75, 66, 10, "#ffd23f"), ring(75, 75, 66, 4, "#fff8d0")),
}
PICTURES.update({S + f"btn_{n}.png": _button(n) for n in range(1, 11)})
