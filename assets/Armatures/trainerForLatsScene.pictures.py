# Bone parts of the final party level's heroine (Armatures/lastGirl/...): the same sporty young
# woman as in the main menu (her head, ponytail, eyes, mouth, arms and legs are the main
# menu's parts, "girl2/..."), at home in the evening in a soft yellow T-shirt with a star and
# denim shorts. Both of the level's character files (trainerForLatsScene.csb and
# trainerForEnd.csb) are built from these parts, so the two look the same until the new
# dress is on.
import math

from assetgen.art import *

P = "lastGirl/"


def _star(cx, cy, r, c):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return poly(pts, c, "ink", 1)


PICTURES = {
    # Torso: neck, T-shirt, shorts.
    P + "body.png": pic(100, 150, rect(40, 0, 20, 18, "skin"),
                        rrect(8, 12, 84, 100, 22, "#ffe082", "ink", 3), poly([(38, 12), (50, 26), (62, 12)], "skin", "ink", 2),
                        _star(50, 58, 16, "#ff8a65"),
                        rrect(12, 104, 76, 46, 10, "#5c7fc4", "ink", 3), line(50, 112, 50, 150, 2, "#3f5f9f")),
}
