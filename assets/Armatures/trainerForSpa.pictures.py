# Bone parts of the face-spa heroine (Armatures/faceSpaGirl/...): in a white bathrobe with her
# hair wrapped in a pink spa towel, her face big enough for the treatment to show. The parts
# the player treats are pictures of their own, laid on the face by the character file: the
# fruit mask, the water drops, three pimples, two dark shadows under the eyes, two dry
# patches, two lotion spots and four stray eyebrow hairs.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))

from assetgen.art import *
from _character_art import arc
from _spa_art import HEAD_W, HEAD_H, drop, star

P = "faceSpaGirl/"
H = HEAD_H  # head space (y up) to picture space: y -> H - y
ROBE, TRIM = "#fbfbff", "#ff8fb8"


def _eyes(kind):
    ops = []
    for cx in (32, 118):
        if kind == "open":
            ops += [ellipse(cx, 20, 21, 15, "white", "ink", 2), circle(cx, 21, 9, "#5a3a22"), circle(cx, 21, 4.5, "ink"),
                    circle(cx - 3, 17, 2.5, "white"), line(cx - 20, 10, cx - 26, 5, 2, "ink"),
                    line(cx + 20, 10, cx + 26, 5, 2, "ink")]
        elif kind == "closed":
            ops += arc(cx, 16, 19, 10, 20, 160, 3, "ink") + [line(cx - 10, 25, cx - 13, 31, 2, "ink"),
                                                             line(cx + 10, 25, cx + 13, 31, 2, "ink")]
        else:  # happy: upturned arcs
            ops += arc(cx, 26, 19, 13, 200, 340, 4, "ink")
    return pic(150, 40, *ops)


PICTURES = {
    # Head: face, ears, brows, nose, blush, and the spa towel wrapped round the hair.
    P + "head.png": pic(HEAD_W, HEAD_H,
                        circle(24, 176, 16, "skin", "ink", 2), circle(226, 176, 16, "skin", "ink", 2),
                        ellipse(125, 175, 101, 113, "skin", "ink", 3),
                        ellipse(125, 48, 122, 52, "#ff8fb8", "ink", 3),
                        ellipse(125, 86, 104, 14, "#ffb3cf", "ink", 2),
                        line(40, 30, 210, 30, 3, "#ffc9dc"), line(30, 55, 220, 55, 3, "#ffc9dc"),
                        line(62, H - 168, 102, H - 170, 6, "hair"), line(148, H - 170, 188, H - 168, 6, "hair"),
                        arc(125, H - 98, 9, 7, 10, 170, 2, "#c98f6b"),
                        circle(52, H - 70, 13, "#f7b3c0"), circle(198, H - 70, 13, "#f7b3c0")),
    P + "eyes.png": _eyes("open"),
    P + "eyes_closed.png": _eyes("closed"),
    P + "eyes_happy.png": _eyes("happy"),
    P + "mouth.png": pic(56, 26, *arc(28, 4, 20, 14, 20, 160, 4, "#d6336c")),
    P + "mouth_open.png": pic(56, 26, ellipse(28, 12, 20, 12, "#8b1e2d", "ink", 2), rect(14, 2, 28, 5, "white"),
                              ellipse(28, 18, 9, 4, "#f07b8c")),
    # The fruit mask: strawberry-pink cream over the whole face below the towel, with seeds
    # and fruit bits (the eyes and the mouth lie above it). 196 x 180, on MASK.
    P + "mask.png": pic(196, 180,
                        ellipse(98, 90, 96, 88, "#ff7aa2", "#e85d8a", 2),
                        *[circle(x, y, 2.5, "#ffe066") for x, y in ((40, 30), (80, 22), (130, 24), (160, 40),
                                                                    (20, 100), (44, 130), (30, 80), (176, 96),
                                                                    (150, 140), (170, 120), (92, 110), (110, 84),
                                                                    (76, 160), (120, 164), (60, 56), (140, 60))],
                        ellipse(62, 36, 10, 7, "#e8434f"), ellipse(136, 30, 10, 7, "#e8434f"),
                        ellipse(26, 122, 8, 6, "#7bd389"), ellipse(172, 110, 8, 6, "#7bd389"),
                        ellipse(96, 168, 9, 6, "#e8434f"), ellipse(70, 18, 24, 6, "#ffffff77")),
    # Drops of water all over the face after the shower (same frame as the mask).
    P + "waterDrops.png": pic(210, 200, *[drop(x, y, 5, "#8fd3ff", "#2a7fc0", 1)
                                          for x, y in ((30, 30), (70, 18), (120, 34), (168, 22), (190, 56),
                                                       (18, 110), (48, 150), (24, 176), (92, 126), (140, 150),
                                                       (186, 110), (176, 170), (64, 190), (150, 194), (110, 170),
                                                       (200, 140), (10, 70), (130, 100))]),
    # A pimple: a red bump with a white head.
    P + "pimp.png": pic(24, 24, circle(12, 12, 11, "#e84a5f", "#a8233a", 2), circle(12, 12, 6, "#ff8a96"),
                        circle(11, 10, 3.5, "#fff6d5")),
    # A dark shadow under an eye.
    P + "shadow.png": pic(54, 20, ellipse(27, 8, 26, 8, "#6b4a7a"), ellipse(27, 5, 22, 5, "#4e3360")),
    # A dry, flaky patch on a cheek.
    # Rough-edged and paler than her skin, cracked, with white flakes peeling off.
    P + "dry.png": pic(40, 32, poly([(4, 14), (9, 4), (18, 7), (25, 1), (34, 6), (38, 16), (33, 24), (36, 30),
                                     (24, 28), (15, 31), (8, 25), (2, 22)], "#f0dcc4", "#b8906a", 2),
                       line(8, 12, 18, 17, 2, "#a87a52"), line(18, 17, 14, 25, 2, "#a87a52"),
                       line(18, 17, 28, 12, 2, "#a87a52"), line(28, 12, 33, 19, 2, "#a87a52"),
                       poly([(20, 22), (27, 19), (29, 25)], "white", "#b8906a", 1),
                       poly([(9, 5), (14, 2), (15, 8)], "white", "#b8906a", 1),
                       poly([(31, 25), (37, 23), (36, 29)], "white", "#b8906a", 1)),
    # A dollop of white lotion.
    P + "lotion.png": pic(40, 30, ellipse(20, 17, 19, 12, "white", "#8fa8c0", 2), ellipse(19, 10, 10, 8, "white", "#8fa8c0", 2),
                          ellipse(15, 8, 4, 3, "#e8f4ff")),
    # One stray eyebrow hair: dark and kinked, so it stands out of the neat brow until plucked.
    # Thick and long enough to be seen from the far side of the room.
    P + "browHair.png": pic(12, 32, *[line(a[0], a[1], b[0], b[1], 6, "#3a2114")
                                      for a, b in (((6, 30), (4, 20)), ((4, 20), (8, 10)), ((8, 10), (5, 3)))],
                            circle(5, 3, 3, "#3a2114"), line(4.5, 19, 7, 12, 1, "#8a5a3c")),
    # The bathrobe: white with pink trim, the collar crossed over her chest.
    P + "body.png": pic(220, 280,
                        rect(92, 0, 36, 30, "skin", "ink", 2),
                        rrect(8, 24, 204, 256, 60, ROBE, "ink", 3),
                        poly([(70, 26), (110, 150), (150, 26)], "skin", "ink", 2),
                        poly([(70, 26), (88, 26), (116, 160), (104, 170)], TRIM, "ink", 2),
                        poly([(150, 26), (132, 26), (104, 160), (116, 170)], TRIM, "ink", 2),
                        rect(30, 200, 160, 14, TRIM, "ink", 2),
                        star(170, 120, 12, "#ffd23f", "ink", 1)),
    # A sleeve of the robe and a hand.
    P + "arm.png": pic(44, 160, rrect(4, 0, 36, 132, 16, ROBE, "ink", 2), rect(4, 116, 36, 10, TRIM),
                       circle(22, 144, 14, "skin", "ink", 2)),
}
