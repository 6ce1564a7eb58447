# The dancer of the level map: "Dance/0.png" .. "Dance/149.png", 0.1 s each on the map. The
# heroine dances a three-second routine (30 poses: sway, bounce, arms up in turn, a kick on
# each side) five times over; the 150 files share those 30 pictures, and each distinct
# picture is drawn only once per build.
import math
from dataclasses import dataclass

from assetgen.art import *

FRAMES = 150
POSES = 30
W, H = 100, 150

_drawn = {}


@dataclass(frozen=True)
class _Pose(Picture):
    """A picture that is drawn once, however many frame names show it."""

    def render(self):
        key = (self.width, self.height, self.ops)
        if key not in _drawn:
            _drawn[key] = Picture.render(self)
        return _drawn[key]


def _limb(x0, y0, length, degrees, width, c):
    """A limb from (x0, y0), `degrees` from straight down (positive: towards +x)."""
    a = math.radians(degrees)
    x1, y1 = x0 + length * math.sin(a), y0 + length * math.cos(a)
    return (round(x1, 2), round(y1, 2)), [line(round(x0, 2), round(y0, 2), round(x1, 2), round(y1, 2), width + 4, "ink"),
                                          line(round(x0, 2), round(y0, 2), round(x1, 2), round(y1, 2), width, c)]


def _pose(k):
    phase = 2 * math.pi * k / POSES
    sway = 6 * math.sin(phase)
    bounce = 5 * abs(math.sin(phase))
    cx = W / 2 + sway
    hip_y = 100 - bounce
    shoulder_y = 62 - bounce
    ops = []

    # Legs: the one on the side of the sway kicks out.
    kick = 28 * max(0.0, math.sin(phase))
    kick_other = 28 * max(0.0, -math.sin(phase))
    for dx, angle in ((-7, -6 - kick_other), (7, 6 + kick)):
        foot, limb = _limb(cx + dx, hip_y, 38, angle, 8, "skin")
        ops += limb + [ellipse(foot[0] + (3 if dx > 0 else -3), foot[1], 7, 4, "purple", "ink", 2)]

    # Arms: up and down in turn.
    arms = []
    for dx, angle in ((-14, -120 + 55 * math.sin(phase)), (14, 120 + 55 * math.sin(phase + math.pi / 2))):
        hand, limb = _limb(cx + dx, shoulder_y + 4, 26, angle, 7, "skin")
        arms += limb + [circle(hand[0], hand[1], 5, "skin", "ink", 2)]

    # Dress (a skirt that swings with the hips) and the arms over it.
    swing = 4 * math.sin(phase + 0.6)
    ops += [poly([(cx - 14, shoulder_y), (cx + 14, shoulder_y), (cx + 16, hip_y - 14),
                  (cx + 28 + swing, hip_y + 8), (cx - 28 + swing, hip_y + 8), (cx - 16, hip_y - 14)],
                 "#ff5fa2", "ink", 3),
            rect(round(cx - 16, 2), round(hip_y - 17, 2), 32, 6, "purple")]
    ops += arms

    # Head, hair with a swinging ponytail, face.
    hx, hy = cx, shoulder_y - 22
    tail_a = math.radians(60 + 25 * math.sin(phase + 1.2))
    tx, ty = hx + 26 * math.sin(tail_a), hy - 6 + 26 * math.cos(tail_a)
    ops += [line(round(hx + 8, 2), round(hy - 8, 2), round(tx, 2), round(ty, 2), 12, "ink"),
            line(round(hx + 8, 2), round(hy - 8, 2), round(tx, 2), round(ty, 2), 8, "hair"),
            circle(round(hx, 2), round(hy, 2), 18, "ink"), circle(round(hx, 2), round(hy, 2), 15, "skin"),
            ellipse(round(hx, 2), round(hy - 9, 2), 16, 9, "hair"),
            circle(round(hx - 5, 2), round(hy + 1, 2), 2, "ink"), circle(round(hx + 6, 2), round(hy + 1, 2), 2, "ink"),
            line(round(hx - 4, 2), round(hy + 8, 2), round(hx + 5, 2), round(hy + 8, 2), 2, "red"),
            circle(round(hx + 10, 2), round(hy - 14, 2), 4, "yellow", "ink", 1)]
    p = pic(W, H, *ops)
    return _Pose(p.width, p.height, p.ops)


PICTURES = {f"Dance/{n}.png": _pose(n % POSES) for n in range(FRAMES)}
