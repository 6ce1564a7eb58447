# Bone parts of the dress-up level's heroine (Armatures/DressUp_girl/...): standing, seen from
# the front, in her own white tee, grey shorts and white slippers (the level dresses her; the
# items are in DressUp_girl.items.pictures.py, drawn by _dressup_art.py).
from assetgen.art import *
import _dressup_art as D
from _character_art import arc

P = "DressUp_girl/"
HAIR = "#5a3320"
DEFAULT = 12  # the entry of _dressup_art's lists that is her own outfit
I = D.T()


def _head():
    return pic(124, 150,
               circle(96, 22, 20, HAIR, "ink", 2), circle(84, 34, 7, "#ff6fa8", "ink", 2),  # ponytail, scrunchie
               ellipse(62, 76, 56, 62, HAIR, "ink", 3),
               circle(10, 86, 8, "skin", "ink", 2), circle(114, 86, 8, "skin", "ink", 2),
               ellipse(62, 88, 46, 54, "skin", "ink", 3),
               poly([(16, 70), (26, 40), (62, 26), (100, 40), (108, 70), (86, 52), (56, 54), (30, 62)], HAIR),
               ellipse(44, 90, 9, 8, "white", "ink", 2), ellipse(80, 90, 9, 8, "white", "ink", 2),
               circle(45, 91, 5, "#6b4a2e"), circle(79, 91, 5, "#6b4a2e"), circle(45, 91, 2, "ink"),
               circle(79, 91, 2, "ink"), circle(43, 89, 1.5, "white"), circle(77, 89, 1.5, "white"),
               line(34, 76, 52, 74, 3, "#5a3320"), line(72, 74, 90, 76, 3, "#5a3320"),
               circle(32, 108, 7, "#f7a8b899"), circle(92, 108, 7, "#f7a8b899"),
               *arc(62, 112, 12, 7, 20, 160, 3, "#c0606e", steps=10),
               rect(52, 140, 20, 10, "skin"))


PICTURES = {
    P + "head.png": _head(),
    P + "torso.png": pic(100, 156, rect(40, 0, 20, 20, "skin", "ink", 2), rrect(6, 12, 88, 144, 26, "skin", "ink", 2)),
    P + "thigh.png": pic(40, 118, rrect(2, 0, 36, 118, 14, "skin", "ink", 2)),
    P + "shin.png": pic(36, 116, rrect(3, 0, 30, 116, 12, "skin", "ink", 2), *arc(18, 12, 8, 5, 200, 340, 2, "#d9a383")),
    # The right arm in one piece (hand at the bottom); the left one bends at the elbow.
    P + "arm.png": pic(30, 190, rrect(3, 0, 24, 176, 12, "skin", "ink", 2), circle(15, 176, 13, "skin", "ink", 2)),
    P + "upperArm.png": pic(30, 100, rrect(3, 0, 24, 100, 12, "skin", "ink", 2)),
    P + "forearm.png": pic(28, 104, rrect(3, 0, 22, 92, 11, "skin", "ink", 2), circle(14, 90, 13, "skin", "ink", 2)),
    # Her own clothes before any choice.
    P + "shirt.png": pic(*D.SHIRT, *D.shirt_ops(DEFAULT, I)),
    P + "rightSleve.png": pic(*D.SLEEVE, *D.sleeve_ops(DEFAULT, I)),
    P + "leftSleve.png": pic(*D.SLEEVE, *D.sleeve_ops(DEFAULT, D.T(flip_w=D.SLEEVE[0]))),
    P + "pent.png": pic(*D.PENT, *D.pent_ops(DEFAULT, I)),
    P + "leftPent.png": pic(*D.THIGH, *D.thigh_ops(DEFAULT, I, True)),
    P + "rightPent.png": pic(*D.THIGH, *D.thigh_ops(DEFAULT, I, False)),
    P + "pent1.png": pic(*D.SHIN),  # shorts leave the shins bare
    P + "rightShoes.png": pic(*D.SHOE, *D.shoe_ops(DEFAULT, I)),
    P + "leftShoes.png": pic(*D.SHOE, *D.shoe_ops(DEFAULT, D.T(flip_w=D.SHOE[0]))),
}
