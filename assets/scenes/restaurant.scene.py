# The restaurant level (level 8): a meal at a restaurant table.
#
# The heroine ("girl", the character file trainerForRestaurant.csd.csb) sits behind the
# table; the courses come in from the right one after the other, the plate stays in front of
# her. The egg is boiled in the little pot on the stove of the serving hatch (top right) and
# cracked there; its halves drop onto the plate. The teapot ("cattle") is filled with milk
# and stirred before it pours the tea into the cup.
#
# The timeline runs on the root and tells the meal in order, so every frame shows the table as
# it is at that point of the level: an item is off-screen (right) before the animation that
# brings it in and after the one that takes it away, and an eaten piece stays shrunk to 0 at
# her mouth. The level never stops the timeline at a frame; each step plays its animation
# once and then the next invitation loop, which starts where the animation before it ended.
#
#   plateCome     0-60     plateAni    70-130 (loop)  plateMove   140-330 (plate to her, the egg comes)
#   eggAni      340-400    eggMove    410-470 (into the pot)   eggBreak  480-600 (halves onto the plate)
#   eggAni1     610-670    eggEat1    680-800          eggAni2   810-870   eggEat2   880-1000
#   juiceCome  1010-1070   jugAni    1080-1140         pourJuice 1150-1400
#   glassAni   1410-1470   glassMove 1480-1700 (she drinks)
#   appleCome  1710-1780   knifeAni1 1790-1850         cut1      1860-2040
#   knifeAni2  2050-2110   cut2      2120-2300 (the halves part)
#   appleAni1  2310-2370   appleEat1 2380-2500         appleAni2 2510-2570  appleEat2 2580-2700
#   teaCome    2710-2780   cattleAni 2790-2850         cattleMove 2860-2930 (lid off)
#   milkAni    2940-3000   milkMove  3010-3230         spoonAni  3240-3300  spoonMove 3310-3460
#   cupCome    3470-3540   cattleAni1 3550-3610        pourTea   3620-3810
#   cupAni     3820-3880   takeTea   3890-4110         teaGo     4120-4200 (the sandwich comes)
#   knifeAni3  4210-4270   sandwichCut 4280-4440
#   forkAni1   4450-4510   forkMove1 4520-4760         forkAni2  4770-4830  forkMove2 4840-5080
from assetgen.scene import Scene

R = "restaurant/"
OUT_X = 1130

PLATE = (330, 172)
PLATE_WAIT = (690, 178)
EGG_WAIT = (700, 200)
EGG_POT = (785, 592)
POT = (785, 560)
HALF1, HALF2 = (306, 184), (354, 184)
MOUTH = (312, 412)
JUG = (770, 220)
JUG_POUR = (628, 344)
GLASS = (560, 205)
GLASS_MOUTH = (352, 404)
KNIFE = (590, 160)
A1, A2 = (304, 196), (356, 196)
A1_OPEN, A2_OPEN = (286, 192), (374, 192)
KETTLE = (700, 222)
KETTLE_MID = (500, 228)
KETTLE_POUR = (588, 300)
MILK = (820, 206)
MILK_POUR = (570, 340)
SPOON = (880, 170)
SPOON_STIR = (498, 300)
CUP = (660, 182)
CUP_MOUTH = (356, 404)
S1, S2 = (287, 208), (373, 208)
S1_OPEN, S2_OPEN = (278, 208), (382, 208)
KNIFE1 = (560, 150)
FORK = (770, 150)


def out(p):
    return (OUT_X, p[1])


def _eat(t, name, start, piece, rest, pulse_end=None):
    """A piece of food carried to her mouth and eaten in three bites (it shrinks to 0)."""
    t.anim(name, start, start + 120)
    t.keys(piece, "position", [(start, rest, "sineInOut"), (start + 50, MOUTH)])
    t.keys(piece, "scale", [(start, 1), (start + 50, 1), (start + 60, 0.7), (start + 75, 0.7),
                            (start + 85, 0.35), (start + 100, 0.35), (start + 110, 0)])


def build():
    s = Scene("restaurant", size=(960, 640))
    r = s.root
    r.sprite("bg", R + "bg.png", pos=(480, 320), z=-10)
    r.sprite("pot", R + "pot.png", pos=POT, z=3)
    r.sprite("steam", R + "steam.png", pos=(785, 630), opacity=0, z=3)
    r.file("girl", "trainerForRestaurant.csd.csb", pos=(300, 100), z=1)
    r.sprite("table", R + "table.png", pos=(480, 107), z=2)

    r.sprite("plate", R + "plate.png", pos=out(PLATE_WAIT), z=4)
    r.sprite("egg", R + "egg.png", pos=out(EGG_WAIT), z=2)
    r.sprite("shellL", R + "shell.png", pos=EGG_POT, opacity=0, z=4)
    r.sprite("shellR", R + "shell.png", pos=EGG_POT, opacity=0, z=4, rotation=180)
    r.sprite("eggBoiled1", R + "eggHalf.png", pos=EGG_POT, opacity=0, z=5)
    r.sprite("eggBoiled2", R + "eggHalf.png", pos=EGG_POT, opacity=0, z=5)

    r.sprite("juiceStream", R + "juiceStream.png", pos=(GLASS[0] + 4, GLASS[1] + 30), anchor=(0.5, 0), opacity=0, z=5)
    r.sprite("jug", R + "jug.png", pos=out(JUG), z=6)
    glass = r.sprite("glass", R + "glass.png", pos=out(GLASS), z=5)
    glass.sprite("juice", R + "glassJuice.png", pos=(28, 6), anchor=(0.5, 0), scale=(1, 0), z=-1)

    apple1 = r.sprite("apple1", R + "apple1.png", pos=out(A1), z=5)
    apple1.sprite("face", R + "appleFace.png", pos=(46, 40), opacity=0)
    apple2 = r.sprite("apple2", R + "apple2.png", pos=out(A2), z=5)
    apple2.sprite("face", R + "appleFace.png", pos=(6, 40), opacity=0)
    r.sprite("appleCut", R + "appleCut.png", pos=(330, 232), anchor=(0.5, 1), opacity=0, z=6)
    r.sprite("knife", R + "knife.png", pos=out(KNIFE), z=7)

    r.sprite("milkStream", R + "milkStream.png", pos=(KETTLE_MID[0] + 12, KETTLE_MID[1] + 34), anchor=(0.5, 0),
             opacity=0, z=5)
    r.sprite("teaStream", R + "teaStream.png", pos=(CUP[0] - 6, CUP[1] + 22), anchor=(0.5, 0), opacity=0, z=5)
    kettle = r.sprite("cattle", R + "kettle.png", pos=out(KETTLE), z=6)
    kettle.sprite("tea", R + "teaInPot.png", pos=(70, 96), opacity=0, z=-1)
    kettle.sprite("lid", R + "kettleLid.png", pos=(70, 100), z=1)
    r.sprite("milk", R + "milk.png", pos=out(MILK), z=7)
    r.sprite("spoon", R + "spoon.png", pos=out(SPOON), rotation=-90, z=8)
    cup = r.sprite("cup", R + "cup.png", pos=out(CUP), z=5)
    cup.sprite("tea", R + "teaInCup.png", pos=(47, 56), scale=0, z=1)

    r.sprite("sandwich1", R + "sandwich1.png", pos=out(S1), z=5)
    r.sprite("sandwich2", R + "sandwich2.png", pos=out(S2), z=5)
    r.sprite("knife1", R + "knife1.png", pos=out(KNIFE1), z=7)
    r.sprite("fork", R + "fork.png", pos=out(FORK), z=7)

    r.sprite("home", "home.png", pos=(60, 585), z=15)
    r.sprite("next", "next_btn.png", pos=(900, 585), z=15)

    t = s.timeline

    # The plate: it comes, invites, slides to her; the egg comes.
    t.anim("plateCome", 0, 60)
    t.move("plate", 0, 50, PLATE_WAIT, frm=out(PLATE_WAIT), ease="backOut")
    t.anim("plateAni", 70, 130)
    t.pulse("plate", 70, 130, amount=0.1)
    t.anim("plateMove", 140, 330)
    t.move("plate", 140, 190, PLATE, frm=PLATE_WAIT)
    t.move("egg", 260, 310, EGG_WAIT, frm=out(EGG_WAIT), ease="backOut")

    # The egg hops into the pot and boils, is cracked, its halves drop onto the plate.
    t.anim("eggAni", 340, 400)
    t.bob("egg", 340, 400, dy=12, base=EGG_WAIT, cycles=2)
    t.anim("eggMove", 410, 470)
    t.keys("egg", "position", [(410, EGG_WAIT, "sineOut"), (440, (760, 660), "sineIn"), (465, EGG_POT)])
    t.keys("egg", "rotation", [(410, 0), (465, 360)])
    t.keys("steam", "opacity", [(450, 0), (470, 255), (480, 255), (500, 0)])
    t.anim("eggBreak", 480, 600)
    t.keys("egg", "position", [(480, EGG_POT), (495, (EGG_POT[0], EGG_POT[1] + 14))])
    t.keys("egg", "picture", [(480, R + "egg.png"), (497, R + "eggCracked.png")])
    t.keys("egg", "opacity", [(505, 255), (510, 0)])
    t.keys("egg", "rotation", [(480, 360), (490, 350), (495, 370), (500, 360)])
    for name, dx, rot in (("shellL", -30, -40), ("shellR", 30, 220)):
        t.keys(name, "opacity", [(505, 0), (506, 255), (540, 255), (560, 0)])
        t.keys(name, "position", [(505, (EGG_POT[0], EGG_POT[1] + 14)), (560, (EGG_POT[0] + dx, EGG_POT[1] - 60))])
        t.keys(name, "rotation", [(505, 0 if dx < 0 else 180), (560, rot)])
    for name, dest in (("eggBoiled1", HALF1), ("eggBoiled2", HALF2)):
        t.keys(name, "opacity", [(505, 0), (506, 255)])
        t.keys(name, "position", [(505, (EGG_POT[0], EGG_POT[1] + 14), "sineOut"),
                                  (530, ((EGG_POT[0] + dest[0]) / 2, 640), "sineIn"), (585, dest)])
        t.keys(name, "scale", [(505, 0.4), (585, 1)])

    # The two halves, one after the other.
    t.anim("eggAni1", 610, 670)
    t.pulse("eggBoiled1", 610, 670, amount=0.14)
    _eat(t, "eggEat1", 680, "eggBoiled1", HALF1)
    t.anim("eggAni2", 810, 870)
    t.pulse("eggBoiled2", 810, 870, amount=0.14)
    _eat(t, "eggEat2", 880, "eggBoiled2", HALF2)

    # Juice: the jug and the glass come; the jug pours; she drinks.
    t.anim("juiceCome", 1010, 1070)
    t.move("jug", 1010, 1060, JUG, frm=out(JUG), ease="backOut")
    t.move("glass", 1018, 1068, GLASS, frm=out(GLASS), ease="backOut")
    t.anim("jugAni", 1080, 1140)
    t.pulse("jug", 1080, 1140, amount=0.1)
    t.anim("pourJuice", 1150, 1400)
    t.keys("jug", "position", [(1150, JUG, "sineInOut"), (1190, JUG_POUR), (1340, JUG_POUR, "sineInOut"), (1390, JUG)])
    t.keys("jug", "rotation", [(1150, 0), (1190, -75), (1340, -75), (1380, 0)])
    t.keys("juiceStream", "opacity", [(1192, 0), (1198, 255), (1330, 255), (1336, 0)])
    t.keys("glass/juice", "scale", [(1198, (1, 0)), (1330, (1, 1))])
    t.anim("glassAni", 1410, 1470)
    t.pulse("glass", 1410, 1470, amount=0.12)
    t.anim("glassMove", 1480, 1700)
    t.keys("glass", "position", [(1480, GLASS, "sineInOut"), (1530, GLASS_MOUTH), (1650, GLASS_MOUTH, "sineInOut"),
                                 (1695, GLASS)])
    t.keys("glass", "rotation", [(1480, 0), (1530, -35), (1650, -35), (1690, 0)])
    t.keys("glass/juice", "scale", [(1535, (1, 1)), (1645, (1, 0.08))])

    # The apple: the juice goes, the apple and the knife come; two cuts; two bites each.
    t.anim("appleCome", 1710, 1780)
    t.move("jug", 1710, 1740, out(JUG), frm=JUG, ease="sineIn")
    t.move("glass", 1715, 1745, out(GLASS), frm=GLASS, ease="sineIn")
    t.move("apple1", 1730, 1775, A1, frm=out(A1), ease="backOut")
    t.move("apple2", 1730, 1775, A2, frm=out(A2), ease="backOut")
    t.move("knife", 1738, 1778, KNIFE, frm=out(KNIFE), ease="backOut")
    t.anim("knifeAni1", 1790, 1850)
    t.bob("knife", 1790, 1850, dy=12, base=KNIFE, cycles=2)
    above, into, through = (330, 330), (330, 275), (330, 245)
    t.anim("cut1", 1860, 2040)
    t.keys("knife", "position", [(1860, KNIFE, "sineInOut"), (1900, above), (1930, into), (1950, above), (1975, into),
                                 (1995, above, "sineInOut"), (2035, KNIFE)])
    t.keys("knife", "rotation", [(1860, 0), (1900, 90), (1995, 90), (2030, 0)])
    t.keys("appleCut", "opacity", [(1928, 0), (1932, 255)])
    t.keys("appleCut", "scale", [(1928, (1, 0.1)), (1975, (1, 0.5))])
    t.anim("knifeAni2", 2050, 2110)
    t.bob("knife", 2050, 2110, dy=12, base=KNIFE, cycles=2)
    t.anim("cut2", 2120, 2300)
    t.keys("knife", "position", [(2120, KNIFE, "sineInOut"), (2160, above), (2200, through), (2220, above, "sineIn"),
                                 (2280, out(KNIFE))])
    t.keys("knife", "rotation", [(2120, 0), (2160, 90)])
    t.keys("appleCut", "scale", [(2175, (1, 0.5)), (2200, (1, 1))])
    t.keys("appleCut", "opacity", [(2215, 255), (2225, 0)])
    for name in ("apple1/face", "apple2/face"):
        t.keys(name, "opacity", [(2215, 0), (2230, 255)])
    t.keys("apple1", "position", [(2215, A1, "backOut"), (2245, A1_OPEN)])
    t.keys("apple2", "position", [(2215, A2, "backOut"), (2245, A2_OPEN)])
    t.keys("apple1", "rotation", [(2215, 0), (2245, -14)])
    t.keys("apple2", "rotation", [(2215, 0), (2245, 14)])
    t.anim("appleAni1", 2310, 2370)
    t.pulse("apple1", 2310, 2370, amount=0.14)
    _eat(t, "appleEat1", 2380, "apple1", A1_OPEN)
    t.anim("appleAni2", 2510, 2570)
    t.pulse("apple2", 2510, 2570, amount=0.14)
    _eat(t, "appleEat2", 2580, "apple2", A2_OPEN)

    # Tea: the teapot, the milk and the spoon come; the lid comes off; milk, a stir; the
    # cup comes, the teapot pours, she drinks; the tea things go and the sandwich comes.
    t.anim("teaCome", 2710, 2780)
    t.move("cattle", 2710, 2760, KETTLE, frm=out(KETTLE), ease="backOut")
    t.move("milk", 2718, 2768, MILK, frm=out(MILK), ease="backOut")
    t.move("spoon", 2726, 2776, SPOON, frm=out(SPOON), ease="backOut")
    t.anim("cattleAni", 2790, 2850)
    t.pulse("cattle", 2790, 2850, amount=0.1)
    t.anim("cattleMove", 2860, 2930)
    t.move("cattle", 2860, 2900, KETTLE_MID, frm=KETTLE)
    t.keys("cattle/lid", "position", [(2895, (70, 100), "sineOut"), (2920, (150, 130))])
    t.keys("cattle/lid", "rotation", [(2895, 0), (2920, 25)])
    t.keys("cattle/tea", "opacity", [(2900, 0), (2910, 255)])
    t.anim("milkAni", 2940, 3000)
    t.pulse("milk", 2940, 3000, amount=0.12)
    t.anim("milkMove", 3010, 3230)
    t.keys("milk", "position", [(3010, MILK, "sineInOut"), (3060, MILK_POUR), (3170, MILK_POUR, "sineInOut"), (3225, MILK)])
    t.keys("milk", "rotation", [(3010, 0), (3060, -80), (3170, -80), (3215, 0)])
    t.keys("milkStream", "opacity", [(3062, 0), (3068, 255), (3160, 255), (3166, 0)])
    t.keys("cattle/tea", "color", [(3068, (160, 82, 45)), (3160, (214, 170, 130))])
    t.anim("spoonAni", 3240, 3300)
    t.bob("spoon", 3240, 3300, dy=10, base=SPOON, cycles=2)
    t.anim("spoonMove", 3310, 3460)
    t.keys("spoon", "position", [(3310, SPOON, "sineInOut"), (3350, SPOON_STIR), (3360, SPOON_STIR),
                                 (3375, (SPOON_STIR[0] - 14, SPOON_STIR[1])), (3390, (SPOON_STIR[0] + 14, SPOON_STIR[1])),
                                 (3405, (SPOON_STIR[0] - 14, SPOON_STIR[1])), (3420, SPOON_STIR, "sineInOut"),
                                 (3455, SPOON)])
    t.keys("spoon", "rotation", [(3310, -90), (3350, 0), (3420, 0), (3450, -90)])
    t.anim("cupCome", 3470, 3540)
    t.keys("cattle/lid", "position", [(3470, (150, 130), "sineIn"), (3500, (70, 100))])
    t.keys("cattle/lid", "rotation", [(3470, 25), (3500, 0)])
    t.move("cup", 3480, 3535, CUP, frm=out(CUP), ease="backOut")
    t.anim("cattleAni1", 3550, 3610)
    t.pulse("cattle", 3550, 3610, amount=0.1, base=1)
    t.anim("pourTea", 3620, 3810)
    t.keys("cattle", "position", [(3620, KETTLE_MID, "sineInOut"), (3660, KETTLE_POUR), (3760, KETTLE_POUR, "sineInOut"),
                                  (3805, KETTLE_MID)])
    t.keys("cattle", "rotation", [(3620, 0), (3660, 40), (3760, 40), (3800, 0)])
    t.keys("teaStream", "opacity", [(3662, 0), (3668, 255), (3752, 255), (3758, 0)])
    t.keys("cup/tea", "scale", [(3668, 0.2), (3752, 1)])
    t.anim("cupAni", 3820, 3880)
    t.pulse("cup", 3820, 3880, amount=0.12)
    t.anim("takeTea", 3890, 4110)
    t.keys("cup", "position", [(3890, CUP, "sineInOut"), (3940, CUP_MOUTH), (4060, CUP_MOUTH, "sineInOut"), (4105, CUP)])
    t.keys("cup", "rotation", [(3890, 0), (3940, -30), (4060, -30), (4100, 0)])
    t.keys("cup/tea", "scale", [(3945, 1), (4055, 0)])
    t.anim("teaGo", 4120, 4200)
    for i, (name, rest) in enumerate((("cattle", KETTLE_MID), ("milk", MILK), ("spoon", SPOON), ("cup", CUP))):
        t.move(name, 4120 + 5 * i, 4150 + 5 * i, out(rest), frm=rest, ease="sineIn")
    t.move("sandwich1", 4150, 4190, S1, frm=out(S1), ease="backOut")
    t.move("sandwich2", 4150, 4190, S2, frm=out(S2), ease="backOut")
    t.move("knife1", 4156, 4196, KNIFE1, frm=out(KNIFE1), ease="backOut")
    t.move("fork", 4160, 4200, FORK, frm=out(FORK), ease="backOut")

    # The sandwich is cut in two and eaten in two forkfuls.
    t.anim("knifeAni3", 4210, 4270)
    t.bob("knife1", 4210, 4270, dy=12, base=KNIFE1, cycles=2)
    t.anim("sandwichCut", 4280, 4440)
    t.keys("knife1", "position", [(4280, KNIFE1, "sineInOut"), (4315, (330, 345)), (4345, (330, 262)),
                                  (4365, (330, 345), "sineIn"), (4420, out(KNIFE1))])
    t.keys("knife1", "rotation", [(4280, 0), (4315, 90)])
    t.keys("sandwich1", "position", [(4345, S1, "backOut"), (4370, S1_OPEN)])
    t.keys("sandwich2", "position", [(4345, S2, "backOut"), (4370, S2_OPEN)])
    t.anim("forkAni1", 4450, 4510)
    t.bob("fork", 4450, 4510, dy=12, base=FORK, cycles=2)
    for name, anim, start, piece, rest in (("forkMove1", "forkMove1", 4520, "sandwich1", S1_OPEN),
                                           ("forkMove2", "forkMove2", 4840, "sandwich2", S2_OPEN)):
        t.anim(anim, start, start + 240)
        spear = (rest[0] + 40, rest[1] + 64)
        # At her mouth the fork lies nearly level, tines to the left at her lips and the handle
        # down to the right, below her eye (turned 200 degrees: the tines 78 points from its
        # centre, up-left).
        at_mouth = (MOUTH[0] + 81, MOUTH[1] - 27)
        t.keys("fork", "position", [(start, FORK, "sineInOut"), (start + 25, spear), (start + 30, spear, "sineInOut"),
                                    (start + 55, at_mouth), (start + 140, at_mouth, "sineInOut"), (start + 190, FORK)])
        t.keys("fork", "rotation", [(start, 0), (start + 25, 120), (start + 30, 120, "sineInOut"), (start + 55, 200),
                                    (start + 140, 200, "sineInOut"), (start + 185, 0)])
        t.keys(piece, "position", [(start + 30, rest, "sineInOut"), (start + 55, MOUTH)])
        t.keys(piece, "scale", [(start + 55, 1), (start + 65, 0.7), (start + 85, 0.7), (start + 95, 0.35),
                                (start + 115, 0.35), (start + 125, 0)])
    t.anim("forkAni2", 4770, 4830)
    t.bob("fork", 4770, 4830, dy=12, base=FORK, cycles=2)
    return s
