# Bone parts of the make-up level's heroine (Armatures/MakeUp_girl/...): a close portrait at
# the mirror, head and shoulders, so that every touch of make-up shows. The head carries her
# own eyes (brown), a natural smile and soft cheeks; the make-up targets (lips, lenses, brows,
# eye shade, eye shine) are separate pictures laid over it (_makeup_art.py, item pictures in
# MakeUp_girl.items.pictures.py).
from assetgen.art import *
from _character_art import arc
from _makeup_art import EYE_RX, EYE_RY, EYES, HEAD_H, HEAD_W, IRIS_R, natural_brows_ops, TARGETS

P = "MakeUp_girl/"
HAIR = "#5a3320"
HAIR_LIGHT = "#7a4a2e"


def _eye(cx, cy):
    return [ellipse(cx, cy, EYE_RX, EYE_RY, "white", "ink", 2),
            circle(cx, cy, IRIS_R, "#6b4a2e"), circle(cx, cy + 3, IRIS_R * 0.55, "#553a22"),
            circle(cx, cy, 5, "#1a1320"), circle(cx - 4, cy - 5, 3, "white"), circle(cx + 4, cy + 4, 1.4, "white"),
            *arc(cx, cy, EYE_RX + 1, EYE_RY + 1, 195, 345, 4, "ink", steps=14),
            line(cx + (EYE_RX - 2) * (1 if cx > 130 else -1), cy - 8, cx + (EYE_RX + 7) * (1 if cx > 130 else -1),
                 cy - 15, 3, "ink"),
            line(cx + (EYE_RX - 8) * (1 if cx > 130 else -1), cy - 13, cx + (EYE_RX - 2) * (1 if cx > 130 else -1),
                 cy - 21, 3, "ink")]


def _happy_eyes():
    (w, h), (cx, cy) = (150, 44), (130, 165)
    ops = []
    for ex, ey in EYES:
        x, y = ex - cx + w / 2, ey - cy + h / 2
        ops += [ellipse(x, y, EYE_RX + 3, EYE_RY + 4, "skin")]
        ops += arc(x, y + 8, EYE_RX - 4, EYE_RY, 200, 340, 4, "ink", steps=12)
    return pic(w, h, *ops)


PICTURES = {
    # The head: hair round the top and sides, the face, ears, her own eyes, nose and smile.
    P + "head.png": pic(HEAD_W, HEAD_H,
                        ellipse(130, 118, 124, 112, HAIR, "ink", 3),
                        circle(28, 180, 16, "skin", "ink", 2), circle(232, 180, 16, "skin", "ink", 2),
                        circle(28, 196, 4, "#ffd23f", "ink", 1), circle(232, 196, 4, "#ffd23f", "ink", 1),
                        ellipse(130, 178, 100, 114, "skin", "ink", 3),
                        # a side-swept fringe
                        poly([(34, 128), (40, 80), (80, 50), (140, 40), (200, 52), (228, 92), (226, 126),
                              (200, 96), (160, 88), (120, 100), (80, 104), (52, 120)], HAIR),
                        line(80, 70, 150, 56, 3, HAIR_LIGHT), line(160, 62, 210, 80, 3, HAIR_LIGHT),
                        *_eye(*EYES[0]), *_eye(*EYES[1]),
                        *arc(130, 196, 9, 12, 20, 160, 3, "#d9a383", steps=8),
                        circle(70, 214, 15, "#f7a8b899"), circle(190, 214, 15, "#f7a8b899"),
                        *arc(130, 232, 20, 10, 20, 160, 4, "#c0606e", steps=12)),
    # Long hair behind the head, falling on the shoulders.
    P + "hairBack.png": pic(300, 330, rrect(14, 60, 272, 270, 80, HAIR, "ink", 3),
                            line(60, 180, 50, 300, 3, HAIR_LIGHT), line(240, 180, 250, 300, 3, HAIR_LIGHT)),
    # A high ponytail with a pink scrunchie, hanging on her right.
    P + "ponytail.png": pic(90, 190, circle(30, 22, 18, "#ff6fa8", "ink", 2),
                            poly([(20, 34), (44, 34), (70, 80), (80, 140), (64, 186), (48, 150), (30, 90)], HAIR,
                                 "ink", 3),
                            line(40, 50, 60, 130, 3, HAIR_LIGHT)),
    # Neck, shoulders and a sporty teal top with a white stripe.
    P + "body.png": pic(260, 300, rect(108, 0, 44, 60, "skin"), line(108, 0, 108, 50, 2, "ink"),
                        line(152, 0, 152, 50, 2, "ink"),
                        rrect(6, 36, 248, 300, 70, "skin", "ink", 3),
                        poly([(40, 300), (54, 90), (86, 60), (100, 60), (130, 100), (160, 60), (174, 60),
                              (206, 90), (220, 300)], "#2ab7a9", "ink", 3),
                        line(60, 140, 200, 140, 8, "white"), line(64, 160, 196, 160, 4, "#ffd23f"),
                        circle(130, 214, 16, "white", "ink", 2), text(130, 214, "G", 2, "#2ab7a9")),
    # An arm with its hand, hanging from the shoulder (top) with the hand at the bottom.
    P + "arm.png": pic(46, 190, rrect(4, 0, 38, 160, 18, "skin", "ink", 2),
                       circle(23, 168, 18, "skin", "ink", 2), line(12, 170, 18, 182, 3, "#d9a383"),
                       line(23, 172, 24, 186, 3, "#d9a383"), line(34, 170, 30, 182, 3, "#d9a383")),
    # Closed, smiling eyes for the happy bounce (laid over her eyes and lenses).
    P + "happyEyes.png": _happy_eyes(),
    # The brows she starts with.
    P + "eyeBrow.png": pic(*TARGETS["eyeBrow"][0], *natural_brows_ops()),
}
