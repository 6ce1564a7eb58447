# Buttons of the photo scene and the level-up popup (found through the "misc" search path).
import math

from assetgen.art import *


def _turning_arrow():
    """Most of a circle, as a turning arrow round the middle of an 80 x 80 button."""
    ops = []
    for a in range(8, 58, 2):
        a0, a1 = a / 10, (a + 2) / 10
        ops.append(line(40 + 20 * math.cos(a0), 40 + 20 * math.sin(a0), 40 + 20 * math.cos(a1),
                        40 + 20 * math.sin(a1), 7, "white"))
    return ops + [poly([(60, 22), (64, 46), (42, 38)], "white")]


PICTURES = {
    # Replay: a round blue button with a turning arrow.
    "replay.png": pic(80, 80, circle(40, 40, 39, "blue", "ink", 3), _turning_arrow()),
    # Save: a round green button with an arrow down into a tray.
    "save.png": pic(80, 80, circle(40, 40, 39, "green", "ink", 3), rect(34, 16, 12, 24, "white"),
                    poly([(24, 38), (56, 38), (40, 54)], "white"), rect(20, 56, 40, 6, "white"),
                    rect(20, 48, 6, 14, "white"), rect(54, 48, 6, 14, "white")),
}
