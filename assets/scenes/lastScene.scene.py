# The final party level (level 10): the living room in the evening.
#
# The heroine stands on the left ("girl1", trainerForLatsScene.csb; "girl2", trainerForEnd.csb,
# is the same heroine with the bones of a new dress and sleeves, shown from "dressGridCome" on);
# the panel of five task buttons ("btns", lastSceneBtns.csb) comes on the far left; each task
# brings its things to the right half of the room: the medal board, the milk table, the
# piano, the dress board, the remote with its batteries; then night falls and the lamp comes.
# The television ("bg/tv", its screen "bg/tv/screen1") and the wall hook of the medal
# ("bg/medal") are part of the room.
#
# The game tests the medals, the dresses, the piano keys ("dummy1" .. "dummy6"), the milk
# things, the batteries ("tvBtn1" .. "tvBtn4"), the remote and the lamp by their boxes in the
# root's space, so they are children of the root, and each sits outside the screen (right, or
# left for the lamp) whenever its task is not on: a medal, a dress or a key has no flag of its
# own. The tracks tell the evening task by task, so a jump to any frame shows the room as it
# is at that point; the piano stands ready with its keys in place at frame 820 (where the
# game stops the timeline at a key).
#
# The game drives "tickBtn", "selecMedal", "selecDress", "bg/medal", the dress and sleeves
# inside "girl2" and "camera" itself; no track touches them.
#
#   medalGridCome   10-50     tickPress        60-90    (the medals leave first)
#   pianoScreeCome 760-810    rest 811-829     handMove  830-950 (loop)  pianoScreeGo 960-1000
#   milkScreenCome 1100-1140  milkAni  1150-1190 (loop)  milkPour   1200-1370
#   sugarAni      1380-1420 (loop)   sugarDrop 1430-1590   glasssAni 1600-1640 (loop)
#   glassMove     1650-1900   milkTableGo 1910-1950
#   dressGridCome 2000-2050   tickPress1 2060-2090
#   remoteScreenCome 2200-2250; partAni1..4 / partMove1..4 alternating, 2260-2615
#   remoteCome    2620-2680   tvAnimation 2690-2750 (loop)  tvOn 2760-2800
#   bg2Come       2810-2870   girlSleep 2880-3000
from assetgen.scene import Scene

L = "lastScene/"
OUT = 700  # added to x: outside the screen, right of the room

GIRL = (218.44, 47)
MOUTH = (266, 345)  # where the glass is held to her mouth
EYES = (218.4, 401.6)

# The boards stay left of the wall medal and clear of the tick below them.
MEDALS = [(530, 370), (630, 370), (730, 370), (530, 240), (630, 240), (730, 240)]
MEDAL_BOARD = (630, 312)
MEDAL_ICON_SCALE = 0.85
# The dress board's top stays a good 15 points below the level's sound button (600, 540).
DRESSES = [(520, 378), (625, 378), (730, 378), (520, 235), (625, 235), (730, 235)]
DRESS_BOARD = (625, 325)
# The board shows the dresses at 0.26 of their size; its pictures (lastScene/dressIcon*.png)
# are drawn at that size, so they sit at scale 1. The tick shrinks them to 0.03 of a dress.
DRESS_ICON_SHRUNK = 0.03 / 0.26

MILK_TABLE = (680, 75)
BOTTLE = (570, 218)
SUGAR = (800, 196)
GLASS = (680, 192)

PIANO = (660, 145)
KEYS = [(500 + 64 * k, 110) for k in range(6)]
PIANO_HAND = (20, -28)  # hand-XS.png's centre from its fingertip

REMOTE_TABLE = (700, 55)
BATTERIES = [(600 + 60 * k, 142) for k in range(4)]
REMOTE = (700, 290)
SLOTS = [(REMOTE[0] - 60 + 40 * k, REMOTE[1] - 1) for k in range(4)]
REMOTE_READY = (590, 300)
REMOTE_READY_SCALE = 0.75

LAMP = (80, 300)
LAMP_OUT = (-140, 300)


def out(p):
    return (p[0] + OUT, p[1])


def build():
    s = Scene("lastScene", size=(960, 640))
    r = s.root
    bg = r.sprite("bg", L + "bg.png", pos=(480, 320), z=-10)
    bg.sprite("medal", "medal/1.png", pos=(853, 505), visible=False, z=2)
    tv = bg.sprite("tv", L + "tv.png", pos=(600, 430), z=1)
    tv.sprite("screen1", "screen/0.png", pos=(120, 85), visible=False)
    r.sprite("bg2", L + "night.png", pos=(375, 475), opacity=0, z=-9)

    r.file("girl1", "trainerForLatsScene.csb", pos=GIRL, z=2)
    r.file("girl2", "trainerForEnd.csb", pos=GIRL, z=2, visible=False)
    r.sprite("sleepEyes", L + "sleepEyes.png", pos=EYES, visible=False, z=3)

    # The medal task.
    r.sprite("medalBoard", L + "medalBoard.png", pos=out(MEDAL_BOARD), z=4)
    for n, p in enumerate(MEDALS, 1):
        r.sprite("medal" + str(n), "medal/" + str(n) + ".png", pos=out(p), scale=MEDAL_ICON_SCALE, z=5)
    r.sprite("selecMedal", "medal/1.png", pos=(853, 505), visible=False, z=14)

    # The piano.
    r.sprite("piano", L + "piano.png", pos=out(PIANO), z=4)
    for k, p in enumerate(KEYS, 1):
        r.sprite("dummy" + str(k), L + "key" + str(k) + ".png", pos=out(p), z=5)
    r.sprite("pianoHand", "hand-XS.png", pos=(KEYS[0][0] + PIANO_HAND[0], KEYS[0][1] + PIANO_HAND[1]),
             visible=False, z=9)
    r.sprite("notes", L + "notes.png", pos=(660, 300), opacity=0, z=6)
    r.particle("musicParticle", "particles/lastLevelMusic.plist", pos=(660, 290), active=False, z=6)

    # The milk.
    r.sprite("milkTable", L + "milkTable.png", pos=out(MILK_TABLE), z=4)
    glass = r.sprite("glass", L + "glass.png", pos=out(GLASS), z=6)
    glass.sprite("milkIn", L + "milkIn.png", pos=(26, 6), anchor=(0.5, 0), scale=(1, 0), z=-1)
    r.sprite("milkStream", L + "milkStream.png", pos=(GLASS[0] + 4, GLASS[1] + 70), scale=(1, 0.6), visible=False, z=5)
    r.sprite("sugarCube", L + "sugarCube.png", pos=(GLASS[0], GLASS[1] + 100), visible=False, z=5)
    r.sprite("milkBottle", L + "milkBottle.png", pos=out(BOTTLE), z=7)
    r.sprite("sugarBox", L + "sugarBox.png", pos=out(SUGAR), z=7)

    # The dresses.
    r.sprite("dressBoard", L + "dressBoard.png", pos=out(DRESS_BOARD), z=4)
    for n, p in enumerate(DRESSES, 1):
        r.sprite("dress" + str(n), L + "dressIcon" + str(n) + ".png", pos=out(p), z=5)
    r.sprite("selecDress", "end/dress/1.png", pos=(218.44, 253.89), scale=0.34, visible=False, z=14)

    # The television: the remote, its batteries and its signal.
    r.sprite("remoteTable", L + "remoteTable.png", pos=out(REMOTE_TABLE), z=4)
    r.sprite("remote", L + "remoteBack.png", pos=out(REMOTE), z=5)
    for i, p in enumerate(BATTERIES, 1):
        r.sprite("tvBtn" + str(i), L + "battery.png", pos=out(p), z=6)
    r.sprite("signal", L + "signal.png", pos=(712, 392), opacity=0, z=6)

    # The night: the lamp, its light, the dark room and her sleep.
    r.sprite("lampGlow", L + "lampGlow.png", pos=(LAMP_OUT[0], LAMP_OUT[1] + 100), opacity=0, z=8)
    r.sprite("lamp", L + "lampOn.png", pos=LAMP_OUT, z=9)
    r.sprite("dark", L + "dark.png", pos=(480, 320), scale=(10.2, 10.2), opacity=0, z=10)
    r.sprite("sleepZ", L + "zzz.png", pos=(320, 500), visible=False, z=11)

    # Buttons and the shared confirm tick (the game puts it where each task needs it).
    r.file("btns", "lastSceneBtns.csb", z=8)
    r.sprite("tickBtn", L + "tick.png", pos=(718.45, 136.83), scale=0, visible=False, z=12)
    r.sprite("home", "home.png", pos=(60, 585), z=1)
    r.sprite("camera", "capture.png", pos=(890, 585), visible=False, z=15)

    t = s.timeline

    # --- the medals -----------------------------------------------------------------------
    t.anim("medalGridCome", 10, 50)
    t.move("medalBoard", 10, 40, MEDAL_BOARD, frm=out(MEDAL_BOARD), ease="backOut")
    for n, p in enumerate(MEDALS):
        t.move("medal" + str(n + 1), 14 + 3 * n, 44 + 3 * n if 44 + 3 * n <= 50 else 50, p, frm=out(p), ease="backOut")
    t.anim("tickPress", 60, 90)
    for n, p in enumerate(MEDALS):
        path = "medal" + str(n + 1)
        t.keys(path, "scale", [(60, MEDAL_ICON_SCALE), (66, 0.1)])
        t.keys(path, "position", [(66, p, "constant"), (67, out(p))])
        t.key(path, "scale", 67, MEDAL_ICON_SCALE)
    t.move("medalBoard", 62, 90, out(MEDAL_BOARD), frm=MEDAL_BOARD, ease="sineIn")

    # --- the piano ------------------------------------------------------------------------
    t.anim("pianoScreeCome", 760, 810)
    t.move("piano", 760, 800, PIANO, frm=out(PIANO), ease="backOut")
    for k, p in enumerate(KEYS):
        t.move("dummy" + str(k + 1), 764 + 2 * k, 800 + 2 * k, p, frm=out(p), ease="backOut")
    t.fade("notes", 790, 810, 0, 255)
    t.key("pianoHand", "visible", 0, False)
    t.anim("handMove", 830, 950)
    t.key("pianoHand", "visible", 830, True)
    hand = []
    for k in range(5):
        f = 830 + 24 * k
        kx, ky = KEYS[k]
        up, down = (kx + PIANO_HAND[0], ky + 30 + PIANO_HAND[1]), (kx + PIANO_HAND[0], ky + PIANO_HAND[1])
        hand += [(f, up, "sineInOut"), (f + 12, down, "sineInOut")]
    hand.append((950, (KEYS[0][0] + PIANO_HAND[0], KEYS[0][1] + 30 + PIANO_HAND[1])))
    t.keys("pianoHand", "position", hand)
    t.key("pianoHand", "visible", 952, False)
    t.bob("notes", 830, 950, dy=10, base=(660, 300), cycles=2)
    t.anim("pianoScreeGo", 960, 1000)
    for k, p in enumerate(KEYS):
        t.keys("dummy" + str(k + 1), "position", [(960, p, "constant"), (961, out(p))])
    t.move("piano", 962, 1000, out(PIANO), frm=PIANO, ease="sineIn")
    t.fade("notes", 960, 975, 255, 0)

    # --- the milk -------------------------------------------------------------------------
    t.anim("milkScreenCome", 1100, 1140)
    for i, (name, p) in enumerate((("milkTable", MILK_TABLE), ("glass", GLASS), ("milkBottle", BOTTLE),
                                   ("sugarBox", SUGAR))):
        t.move(name, 1100 + 3 * i, 1130 + 3 * i, p, frm=out(p), ease="backOut")
    t.anim("milkAni", 1150, 1190)
    t.pulse("milkBottle", 1150, 1190, amount=0.12, cycles=2)
    # The bottle goes over the glass, tips, the milk runs in and fills it, the bottle goes back.
    t.anim("milkPour", 1200, 1370)
    over = (GLASS[0] - 60, GLASS[1] + 120)
    t.keys("milkBottle", "position", [(1200, BOTTLE, "sineInOut"), (1240, over), (1330, over, "sineInOut"),
                                      (1370, BOTTLE)])
    t.keys("milkBottle", "rotation", [(1200, 0), (1240, 0, "sineInOut"), (1260, 110), (1320, 110, "sineInOut"),
                                      (1336, 0)])
    t.keys("milkStream", "visible", [(0, False), (1262, True), (1322, False)])
    t.keys("glass/milkIn", "scale", [(1100, (1, 0)), (1264, (1, 0)), (1322, (1, 0.75))])
    t.anim("sugarAni", 1380, 1420)
    t.pulse("sugarBox", 1380, 1420, amount=0.12, cycles=2)
    # The sugar box goes over the glass, tips and two cubes drop in.
    t.anim("sugarDrop", 1430, 1590)
    above = (GLASS[0] + 50, GLASS[1] + 120)
    t.keys("sugarBox", "position", [(1430, SUGAR, "sineInOut"), (1470, above), (1550, above, "sineInOut"),
                                    (1590, SUGAR)])
    t.keys("sugarBox", "rotation", [(1430, 0), (1470, 0, "sineInOut"), (1490, -100), (1540, -100, "sineInOut"),
                                    (1560, 0)])
    cube_from, cube_to = (GLASS[0] + 10, GLASS[1] + 110), (GLASS[0], GLASS[1] + 10)
    t.keys("sugarCube", "visible", [(0, False), (1494, True), (1520, False), (1522, True), (1546, False)])
    t.keys("sugarCube", "position", [(1494, cube_from), (1520, cube_to, "constant"), (1522, cube_from), (1546, cube_to)])
    t.keys("sugarCube", "rotation", [(1494, 0), (1520, 90, "constant"), (1522, 0), (1546, 90)])
    t.anim("glasssAni", 1600, 1640)
    t.pulse("glass", 1600, 1640, amount=0.14, cycles=2)
    # The glass goes to her mouth, she drinks it empty, the glass comes back.
    t.anim("glassMove", 1650, 1900)
    t.keys("glass", "position", [(1650, GLASS, "sineInOut"), (1705, MOUTH), (1860, MOUTH, "sineInOut"), (1900, GLASS)])
    t.keys("glass", "rotation", [(1650, 0), (1705, 0, "sineInOut"), (1725, -35), (1850, -35, "sineInOut"), (1865, 0)])
    t.keys("glass/milkIn", "scale", [(1725, (1, 0.75)), (1850, (1, 0.05))])
    t.anim("milkTableGo", 1910, 1950)
    for i, (name, p) in enumerate((("milkTable", MILK_TABLE), ("glass", GLASS), ("milkBottle", BOTTLE),
                                   ("sugarBox", SUGAR))):
        t.move(name, 1910 + 2 * i, 1940 + 2 * i, out(p), frm=p, ease="sineIn")

    # --- the dresses: the heroine with the dress bones takes her place ------------------------
    t.keys("girl1", "visible", [(0, True), (2000, False)])
    t.keys("girl2", "visible", [(0, False), (2000, True)])
    t.anim("dressGridCome", 2000, 2050)
    t.move("dressBoard", 2000, 2030, DRESS_BOARD, frm=out(DRESS_BOARD), ease="backOut")
    for n, p in enumerate(DRESSES):
        t.move("dress" + str(n + 1), 2004 + 3 * n, min(2034 + 3 * n, 2050), p, frm=out(p), ease="backOut")
    t.anim("tickPress1", 2060, 2090)
    for n, p in enumerate(DRESSES):
        path = "dress" + str(n + 1)
        t.keys(path, "scale", [(2060, 1), (2066, DRESS_ICON_SHRUNK)])
        t.keys(path, "position", [(2066, p, "constant"), (2067, out(p))])
        t.key(path, "scale", 2067, 1)
    t.move("dressBoard", 2062, 2090, out(DRESS_BOARD), frm=DRESS_BOARD, ease="sineIn")

    # --- the television ---------------------------------------------------------------------
    t.anim("remoteScreenCome", 2200, 2250)
    for i, (name, p) in enumerate([("remoteTable", REMOTE_TABLE), ("remote", REMOTE)] +
                                  [("tvBtn" + str(k + 1), BATTERIES[k]) for k in range(4)]):
        t.move(name, 2200 + 3 * i, 2230 + 3 * i, p, frm=out(p), ease="backOut")
    for k in range(4):
        name = "tvBtn" + str(k + 1)
        a0 = 2260 + 90 * k
        t.anim("partAni" + str(k + 1), a0, a0 + 40)
        t.pulse(name, a0, a0 + 40, amount=0.18, cycles=2)
        m0 = a0 + 45
        t.anim("partMove" + str(k + 1), m0, m0 + 40)
        lift = (BATTERIES[k][0] - 10, BATTERIES[k][1] + 90)
        t.keys(name, "position", [(m0, BATTERIES[k], "sineOut"), (m0 + 20, lift, "sineIn"), (m0 + 36, SLOTS[k])])
    # The back closes (the front with its buttons), the remote comes up ready to point.
    t.anim("remoteCome", 2620, 2680)
    t.keys("remote", "picture", [(0, L + "remoteBack.png"), (2630, L + "remoteFront.png")])
    for k in range(4):
        t.keys("tvBtn" + str(k + 1), "visible", [(0, True), (2630, False)])
    t.keys("remote", "position", [(2630, REMOTE, "backOut"), (2670, REMOTE_READY)])
    t.keys("remote", "scale", [(2630, 1, "sineInOut"), (2670, REMOTE_READY_SCALE)])
    t.keys("remote", "rotation", [(2630, 0, "sineInOut"), (2670, -30)])
    t.keys("remoteTable", "position", [(2630, REMOTE_TABLE, "sineIn"), (2670, out(REMOTE_TABLE))])
    # The remote sends its signal to the television.
    t.anim("tvAnimation", 2690, 2750)
    t.pulse("remote", 2690, 2750, amount=0.08, base=REMOTE_READY_SCALE, cycles=2)
    t.keys("signal", "opacity", [(2690, 0), (2705, 255), (2720, 0), (2735, 255), (2750, 0)])
    t.anim("tvOn", 2760, 2800)
    t.keys("bg/tv/screen1", "visible", [(0, False), (2760, True)])
    t.keys("bg/tv/screen1", "opacity", [(2760, 0), (2780, 255)])
    t.keys("signal", "opacity", [(2760, 0)])
    t.keys("remote", "position", [(2770, REMOTE_READY, "sineIn"), (2800, out(REMOTE_READY))])

    # --- the night --------------------------------------------------------------------------
    t.anim("bg2Come", 2810, 2870)
    t.fade("bg2", 2810, 2850, 0, 255)
    t.keys("dark", "opacity", [(2810, 0), (2850, 60)])
    t.keys("lamp", "position", [(2820, LAMP_OUT, "backOut"), (2860, LAMP)])
    t.keys("lampGlow", "position", [(2820, (LAMP_OUT[0], LAMP_OUT[1] + 100), "backOut"), (2860, (LAMP[0], LAMP[1] + 100))])
    t.keys("lampGlow", "opacity", [(2820, 0), (2860, 255)])
    # The lamp goes off; she closes her eyes and falls asleep.
    t.anim("girlSleep", 2880, 3000)
    t.keys("lamp", "picture", [(0, L + "lampOn.png"), (2882, L + "lampOff.png")])
    t.keys("lampGlow", "opacity", [(2882, 255), (2884, 0)])
    t.keys("dark", "opacity", [(2882, 60), (2910, 175)])
    t.keys("sleepEyes", "visible", [(0, False), (2920, True)])
    t.keys("sleepZ", "visible", [(0, False), (2940, True)])
    t.keys("sleepZ", "opacity", [(2940, 0), (2970, 255)])
    t.bob("sleepZ", 2940, 3000, dy=14, base=(320, 500))
    return s
