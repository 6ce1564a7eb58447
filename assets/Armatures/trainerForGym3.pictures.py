# The exercise bike of station 3 of the gym level (Armatures/trainerForGym3/...), side view:
# a floor stand, the frame, the saddle, the handlebar with a little display, the flywheel
# and the pedal crank (both turn while she cycles), and her leg bent over the pedal.
from assetgen.art import *

B = "trainerForGym3/"
FRAME = "#e8434f"


def _wheel():
    import math
    ops = [circle(55, 55, 52, "#4a4f57", "ink", 3), circle(55, 55, 40, "#c9ced6", "ink", 2)]
    for k in range(6):
        a = math.pi * k / 3
        ops.append(line(55, 55, round(55 + 38 * math.cos(a), 2), round(55 + 38 * math.sin(a), 2), 4, "#6b7280"))
    ops += [circle(55, 55, 9, FRAME, "ink", 2), rect(50, 6, 10, 8, "yellow")]
    return pic(110, 110, *ops)


PICTURES = {
    # Picture x = scene x + 30, picture y = 330 - scene y.
    B + "bike.png": pic(260, 330,
                        rrect(10, 312, 240, 18, 8, "#4a4f57", "ink", 2),
                        line(200, 314, 150, 190, 16, FRAME), line(150, 190, 140, 260, 14, FRAME),
                        line(140, 260, 60, 300, 16, FRAME), line(60, 300, 40, 40, 16, FRAME),
                        line(150, 190, 154, 150, 10, "#9aa0a6"),
                        rrect(112, 132, 86, 22, 10, "ink"), rrect(116, 135, 78, 15, 8, "#3a3f47"),
                        line(40, 40, 10, 28, 10, "#4a4f57"), line(40, 40, 70, 26, 10, "#4a4f57"),
                        rrect(0, 20, 26, 16, 7, "ink"), rrect(60, 18, 26, 16, 7, "ink"),
                        rrect(34, 56, 46, 30, 6, "#23395d", "ink", 2), rect(40, 62, 34, 18, "#7fe0d4"),
                        text(57, 71, "GO", 2, "#23395d")),
    B + "wheel.png": _wheel(),
    # Her leg as she rides, seen from the side: the thigh forward from the hip (top right) to
    # the knee, the shin back down to the shoe on the pedal (bottom). Hip at (92, 14).
    B + "leg.png": pic(120, 176, line(92, 14, 26, 52, 30, "ink"), line(26, 52, 74, 150, 30, "ink"),
                       circle(92, 14, 15, "ink"), circle(26, 52, 15, "ink"),
                       line(92, 14, 26, 52, 26, "purple"), line(26, 52, 74, 150, 26, "purple"),
                       circle(92, 14, 13, "purple"), circle(26, 52, 13, "purple"),
                       line(34, 60, 70, 136, 2, "#c9a7f5"), line(84, 14, 34, 42, 2, "#c9a7f5"),
                       rrect(44, 146, 60, 28, 12, "white", "ink", 2), rect(48, 162, 52, 6, "#ff5fa2")),
    # The crank: pedal A at the top when unturned, pedal B at the bottom.
    B + "crank.png": pic(30, 84, rrect(11, 8, 8, 68, 4, "#4a4f57", "ink", 1), circle(15, 42, 8, "#9aa0a6", "ink", 2),
                         rrect(0, 0, 30, 12, 4, "ink"), rrect(0, 72, 30, 12, 4, "ink")),
}
