# The face-spa level (level 2): the heroine in a spa chair, her face big in the middle, a
# shelf and a tool cart on the left.
#
# The heroine ("girl", the character file trainerForSpa.csb) carries the face parts that the
# player treats. "headDummy" is the invisible box over her face (target of the brush, the
# towel and the hand); "dummy1" .. "dummy3" are the pimples' boxes, "sDummy1", "sDummy2" the
# shadows' and "sDummy1_1", "sDummy1_0" the eyebrows' (left brow first). "circle1" ..
# "circle3" ring the pimples while the remover is held. "towel1" is the towel as the player
# holds it. "indication" (indication.csb) is the drag hint, "bubble" the mask's bubbles and
# "shineStars" the sparkle of each success.
#
# The timeline runs on the root and tells the treatment in order, so every frame shows the
# room as it is at that point: a tool is off-screen (left) before it comes and after it
# goes. The level stops at 70 (brush), 105 (mask done), 120 (shower), 460 (towel), 510
# (steamer), 840 (remover), 1110 (shadow brush), 1160 (lotion), 1450 (hand), 1520 and 1620
# (cucumbers) and 1780 (tweezers, both eyebrows), where that tool rests in its place.
#
# The level drives some nodes itself, so no track touches: the visibility of "towel" and
# "towel1", "towel1"'s position, the rings, the hand's opacity, and inside the heroine
# everything the player treats.
#
#   toolCome       0-40   bowl and brush, shower, towel and steamer come
#   brushAni      41-70  (loop)        showerAni     75-119 (loop)
#   showerMove   120-425  the shower sprays the face and goes back to its hook
#   towelAni     430-459 (loop)        steamerAni   470-509 (loop)
#   stemerMove   510-690  the steamer steams the face
#   neToolsCome  695-800  the first tools go, remover, shadow brush, lotion, cucumbers and
#                         tweezers come
#   pRemoverAni  805-839 (loop)        remove1/2/3  845-900 / 905-960 / 965-1020 (a squeeze
#                                      at that pimple, then back)
#   brushAni2   1070-1109 (loop)       lotionAni   1120-1159 (loop)
#   lotionAPply 1160-1415  a drop on each cheek, back; the hand comes in from the right
#   handAni     1420-1449 (loop)
#   cocumberAni1 1470-1519 (loop)      cocumberMove1 1520-1580 (a slice onto the left eye)
#   cocumberAni2 1585-1619 (loop)      cocumberMove2 1620-1680 (the other onto the right eye)
#   cocumbergo  1690-1750  the slices and the plate go
#   pluckerAni1 1755-1779 (loop)       pluck1 1785-1977 (two tugs at the left brow)
#   pluckerAni2 1980-2009 (loop)       pluck2 2015-2207 (two tugs at the right brow)
from assetgen.scene import Scene
from _spa_art import (BROW_L, BROW_R, EYE_L, EYE_R, FACE_CENTRE, GIRL, LOTION, PIMPLES, SHADOWS, box, world)

S = "spa/"
OUT_X = -170  # off-screen, left of the room

BRUSH = (284.02, 334.23)
BOWL = (284, 292)
SHOWER = (180, 478)
TOWEL = (368, 126)
STAMER = (112, 216)
REMOVER = (355.85, 134.55)
BRUSH2 = (226.16, 123.42)
LOTION_BOTTLE = (262, 322)
PLATE = (385, 276)
COCUMBER1 = (360, 290)
COCUMBER2 = (410, 290)
PLUCKER = (459.08, 61.51)
PLUCKER_SCALE = 1.4  # the tweezers shown large enough to see in her hand
HAND = (778, 316)
HAND_OUT = (1168, 126)

FIRST = (("maskBowl", BOWL), ("brush", BRUSH), ("shower", SHOWER), ("towel", TOWEL), ("stamer", STAMER))
SECOND = (("pRemover", REMOVER), ("brush2", BRUSH2), ("lotion", LOTION_BOTTLE), ("plate", PLATE),
          ("cocumber1", COCUMBER1), ("cocumber2", COCUMBER2), ("plucker", PLUCKER))


def out(p):
    return (OUT_X, p[1])


def _above(p, dy):
    return (p[0], p[1] + dy)


def build():
    s = Scene("spa", size=(960, 640))
    r = s.root
    r.sprite("bg", S + "bg.png", pos=(480, 320), z=-10)
    r.sprite("chair", S + "chair.png", pos=(600, 235), z=-5)
    r.sprite("shelf", S + "shelf.png", pos=(300, 250), scale=(1.15, 1), z=-4)
    r.file("girl", "trainerForSpa.csb", pos=GIRL, z=0)
    r.sprite("cart", S + "cart.png", pos=(290, 55), z=1)

    r.sprite("maskBowl", S + "maskBowl.png", pos=out(BOWL), z=6)
    r.sprite("brush", S + "brush.png", pos=out(BRUSH), z=5)
    shower = r.sprite("shower", S + "shower.png", pos=out(SHOWER), z=7)
    shower.sprite("water", S + "water.png", pos=(96, -60), opacity=0, z=-1)
    r.sprite("towel", S + "towel.png", pos=out(TOWEL), z=4)
    r.sprite("towel1", S + "towel1.png", pos=TOWEL, visible=False, z=9)
    stamer = r.sprite("stamer", S + "stamer.png", pos=out(STAMER), z=4)
    stamer.sprite("steam", S + "steam.png", pos=(160, 210), opacity=0, z=1)

    r.sprite("pRemover", S + "pRemover.png", pos=out(REMOVER), z=7)
    r.sprite("brush2", S + "brush2.png", pos=out(BRUSH2), z=6)
    r.sprite("lotion", S + "lotion.png", pos=out(LOTION_BOTTLE), z=6)
    r.sprite("lotionDrop", S + "drop.png", pos=world(LOTION[1]), opacity=0, z=6)
    r.sprite("plate", S + "plate.png", pos=out(PLATE), z=5)
    r.sprite("cocumber1", S + "cocumber.png", pos=out(COCUMBER1), z=8)
    r.sprite("cocumber2", S + "cocumber.png", pos=out(COCUMBER2), z=8)
    r.sprite("plucker", S + "plucker.png", pos=out(PLUCKER), scale=PLUCKER_SCALE, z=7)
    r.sprite("hand", S + "hand.png", pos=HAND_OUT, z=8)

    r.node("headDummy", **box(world(FACE_CENTRE), 190, 200))
    for k, p in PIMPLES.items():
        r.node("dummy" + str(k), **box(world(p), 36, 36))
        r.sprite("circle" + str(k), S + "circle.png", pos=world(p), visible=False, z=10)
    for k, p in SHADOWS.items():
        r.node("sDummy" + str(k), **box(world(p), 44, 26))
    r.node("sDummy1_1", **box(_above(world(BROW_L), 8), 62, 34))
    r.node("sDummy1_0", **box(_above(world(BROW_R), 8), 62, 34))

    r.particle("bubble", "particles/spaBubble.plist", pos=world(FACE_CENTRE), active=False, z=9)
    r.particle("shineStars", "particles/spaShineStars.plist", pos=world(FACE_CENTRE), active=False, z=9)
    r.file("indication", "indication.csb", z=12)
    r.sprite("home", "home.png", pos=(60, 585), z=15)
    r.sprite("next", "next_btn.png", pos=(900, 585), z=15)
    r.sprite("camera", "capture.png", pos=(900, 480), z=15)

    t = s.timeline
    for name, rest in FIRST + SECOND:
        t.set(name, 0, position=out(rest), scale=1, rotation=0)

    # The first tools come.
    t.anim("toolCome", 0, 40)
    for i, (name, rest) in enumerate(FIRST):
        t.move(name, 2 + 4 * i, 26 + 4 * i, rest, frm=out(rest), ease="backOut")
    t.anim("brushAni", 41, 70)
    t.bob("brush", 41, 70, dy=14, base=BRUSH)

    # The shower: it sprays over her face, then hangs on its hook again.
    t.anim("showerAni", 75, 119)
    t.pulse("shower", 75, 105, amount=0.14)
    t.anim("showerMove", 120, 425)
    over_face = (world(FACE_CENTRE)[0] - 60, 580)
    t.keys("shower", "position", [(120, SHOWER, "sineInOut"), (150, over_face), (170, over_face, "sineInOut"),
                                  (260, (over_face[0] + 80, 580), "sineInOut"), (350, over_face, "sineInOut"),
                                  (395, over_face, "sineInOut"), (425, SHOWER)])
    t.keys("shower", "rotation", [(120, 0), (150, -30), (395, -30), (425, 0)])
    t.keys("shower/water", "opacity", [(120, 0), (155, 0), (165, 255), (385, 255), (395, 0)])
    t.keys("shower/water", "scale", [(165, (1, 0.9)), (175, (1, 1.05)), (185, (1, 0.9)), (195, (1, 1.05)),
                                     (205, (1, 0.9))])

    # The towel; the steamer steams her face.
    t.anim("towelAni", 430, 459)
    t.pulse("towel", 430, 459, amount=0.14)
    t.anim("steamerAni", 470, 509)
    t.pulse("stamer", 470, 509, amount=0.1)
    t.anim("stemerMove", 510, 690)
    near_face = (world(FACE_CENTRE)[0] - 205, world(FACE_CENTRE)[1] - 140)
    t.keys("stamer", "position", [(510, STAMER, "sineInOut"), (545, near_face), (655, near_face, "sineInOut"),
                                  (690, STAMER)])
    t.keys("stamer/steam", "opacity", [(510, 0), (545, 0), (560, 255), (640, 255), (655, 0)])
    t.keys("stamer/steam", "scale", [(545, 0.6), (575, 1.1), (600, 0.9), (625, 1.15), (655, 1)])

    # The first tools go, the second come.
    t.anim("neToolsCome", 695, 800)
    for i, (name, rest) in enumerate(FIRST):
        t.move(name, 695 + 4 * i, 730 + 4 * i, out(rest), frm=rest, ease="sineIn")
    for i, (name, rest) in enumerate(SECOND):
        t.move(name, 740 + 6 * i, 770 + 6 * i, rest, frm=out(rest), ease="backOut")

    # The remover: an invitation, and a squeeze at each pimple.
    t.anim("pRemoverAni", 805, 839)
    t.pulse("pRemover", 805, 839, amount=0.16)
    for k, (a, b) in {1: (845, 900), 2: (905, 960), 3: (965, 1020)}.items():
        t.anim("remove" + str(k), a, b)
        at = _above(world(PIMPLES[k]), 40)
        t.keys("pRemover", "position", [(a - 1, REMOVER, "constant"), (a, at), (a + 36, at, "sineInOut"), (b, REMOVER)])
        t.keys("pRemover", "scale", [(a, 1), (a + 8, (1, 0.8)), (a + 16, 1), (a + 24, (1, 0.8)), (a + 32, 1)])
        t.set("pRemover", b + 1, position=REMOVER, scale=1)

    # The shadow brush, the lotion (a drop onto each cheek) and the hand coming in.
    t.anim("brushAni2", 1070, 1109)
    t.bob("brush2", 1070, 1109, dy=12, base=BRUSH2)
    t.anim("lotionAni", 1120, 1159)
    t.pulse("lotion", 1120, 1159, amount=0.14)
    t.anim("lotionAPply", 1160, 1415)
    left, right = world(LOTION[1]), world(LOTION[2])
    t.keys("lotion", "position", [(1160, LOTION_BOTTLE, "sineInOut"), (1200, _above(left, 150)),
                                  (1240, _above(left, 150), "sineInOut"), (1270, _above(right, 150)),
                                  (1310, _above(right, 150), "sineInOut"), (1350, LOTION_BOTTLE)])
    t.keys("lotion", "rotation", [(1160, 0), (1200, 180), (1310, 180), (1350, 0)])
    t.keys("lotionDrop", "position", [(1205, _above(left, 90)), (1230, left, "constant"),
                                      (1275, _above(right, 90)), (1300, right)])
    t.keys("lotionDrop", "opacity", [(1160, 0), (1204, 0), (1205, 255), (1230, 255), (1231, 0), (1274, 0),
                                     (1275, 255), (1300, 255), (1301, 0)])
    t.keys("hand", "position", [(1160, HAND_OUT), (1370, HAND_OUT, "backOut"), (1415, HAND)])
    t.anim("handAni", 1420, 1449)
    t.swing("hand", 1420, 1449, degrees=12)
    t.set("hand", 1450, position=HAND)
    t.set("hand", 1460, position=HAND_OUT)

    # The cucumbers: one slice onto each eye, then both go with the plate.
    t.anim("cocumberAni1", 1470, 1519)
    t.pulse("cocumber1", 1470, 1519, amount=0.18)
    t.anim("cocumberMove1", 1520, 1580)
    t.keys("cocumber1", "position", [(1520, COCUMBER1, "sineInOut"), (1550, (480, 470), "sineInOut"),
                                     (1575, world(EYE_L))])
    t.anim("cocumberAni2", 1585, 1619)
    t.pulse("cocumber2", 1585, 1619, amount=0.18)
    t.anim("cocumberMove2", 1620, 1680)
    t.keys("cocumber2", "position", [(1620, COCUMBER2, "sineInOut"), (1650, (560, 480), "sineInOut"),
                                     (1675, world(EYE_R))])
    t.anim("cocumbergo", 1690, 1750)
    t.keys("cocumber1", "position", [(1690, world(EYE_L), "sineIn"), (1730, (OUT_X, 520))])
    t.keys("cocumber2", "position", [(1695, world(EYE_R), "sineIn"), (1740, (OUT_X, 560))])
    t.move("plate", 1700, 1745, out(PLATE), frm=PLATE, ease="sineIn")

    # The tweezers: two tugs at each brow.
    t.anim("pluckerAni1", 1755, 1779)
    t.swing("plucker", 1755, 1779, degrees=10)
    for name, (a, b), brow in (("pluck1", (1785, 1977), BROW_L), ("pluck2", (2015, 2207), BROW_R)):
        t.anim(name, a, b)
        at = _above(world(brow), round(62 + 55 * (PLUCKER_SCALE - 1), 2))  # the tips on the brow
        pulled = _above(at, 22)
        t.keys("plucker", "position", [(a, PLUCKER, "sineInOut"), (a + 36, at), (a + 50, at, "sineOut"),
                                       (a + 62, pulled, "sineInOut"), (a + 80, at), (a + 110, at, "sineOut"),
                                       (a + 122, pulled, "sineInOut"), (a + 140, at, "sineInOut"),
                                       (a + 160, at, "sineInOut"), (b, PLUCKER)])
        t.keys("plucker", "rotation", [(a, 0), (a + 36, -15), (a + 160, -15), (b, 0)])
    t.anim("pluckerAni2", 1980, 2009)
    t.swing("plucker", 1980, 2009, degrees=10)
    return s
