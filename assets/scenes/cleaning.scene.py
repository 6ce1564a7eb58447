# The gym-cleaning level (level 7): tidying the gym after the work-out.
#
# Rubbish "item1" .. "item4" goes into the "basket" (its front rim "basketFront" is drawn over
# what falls in); gym things "items1" .. "items4" go back onto the wall shelf, each onto its
# dashed outline "shadow1" .. "shadow4" (the level shows an outline while its thing is held);
# the duster "brush" sweeps away "spider1" and "spider2" (the level fades them) while
# "dustParticle" flies. Then three tasks come in turn on the "board": the dumbbell
# ("dumbbell", "nut", "hammer"), the music player ("player", "cdBtn", "playBtn", notes) and
# the vase from "part1" .. "part3" with the grid of six flowers "flower1" .. "flower6".
# "flower" is the finished vase and "selecFlower" its flying copy (the level sets both
# pictures, "vace/N.png"); "tickBtn" confirms. "girl" is the trainer (trainer.csb), who
# walks in from the right between the tasks; "indication" (indication.csb) the drag hint.
#
# The timeline runs on the root and tells the tidying in order, so each frame shows the gym
# as it is at that point. The level pauses it at the held frames (70, 170, 270, 370 rubbish;
# 520, 620, 720, 820 gym things; 970 the duster), where the held thing rests at its home.
# No track touches what the level drives itself: the spiders' opacity, the outlines, the
# trainer, "flower", "selecFlower" and "tickBtn", the parts' visibility. The web is a child
# of "spider1", so it fades with it; "vaseOutline" shows on the board where the parts stack
# until the vase is whole.
#
#   basketCome     0-40     itemAni1..4  40-70, 130-170, 230-270, 330-370 (loops)
#   itemMove1..4  80-120, 180-220, 280-320, 380-420 (into the basket)   basketGo 430-470
#   item1Ani1..4  480-520, 580-620, 680-720, 780-820 (loops)
#   item1Move1..4 530-570, 630-670, 730-770, 830-870 (onto the shelf)
#   brushCome    880-930    brushAni     935-970 (loop)
#   dumbleScreenCome 980-1060  nutAni 1070-1110 (loop)  nutMove 1120-1170
#   hammerAni   1180-1220 (loop)  hamerMove 1230-1560 (four knocks on the nut)
#   musicScreenCome 1570-1650  cdBtnAni 1660-1700 (loop)  cdPlaced 1710-1840
#   playBtnAni  1850-1890 (loop)  musicOn 1900-2060
#   flowerScreenCome 2070-2150  partAni1..3 2160-2200, 2300-2340, 2440-2480 (loops)
#   partMove1..3 2210-2290, 2350-2430, 2490-2570   grodCome 2580-2640   gridgo 2650-2700
from assetgen.scene import Scene

C = "cleaning/"
ITEMS = [(325.94, 100.72), (491.83, 127.93), (647.8, 99.97), (637.23, 170.51)]
ITEM_PICS = ["paper", "banana", "bottle", "can"]
IN_BASKET = [(842, 160), (874, 166), (904, 160), (862, 172)]
ITEMS1 = [(548.94, 216.99), (772.59, 202.74), (67.56, 117.74), (117.57, 54.1)]
ITEM1_PICS = ["ball", "rope", "kettlebell", "mat"]
SHADOWS = [(240, 444), (350, 438), (460, 444), (580, 433)]
BASKET, BASKET_FRONT = (870, 120), (870, 95)
AWAY = 260  # how far right the basket stands before it comes and after it goes
BRUSH = (575.91, 73.66)
BRUSH_GONE = (-213, 213)
BOARD = (430, 250)
DUMBBELL, NUT, HAMMER, NUT_ON = (430, 265), (300, 170), (570, 170), (582, 265)
PLAYER, CD, PLAY, CD_IN = (470, 275), (300, 200), (470, 150), (470, 268)
NOTES = [(360, 330), (590, 340), (470, 400)]
PARTS = [(300, 160), (300, 245), (300, 322)]
PARTS_ON = [(480, 155.88), (480, 202.88), (480, 259.88)]
VASE_OUTLINE = (480, 211)  # the whole stack's silhouette, under the parts
GRID = (790, 330)
FLOWERS = [(735, 430), (845, 430), (735, 320), (845, 320), (735, 210), (845, 210)]
VASE = (480, 287.88)
SLIDE = 900  # the task things slide in from the right and out to the left by this much


def add(p, d):
    return (p[0] + d[0], p[1] + d[1])


def build():
    s = Scene("cleaning", size=(960, 640))
    r = s.root
    r.sprite("bg", C + "bg.png", pos=(480, 320), z=-10)
    r.sprite("shelf", C + "shelf.png", pos=(420, 395), z=-6)
    for i, p in enumerate(SHADOWS, 1):
        r.sprite("shadow" + str(i), C + "shadow" + str(i) + ".png", pos=p, z=-5)
    # The web hangs from the first spider (behind it), so it fades as the duster sweeps it.
    spider1 = r.sprite("spider1", C + "spider.png", pos=(730, 540), z=-3)
    spider1.sprite("web", C + "web.png", pos=(70, 30), z=-1)
    r.sprite("spider2", C + "spider.png", pos=(805, 500), scale=0.75, z=-3)
    r.particle("dustParticle", "particles/cleaningDust.plist", pos=(760, 520), active=False, z=9)
    r.sprite("basket", C + "basket.png", pos=add(BASKET, (AWAY, 0)), z=2)
    r.file("girl", "trainer.csb", pos=(1159, 293), anchor=(0.5, 0.5), scale=0.68, z=3)
    for i, (p, name) in enumerate(zip(ITEMS1, ITEM1_PICS), 1):
        r.sprite("items" + str(i), C + name + ".png", pos=p, z=4)
    for i, (p, name) in enumerate(zip(ITEMS, ITEM_PICS), 1):
        r.sprite("item" + str(i), C + name + ".png", pos=p, z=5)
    r.sprite("basketFront", C + "basketFront.png", pos=add(BASKET_FRONT, (AWAY, 0)), z=6)
    r.sprite("brush", C + "brush.png", pos=add(BRUSH, (600, 0)), z=9)

    board_out = add(BOARD, (0, -420))
    r.sprite("board", C + "board.png", pos=board_out, z=6)
    dumbbell = {"dumbbell": DUMBBELL, "nut": NUT, "hammer": HAMMER}
    music = {"player": PLAYER, "cdBtn": CD, "playBtn": PLAY}
    for k, p in enumerate(NOTES, 1):
        music["note" + str(k)] = p
    parts = {"part" + str(i): p for i, p in enumerate(PARTS, 1)}
    pics = {"dumbbell": "dumbbell", "nut": "nut", "hammer": "hammer", "player": "player", "cdBtn": "cd",
            "playBtn": "playBtn", "note1": "note", "note2": "note", "note3": "note"}
    for name, p in dumbbell.items():
        r.sprite(name, C + pics[name] + ".png", pos=add(p, (0, -420)), z=7)
    for name, p in music.items():
        r.sprite(name, C + pics[name] + ".png", pos=add(p, (SLIDE, 0)), z=8 if name == "cdBtn" else 7,
                 opacity=0 if name.startswith("note") else None)
    for name, p in parts.items():
        r.sprite(name, C + name + ".png", pos=add(p, (SLIDE, 0)), z=7)
    r.sprite("vaseOutline", C + "vaseOutline.png", pos=VASE_OUTLINE, opacity=0, z=6)
    r.sprite("grid", C + "grid.png", pos=add(GRID, (400, 0)), z=7)
    for n, p in enumerate(FLOWERS, 1):
        r.sprite("flower" + str(n), C + "flower" + str(n) + ".png", pos=add(p, (400, 0)), z=8)
    r.sprite("flower", "vace/1.png", pos=VASE, visible=False, z=8)
    r.sprite("selecFlower", "vace/1.png", pos=VASE, scale=0.55, visible=False, z=10)
    r.sprite("tickBtn", C + "tick.png", pos=(620, 90), visible=False, z=9)
    r.file("indication", "indication.csb", z=12)
    r.sprite("home", "home.png", pos=(60, 585), z=15)
    r.sprite("next", "next_btn.png", pos=(900, 585), z=15)

    t = s.timeline

    # The basket comes; each piece of rubbish invites, then drops into it.
    t.anim("basketCome", 0, 40)
    t.move("basket", 0, 40, BASKET, ease="backOut")
    t.move("basketFront", 0, 40, BASKET_FRONT, ease="backOut")
    for i in range(4):
        name, home, inside = "item" + str(i + 1), ITEMS[i], IN_BASKET[i]
        a0 = 40 if i == 0 else 130 + 100 * (i - 1)
        held = 70 + 100 * i
        m0 = 80 + 100 * i
        t.anim("itemAni" + str(i + 1), a0, held)
        t.set(name, 0, position=home, scale=1, rotation=0)
        t.pulse(name, a0, held, amount=0.18, cycles=1)
        t.set(name, held, ease="constant", position=home, rotation=0)
        t.anim("itemMove" + str(i + 1), m0, m0 + 40)
        t.keys(name, "position", [(m0, (870, 250), "quadIn"), (m0 + 24, inside, "bounceOut"), (m0 + 40, inside)])
        t.keys(name, "scale", [(m0, 1), (m0 + 24, 0.75)])
        t.keys(name, "rotation", [(m0, 0), (m0 + 24, 20 - 12 * i)])
    t.anim("basketGo", 430, 470)
    for name, p in [("basket", BASKET), ("basketFront", BASKET_FRONT)] + [("item" + str(i + 1), IN_BASKET[i]) for i in range(4)]:
        t.move(name, 430, 470, add(p, (AWAY + 40, 0)), frm=p, ease="backIn")

    # The gym things, one after the other, back onto their places on the shelf.
    for i in range(4):
        name, home, place = "items" + str(i + 1), ITEMS1[i], SHADOWS[i]
        a0 = 480 + 100 * i
        held = a0 + 40
        m0 = held + 10
        t.anim("item1Ani" + str(i + 1), a0, held)
        t.set(name, 0, position=home, scale=1)
        t.bob(name, a0, held, dy=14, base=home)
        t.set(name, held, ease="constant", position=home)
        t.anim("item1Move" + str(i + 1), m0, m0 + 40)
        t.keys(name, "position", [(m0, add(place, (0, 40)), "bounceOut"), (m0 + 30, place), (m0 + 40, place)])

    # The duster comes and invites; frame 970 is its rest (where the level holds it); it is
    # gone for good once the level has sent it away after the sweeping.
    t.anim("brushCome", 880, 930)
    t.move("brush", 880, 930, BRUSH, frm=add(BRUSH, (600, 0)), ease="backOut")
    t.anim("brushAni", 935, 970)
    t.keys("brush", "rotation", [(935, 0, "sineInOut"), (944, -10, "sineInOut"), (953, 8, "sineInOut"), (962, -6, "sineInOut"), (970, 0)])
    t.set("brush", 970, ease="constant", position=BRUSH)
    t.set("brush", 975, position=BRUSH_GONE)

    # The dumbbell task: the board comes up with the dumbbell; the nut goes onto the bar's
    # end; the hammer knocks it tight four times.
    t.anim("dumbleScreenCome", 980, 1060)
    t.move("board", 980, 1040, BOARD, frm=board_out, ease="backOut")
    for name, p in dumbbell.items():
        t.move(name, 990, 1060, p, frm=add(p, (0, -420)), ease="backOut")
    t.anim("nutAni", 1070, 1110)
    t.pulse("nut", 1070, 1110, amount=0.2, base=1)
    t.anim("nutMove", 1120, 1170)
    t.keys("nut", "position", [(1120, NUT, "sineInOut"), (1160, NUT_ON)])
    t.keys("nut", "rotation", [(1120, 0), (1170, 360)])
    t.set("nut", 1120, scale=1)
    t.anim("hammerAni", 1180, 1220)
    t.swing("hammer", 1180, 1220, degrees=12, base=0)
    t.anim("hamerMove", 1230, 1560)
    above = (NUT_ON[0], NUT_ON[1] + 40)
    t.keys("hammer", "position", [(1230, HAMMER, "sineInOut"), (1270, above), (1500, above, "sineInOut"), (1560, HAMMER)])
    knocks = [(1230, 0, "sineInOut"), (1270, 30, "quadIn")]
    for k in range(4):
        f = 1290 + 50 * k
        knocks += [(f, 90, "sineOut"), (f + 25, 30, "quadIn")]
    knocks += [(1500, 30, "sineInOut"), (1560, 0)]
    t.keys("hammer", "rotation", knocks)
    for k in range(4):
        f = 1290 + 50 * k
        t.keys("dumbbell", "scale", [(f - 1, 1), (f, (1.04, 0.96)), (f + 8, 1)])

    # The music task: the dumbbell slides away, the player comes; the disc goes in and turns;
    # play: the notes fly out of the speakers.
    t.anim("musicScreenCome", 1570, 1650)
    for name, p in dumbbell.items():
        at = NUT_ON if name == "nut" else p
        t.move(name, 1570, 1610, add(at, (-SLIDE, 0)), frm=at, ease="sineIn")
    for name, p in music.items():
        t.move(name, 1600, 1650, p, frm=add(p, (SLIDE, 0)), ease="backOut")
    t.anim("cdBtnAni", 1660, 1700)
    t.pulse("cdBtn", 1660, 1700, amount=0.16, base=1)
    t.anim("cdPlaced", 1710, 1840)
    t.keys("cdBtn", "position", [(1710, CD, "sineInOut"), (1760, CD_IN)])
    t.keys("cdBtn", "rotation", [(1710, 0), (1840, 720)])
    t.set("cdBtn", 1710, scale=1)
    t.anim("playBtnAni", 1850, 1890)
    t.pulse("playBtn", 1850, 1890, amount=0.18, base=1)
    t.anim("musicOn", 1900, 2060)
    t.keys("playBtn", "scale", [(1900, 1), (1906, 0.85), (1914, 1)])
    t.keys("cdBtn", "rotation", [(1900, 0), (2060, 1080)])
    for k, p in enumerate(NOTES):
        name = "note" + str(k + 1)
        f0 = 1910 + 20 * k
        t.keys(name, "opacity", [(1900, 0), (f0, 0), (f0 + 12, 255)])
        t.keys(name, "position", [(f0, add(p, (0, -50)), "sineOut"), (f0 + 50, p, "sineInOut"), (f0 + 80, add(p, (0, 14)), "sineInOut"),
                                  (f0 + 110, p)])
    for f in (1930, 1970, 2010, 2050):
        t.keys("player", "scale", [(f, 1), (f + 8, (1.05, 1.05)), (f + 16, 1)])

    # The vase task: the player slides away, the parts come; each part goes onto the stack;
    # then the grid of flowers comes, and goes again once the tick is pressed.
    t.anim("flowerScreenCome", 2070, 2150)
    for name, p in music.items():
        at = CD_IN if name == "cdBtn" else p
        t.move(name, 2070, 2110, add(at, (-SLIDE, 0)), frm=at, ease="sineIn")
    for name, p in parts.items():
        t.move(name, 2100, 2150, p, frm=add(p, (SLIDE, 0)), ease="backOut")
    t.keys("vaseOutline", "opacity", [(0, 0, "constant"), (2110, 0), (2150, 255), (2580, 255), (2600, 0)])
    for i in range(3):
        name = "part" + str(i + 1)
        a0 = 2160 + 140 * i
        t.anim("partAni" + str(i + 1), a0, a0 + 40)
        t.pulse(name, a0, a0 + 40, amount=0.16, base=1)
        t.anim("partMove" + str(i + 1), a0 + 50, a0 + 130)
        t.keys(name, "position", [(a0 + 50, PARTS[i], "sineInOut"), (a0 + 80, add(PARTS_ON[i], (0, 60)), "bounceOut"),
                                  (a0 + 110, PARTS_ON[i]), (a0 + 130, PARTS_ON[i])])
    t.anim("grodCome", 2580, 2640)
    t.move("grid", 2580, 2630, GRID, frm=add(GRID, (400, 0)), ease="backOut")
    for n, p in enumerate(FLOWERS):
        t.move("flower" + str(n + 1), 2585 + 2 * n, 2640, p, frm=add(p, (400, 0)), ease="backOut")
    t.anim("gridgo", 2650, 2700)
    t.move("grid", 2650, 2700, add(GRID, (400, 0)), frm=GRID, ease="backIn")
    for n, p in enumerate(FLOWERS):
        t.move("flower" + str(n + 1), 2650, 2700, add(p, (400, 0)), frm=p, ease="backIn")
    return s
