# The hair-style level (level 3): the heroine in the salon chair.
#
# The heroine ("girl", trainerForHairStyle.csb) sits behind the counter, under a salon cape;
# the tools come to the counter one after the other: the shampoo, the shower head, the towel,
# the hair dryer, the steamer and the scissors; the lathering hand waits on her head. Then
# the round style button ("colorBtn") brings in the grid of six styles ("hair1" .. "hair6",
# children of the root, on the panel "gridPanel") with its tick ("tickBtn"); the colour
# bottle pours the dye into the bowl, the brush ("brush1" at rest, "brush" when held) mixes it
# and the player brushes the colour onto her hair. "headDummy" is the invisible box over her
# head that the hand, the towel and the brush rub; "selecHair" is the picture of the chosen
# style that flies from the grid to her head (at (465.51, 459.05), the centre of her front
# hair); "indication" (indication.csb) is the drag hint.
#
# The timeline runs on the root. Every animation starts (and the level stops it at the frames
# below) on a frame that shows the salon as it is at that point of the level: the tools of
# other steps are off-screen right, and a tool is at its rest place at its step's frame (90
# shampoo, 360 shower, 670 towel, 720 dryer, 890 steamer, 1350 scissors, 1630 hand, 1690
# style button, 2020 brush), free to be moved by code while the timeline waits there.
# Invitation loops sit next to their step's frame; the long plays of tapped tools, which run
# as long as their step's sounds, sit after frame 2100, each from a frame that shows the
# scene as at its press.
#
#   toolCome      0-40    the shampoo comes         shampoAni     40-90 (loop)
#   showerAni   300-360 (loop)                      towelAni     620-670 (loop)
#   dryerAni    675-720 (loop)                      steamerCome  840-890 (loop)
#   scissorAni 1290-1350 (loop)                     handAni     1570-1630 (loop, on her head)
#   hairBtnAni 1640-1690 (loop)                     gridCome    1690-1750 (the grid comes)
#   tickBtnPress 1760-1850 (bottle and bowl come)   bottlwAni   1860-1910 (loop)
#   brushAni   1970-2020 (loop, the dye mixed)
#   shampoMove 2100-2520   showerMove 2530-3010   dryerMove 3020-3590   steamerApply 3600-3930
#   scissorMove 3940-4320 (snips at +1, +3, +5 and +6.17 s, where the level hides the strands)
#   dropWater  4330-4560   mix 4570-4720 (the brush stirs, then rests)   colorGo 4730-4790
#
# What the level drives itself, so no track touches it: "towel1" and "brush" (the held towel
# and brush: shown, moved and hidden by code), the visibility of "towel", "brush1",
# "selecHair" and "tickBtn", the scale of "tickBtn", the hand's opacity, and in the heroine
# the opacity of "foam", "waterDrops", "hair1" and "hairBack1", the visibility of the
# strands and the pictures and positions of "hair", "hair1" and "hairBack1".
from assetgen.scene import Scene

H = "hairStyle/"
OUT_X = 1150  # off-screen, right of the salon

HEAD_LAND = (465.51, 459.05)
SHAMPOO = (650, 196)
HAND = (458.2, 440.19)
SHOWER = (720, 205)
TOWEL = (410.18, 166.07)
DRYER = (585, 195)
STEAMER = (220, 200)
SCISSOR = (640, 160)
COLOR_BTN = (810, 340)
PANEL = (815, 365)
GRID = [(760, 470), (870, 470), (760, 360), (870, 360), (760, 250), (870, 250)]
TICK = (815, 118)
BOTTLE = (560, 196)
BOWL = (450, 160)
BRUSH = (278, 150)

# Where the scissors' blades meet each strand (world points; the strands hang from the
# heroine's hair, see trainerForHairStyle.scene.py), and the blades' middle from the centre
# of the scissors' picture.
SNIPS = [(497, 585), (382, 290), (342, 345), (552, 290)]  # hair3, hair2, hair5, hair1 + hair4
BLADES = (35, 0)


def out(p):
    return (OUT_X, p[1])


def span(t, path, rest, a, b):
    """`path` stands at `rest` from frame a to frame b and is off-screen before and after."""
    if a > 0:
        t.key(path, "position", a - 1, out(rest), "constant")
    t.key(path, "position", a, rest)
    t.key(path, "position", b, rest, "constant")
    t.key(path, "position", b + 1, out(rest))


def build():
    s = Scene("hairStyle", size=(960, 640))
    r = s.root
    r.sprite("bg", H + "bg.png", pos=(480, 320), z=-10)
    r.sprite("chair", H + "chair.png", pos=(465, 300), z=0)
    r.file("girl", "trainerForHairStyle.csb", pos=(465, 100), z=1)
    r.sprite("counter", H + "counter.png", pos=(480, 65), z=2)

    r.sprite("shampoo", H + "shampoo.png", pos=out(SHAMPOO), z=6).sprite(
        "flow", H + "shampooFlow.png", pos=(38, 168), opacity=0, z=-1)
    r.sprite("hand", H + "hand.png", pos=out(HAND), anchor=(0.5, -0.1), z=9)
    r.sprite("shower", H + "shower.png", pos=out(SHOWER), z=6).sprite(
        "water", H + "showerWater.png", pos=(50, -40), opacity=0, z=-1)
    r.sprite("towel", H + "towel.png", pos=out(TOWEL), z=6)
    r.sprite("towel1", H + "towel1.png", pos=TOWEL, visible=False, z=9)
    r.sprite("dryer", H + "dryer.png", pos=out(DRYER), z=6).sprite(
        "air", H + "dryerAir.png", pos=(210, 42), opacity=0)
    r.sprite("steamer", H + "steamer.png", pos=out(STEAMER), z=6).sprite(
        "steam", H + "steam.png", pos=(150, 150), opacity=0)
    r.sprite("scissor", H + "scissorOpen.png", pos=out(SCISSOR), z=7)

    r.sprite("colorBtn", H + "colorBtn.png", pos=out(COLOR_BTN), z=6)
    r.sprite("gridPanel", H + "gridPanel.png", pos=out(PANEL), z=5)
    for k, p in enumerate(GRID, 1):
        r.sprite("hair" + str(k), H + "style" + str(k) + ".png", pos=out(p), z=6)
    r.sprite("tickBtn", H + "tick.png", pos=TICK, z=7)
    r.sprite("selecHair", "frontHair/1.png", pos=HEAD_LAND, z=12)

    bowl = r.sprite("bowl", H + "bowl.png", pos=out(BOWL), z=6)
    bowl.sprite("dye", H + "dye.png", pos=(60, 47), opacity=0)
    r.sprite("colorBottle", H + "colorBottle.png", pos=out(BOTTLE), z=7).sprite(
        "drops", H + "colorDrops.png", pos=(35, 190), opacity=0, z=-1)
    r.sprite("brush1", H + "brushClean.png", pos=out(BRUSH), z=8)
    r.sprite("brush", H + "brush.png", pos=BRUSH, z=9)

    r.node("headDummy", pos=(380, 385), size=(170, 175))
    r.particle("bubble", "particles/hairStyleBubble.plist", pos=(465, 500), active=False, z=10)
    r.particle("shineStars", "particles/hairStyleShineStars.plist", pos=(465, 440), active=False, z=10)

    r.file("indication", "indication.csb", z=14)
    r.sprite("home", "home.png", pos=(60, 585), z=15)
    r.sprite("next", "next_btn.png", pos=(900, 585), z=15)
    r.sprite("camera", "capture.png", pos=(60, 270), z=15)

    t = s.timeline

    # --- the shampoo: it comes, invites, pours over her hair and goes -----------------------
    t.anim("toolCome", 0, 40)
    t.anim("shampoAni", 40, 90)
    t.keys("shampoo", "position", [(0, out(SHAMPOO), "backOut"), (40, SHAMPOO), (90, SHAMPOO, "constant"),
                                   (91, out(SHAMPOO)), (2099, out(SHAMPOO), "constant"),
                                   (2100, SHAMPOO, "sineInOut"), (2150, (530, 625)), (2480, (530, 625), "sineIn"),
                                   (2520, out(SHAMPOO))])
    t.pulse("shampoo", 40, 90, amount=0.14)
    t.anim("shampoMove", 2100, 2520)
    t.keys("shampoo", "rotation", [(2100, 0), (2150, -150), (2470, -150), (2500, 0)])
    t.keys("shampoo/flow", "opacity", [(2150, 0), (2170, 255), (2450, 255), (2470, 0)])
    t.keys("shampoo/flow", "scale", [(2170, (1, 0.9), "sineInOut"), (2200, (1, 1.1), "sineInOut"), (2230, (1, 0.9)),
                                     (2260, (1, 1.1), "sineInOut"), (2290, (1, 0.9)), (2320, (1, 1.1)),
                                     (2350, (1, 0.9)), (2380, (1, 1.1)), (2410, (1, 0.9)), (2440, (1, 1))])
    t.keys("shampoo", "scale", [(2100, 1)])

    # --- the hand that works up the lather waits on her head --------------------------------
    t.anim("handAni", 1570, 1630)
    span(t, "hand", HAND, 1560, 1635)
    t.bob("hand", 1570, 1630, dy=14, base=HAND)

    # --- the shower: invites, rinses (the water runs while it sways), goes -----------------
    t.anim("showerAni", 300, 360)
    t.pulse("shower", 300, 360, amount=0.14)
    t.anim("showerMove", 2530, 3010)
    t.keys("shower", "position", [(299, out(SHOWER), "constant"), (300, SHOWER), (360, SHOWER, "constant"),
                                  (361, out(SHOWER)), (2529, out(SHOWER), "constant"), (2530, SHOWER, "sineInOut"),
                                  (2580, (470, 600), "sineInOut"), (2660, (420, 600), "sineInOut"),
                                  (2760, (520, 600), "sineInOut"), (2860, (420, 600), "sineInOut"),
                                  (2950, (470, 600), "sineIn"), (3010, out(SHOWER))])
    t.keys("shower", "rotation", [(2530, 0), (2580, 20), (2950, 20), (3000, 0)])
    t.keys("shower/water", "opacity", [(2580, 0), (2595, 255), (2940, 255), (2955, 0)])

    # --- the towel (the level drags "towel1") ----------------------------------------------
    t.anim("towelAni", 620, 670)
    span(t, "towel", TOWEL, 610, 672)
    t.pulse("towel", 620, 670, amount=0.12)

    # --- the hair dryer: blows warm air on both sides of her head ---------------------------
    t.anim("dryerAni", 675, 720)
    t.pulse("dryer", 675, 720, amount=0.14)
    t.anim("dryerMove", 3020, 3590)
    left, right = (320, 480), (640, 480)
    t.keys("dryer", "position", [(674, out(DRYER), "constant"), (675, DRYER), (720, DRYER, "constant"),
                                 (721, out(DRYER)), (3019, out(DRYER), "constant"), (3020, DRYER, "sineInOut"),
                                 (3070, right, "sineInOut"), (3140, (640, 520), "sineInOut"),
                                 (3210, (640, 440), "sineInOut"), (3280, right, "sineInOut"),
                                 (3320, left, "sineInOut"), (3390, (320, 520), "sineInOut"),
                                 (3460, (320, 440), "sineInOut"), (3530, left, "sineIn"), (3590, out(DRYER))])
    t.keys("dryer", "scale", [(3020, (1, 1), "constant"), (3070, (-1, 1), "constant"), (3300, (1, 1))])
    t.keys("dryer/air", "opacity", [(3070, 0), (3080, 255), (3290, 255, "constant"), (3330, 255), (3520, 255),
                                    (3530, 0)])
    t.keys("dryer/air", "position", [(3080, (205, 42)), (3100, (220, 38)), (3120, (205, 46)), (3140, (220, 42)),
                                     (3160, (205, 38)), (3180, (220, 46)), (3200, (205, 42))])

    # --- the steamer: steam puffs round her head while she relaxes --------------------------
    t.anim("steamerCome", 840, 890)
    t.pulse("steamer", 840, 890, amount=0.14)
    t.anim("steamerApply", 3600, 3930)
    t.keys("steamer", "position", [(839, out(STEAMER), "constant"), (840, STEAMER), (890, STEAMER, "constant"),
                                   (891, out(STEAMER)), (3599, out(STEAMER), "constant"),
                                   (3600, STEAMER, "sineInOut"), (3640, (300, 430)), (3890, (300, 430), "sineIn"),
                                   (3930, out(STEAMER))])
    steam = [(3640, 0)]
    for i, f in enumerate(range(3650, 3890, 40)):
        steam += [(f, 255), (f + 30, 120)]
    steam += [(3890, 0)]
    t.keys("steamer/steam", "opacity", steam)
    t.keys("steamer/steam", "scale", [(3640, 0.6)] + [(f, 1.2 if i % 2 else 0.8) for i, f in
                                                      enumerate(range(3660, 3890, 20))] + [(3890, 1)])

    # --- the scissors: snip, snip, snip, snip ------------------------------------------------
    t.anim("scissorAni", 1290, 1350)
    t.swing("scissor", 1290, 1350, degrees=12)
    t.anim("scissorMove", 3940, 4320)
    snip_times = [3940 + 60, 3940 + 180, 3940 + 300, 3940 + 370]  # +1, +3, +5, +6.17 s
    pos = [(1289, out(SCISSOR), "constant"), (1290, SCISSOR), (1350, SCISSOR, "constant"), (1351, out(SCISSOR)),
           (3939, out(SCISSOR), "constant"), (3940, SCISSOR, "sineInOut")]
    pic = [(3940, H + "scissorOpen.png")]
    for at, f in zip(SNIPS, snip_times):
        at = (at[0] - BLADES[0], at[1] - BLADES[1])
        pos += [(f - 25, at, "sineInOut"), (f + 10, at, "sineInOut")]
        pic += [(f - 6, H + "scissorClosed.png"), (f + 2, H + "scissorOpen.png")]
    pos += [(4320, out(SCISSOR))]
    t.keys("scissor", "position", pos)
    t.keys("scissor", "picture", pic)

    # --- the style button, then the grid of styles ------------------------------------------
    t.anim("hairBtnAni", 1640, 1690)
    t.pulse("colorBtn", 1640, 1690, amount=0.12)
    t.anim("gridCome", 1690, 1750)
    t.keys("colorBtn", "position", [(1639, out(COLOR_BTN), "constant"), (1640, COLOR_BTN),
                                    (1720, COLOR_BTN, "constant"), (1721, out(COLOR_BTN))])
    t.keys("colorBtn", "scale", [(1690, 1, "backIn"), (1720, 0), (1721, 1)])
    for i, (name, rest) in enumerate([("gridPanel", PANEL)] + [("hair" + str(k), p) for k, p in enumerate(GRID, 1)]):
        arrive = 1715 + 5 * i
        t.keys(name, "position", [(1690, out(rest), "backOut"), (arrive, rest), (2099, rest, "constant"),
                                  (2100, out(rest)), (4329, out(rest), "constant"), (4330, rest)])

    # --- the tick brings the colour bottle and the bowl --------------------------------------
    t.anim("tickBtnPress", 1760, 1850)
    t.anim("bottlwAni", 1860, 1910)
    t.pulse("colorBottle", 1860, 1910, amount=0.12)
    t.keys("colorBottle", "position", [(1760, out(BOTTLE), "backOut"), (1800, BOTTLE), (1915, BOTTLE, "constant"),
                                       (1916, out(BOTTLE)), (4329, out(BOTTLE), "constant"),
                                       (4330, BOTTLE, "sineInOut"), (4370, (BOWL[0] + 80, 290)),
                                       (4520, (BOWL[0] + 80, 290), "sineIn"), (4560, out(BOTTLE))])
    t.keys("bowl", "position", [(1760, out(BOWL), "backOut"), (1810, BOWL), (4790, out(BOWL))])
    t.keys("bowl", "position", [(2099, BOWL, "constant"), (2100, out(BOWL)), (4329, out(BOWL), "constant"),
                                (4330, BOWL), (4730, BOWL, "sineIn")])
    t.keys("bowl/dye", "opacity", [(1916, 0, "constant"), (1917, 255), (2099, 255, "constant"), (2100, 0),
                                   (4390, 0), (4520, 200), (4600, 200), (4690, 255)])
    t.keys("bowl/dye", "scale", [(4390, 0.5), (4520, 0.85), (4600, 0.85), (4690, 1)])

    # --- the colour: poured, mixed by the brush, which then waits ---------------------------
    t.anim("dropWater", 4330, 4560)
    t.keys("colorBottle", "rotation", [(1760, 0), (4370, 0), (4390, -140), (4500, -140), (4520, 0)])
    t.keys("colorBottle/drops", "opacity", [(4390, 0), (4400, 255), (4500, 255), (4510, 0)])
    t.keys("colorBottle/drops", "position", [(4400, (35, 170)), (4425, (35, 210)), (4426, (35, 170)),
                                             (4450, (35, 210)), (4451, (35, 170)), (4475, (35, 210)),
                                             (4476, (35, 170)), (4500, (35, 210))])
    t.anim("mix", 4570, 4720)
    t.anim("brushAni", 1970, 2020)
    t.pulse("brush1", 1970, 2020, amount=0.12, base=1)
    stir = (BOWL[0] - 20, BOWL[1] + 40)
    t.keys("brush1", "position", [(1969, out(BRUSH), "constant"), (1970, BRUSH), (2099, BRUSH, "constant"),
                                  (2100, out(BRUSH)), (4569, out(BRUSH), "constant"), (4570, out(BRUSH), "sineOut"),
                                  (4600, stir), (4620, (stir[0] + 20, stir[1] - 6)), (4640, stir),
                                  (4660, (stir[0] + 20, stir[1] - 6)), (4680, stir, "sineInOut"), (4720, BRUSH),
                                  (4730, BRUSH, "sineIn"), (4790, out(BRUSH))])
    t.keys("brush1", "rotation", [(4570, 0), (4600, -50), (4680, -50), (4720, 0)])
    t.keys("brush1", "picture", [(1970, H + "brush.png"), (2100, H + "brushClean.png"), (4570, H + "brushClean.png"),
                                 (4610, H + "brush.png")])
    t.anim("colorGo", 4730, 4790)
    return s
