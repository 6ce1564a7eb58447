# The make-up level's heroine (embedded as "girl" under "bg" in MakeUp.csb): a close portrait,
# head and shoulders, built from bones:
#
#   MakeUp_girl / centreBone / bodyBone                      neck, shoulders, sporty top
#                              armLeftBone, armRightBone     hang behind the counter; cheer
#                              faceBone / hairBack, ponytail  (behind the head)
#                                         lips, faceShade, happyEyes
#                                         lensBone / lens
#                                         eyeBrowBone / eyeBrow
#                                         eyeShaineBone / eye_shine
#
# The five make-up targets are the level's: it shows them and gives them the chosen pictures,
# so no track touches them. Before any choice she wears her own brows ("eyeBrow" shown) and
# nothing else ("lips", "lens", "faceShade" hidden; "eye_shine" hidden and transparent).
#
# Animations, each ending in the rest pose:
#   breathing  0-120    calm breathing, the ponytail sways
#   Excite1  130-230    a happy bounce: both arms up, eyes closed in a smile, head wiggles
#   exite2   240-340    she tilts her head side to side and waves
from assetgen.scene import Scene
import _makeup_art as M

C = "centreBone"
BODY = C + "/bodyBone"
FACE = C + "/faceBone"
TAIL = FACE + "/ponytail"
ARM_L = C + "/armLeftBone"
ARM_R = C + "/armRightBone"
HAPPY = FACE + "/happyEyes"
FACE_POS = (0, 290)
CENTRE = (200, 0)
ARM_REST = 6
# Her arms rise outwards and up beside her hair, her hands inside the mirror's frame all the
# way: level with her shoulders (a quarter turn) an arm points at the player, drawn at a third
# of its length, and raised it leans towards the player too (at 0.7 of its length), so it
# never reaches past the frame. Negative turns her screen-right arm out.
ARM_UP, ARM_WAVE = 145, 155
FORESHORTEN, RAISED = (1, 0.35), (1, 0.7)


def raise_arm(t, arm, sign, up, down):
    """`arm` (rest turn sign * ARM_REST) up from frame `up` to up + 18, down from `down` - 18 to
    `down`: through a foreshortened quarter turn each way."""
    rest = sign * ARM_REST
    t.keys(arm, "rotation", [(up, rest), (up + 9, sign * 90), (up + 18, sign * ARM_UP, "sineOut"),
                             (down - 18, sign * ARM_UP), (down - 9, sign * 90), (down, rest)])
    t.keys(arm, "scale", [(up, 1), (up + 9, FORESHORTEN), (up + 18, RAISED), (down - 18, RAISED),
                          (down - 9, FORESHORTEN), (down, 1)])


def at(x, y):
    """A point of the head picture (origin top left) in faceBone's space."""
    return (x, M.HEAD_H - y)


def build():
    s = Scene("MakeUp_girl", size=(400, 600), anchor=(0.5, 0))
    centre = s.root.bone("centreBone", pos=CENTRE)
    centre.bone("bodyBone", "MakeUp_girl/body.png", pos=(0, 0), anchor=(0.5, 0))
    centre.bone("armLeftBone", "MakeUp_girl/arm.png", pos=(-112, 236), anchor=(0.5, 0.93), rotation=ARM_REST, z=-1)
    centre.bone("armRightBone", "MakeUp_girl/arm.png", pos=(112, 236), anchor=(0.5, 0.93), rotation=-ARM_REST, z=-1)
    face = centre.bone("faceBone", "MakeUp_girl/head.png", pos=FACE_POS, anchor=(0.5, 0.04), z=2)
    face.bone("hairBack", "MakeUp_girl/hairBack.png", pos=at(130, 190), z=-1)
    face.bone("ponytail", "MakeUp_girl/ponytail.png", pos=at(236, 40), anchor=(0.33, 0.88), rotation=-20, z=-2)

    def target_pos(name):
        return at(*M.TARGETS[name][1])
    face.sprite("lips", "Makeup/item_0/0.png", pos=target_pos("lips"), visible=False, z=2)
    face.bone("lensBone", pos=target_pos("lens"), z=1).sprite("lens", "Makeup/item_1/0.png", visible=False)
    face.sprite("faceShade", "Makeup/item_3/0.png", pos=target_pos("faceShade"), visible=False, z=2)
    face.sprite("happyEyes", "MakeUp_girl/happyEyes.png", pos=at(130, 165), visible=False, z=3)
    face.bone("eyeBrowBone", pos=target_pos("eyeBrow"), z=4).sprite("eyeBrow", "MakeUp_girl/eyeBrow.png")
    face.bone("eyeShaineBone", pos=target_pos("eye_shine"), z=5).sprite(
        "eye_shine", "Makeup/item_4/0.png", visible=False, opacity=0)

    t = s.timeline
    t.anim("breathing", 0, 120)
    t.breathe(BODY, 0, 120, amount=0.02)
    t.bob(FACE, 0, 120, dy=3, base=FACE_POS)
    t.swing(TAIL, 0, 120, degrees=4, base=-20)

    t.anim("Excite1", 130, 230)
    t.bob(C, 130, 230, dy=16, base=CENTRE, cycles=2)
    raise_arm(t, ARM_L, 1, 130, 230)
    raise_arm(t, ARM_R, -1, 130, 230)
    t.keys(HAPPY, "visible", [(0, False), (140, True), (218, False)])
    t.swing(FACE, 130, 230, degrees=5, cycles=2)
    t.swing(TAIL, 130, 230, degrees=14, base=-20, cycles=2)

    t.anim("exite2", 240, 340)
    t.swing(FACE, 240, 340, degrees=9, cycles=2)
    t.swing(BODY, 240, 340, degrees=2, cycles=2)
    raise_arm(t, ARM_R, -1, 240, 340)
    t.keys(ARM_R, "rotation", [(270, -ARM_WAVE), (284, -ARM_UP), (298, -ARM_WAVE), (312, -ARM_UP)])
    t.swing(TAIL, 240, 340, degrees=10, base=-20, cycles=2)

    # The rest pose at the start and end of every animation.
    for f in (0, 120, 130, 230, 240, 340):
        t.set(FACE, f, ease="sineInOut", position=FACE_POS, rotation=0)
        t.set(BODY, f, ease="sineInOut", scale=1, rotation=0)
        t.set(C, f, ease="sineInOut", position=CENTRE)
        t.set(ARM_L, f, ease="sineInOut", rotation=ARM_REST)
        t.set(TAIL, f, ease="sineInOut", rotation=-20)
    for f in (0, 120, 130, 230, 340):
        t.set(ARM_R, f, ease="sineInOut", rotation=-ARM_REST)
    return s
