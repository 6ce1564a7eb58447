# The wake-up level (level 1): the heroine's bedroom in the morning.
#
# The heroine ("girl", the character file trainerForWakeUp.csb) sits asleep in bed; the alarm
# clock ("clock", clcok.csb) rings on its shelf; the panel of five buttons ("btns",
# wakeUpBtns.csb) slides in on the left once she is awake; the tools come to the bedside
# counter on the right one after the other. "teethDummy" and "headDummy" are the invisible
# targets of the brush and the comb. "popUp" (popUp.csb) is her speech bubble and
# "indication" (indication.csb) the drag hint.
#
# The timeline runs on the root and tells the morning in order, so every frame shows the room
# as it is at that point of the level: a tool is off-screen (right) before its animation
# brings it in and after the one that takes it away. The level stops the timeline at the
# first frame of a step (190 tube, 280 brush, 540 comb, 1020 cereal, 1220 milk, 1330, 1700
# and 1830 spoon, 2060 glass, 2330 pen), where that step's tool rests in its place.
#
# The level drives some nodes itself, so no track touches: "brush" (the held brush: shown,
# dragged and hidden by the level), the visibility of "brush1" and "paste1", and inside the
# heroine the opacity of "dust", "dust1" and "hair1" .. "hair5" (rubbed away by the player).
#
#   girlWakeUp    0-110   lids open, the Zzz fade, she stretches
#   pasteCome   120-160   toothpaste and brush come     tubeAni    160-190 (loop)
#   pasteDrop   190-238   paste onto the brush          brushAni   240-280 (loop)
#   comBCome    281-420   tube and brush go, comb comes combAni    420-540 (loop)
#   combMoveOut 541-600   comb goes
#   perfumeCome 605-640   perfumeAni 640-680 (loop)     perfumeAPply 680-880 (sprays, goes)
#   foodCome    890-950   bowl, cereal, milk, spoon     cerealAni  960-1020 (loop)
#   cerealDrop 1020-1130  milkAni   1140-1220 (loop)    milkDrop  1220-1290
#   spoonAni   1295-1330 (loop)     spoonMove 1330-1460 (stirs)
#   spoonAni2  1620-1700 (loop)     eat1      1700-1780 (a spoonful to her mouth)
#   spoonAni3  1785-1830 (loop)     eat2      1830-1920
#   foodGo     1925-1995  breakfast goes, the juice comes  juiceAni 2000-2060 (loop)
#   drink      2060-2200  glassout  2205-2250           penAni    2255-2330 (loop)
#   write1     2330-2460  the pen crosses the day off on the calendar
from assetgen.scene import Scene

W = "wakeUp/"
OUT_X = 1120  # off-screen, right of the room

TUBE = (690, 150)
BRUSH = (751.05, 128.46)
PASTE = (BRUSH[0] + 56, BRUSH[1] + 8)
COMB = (840.32, 99.76)
PERFUME = (860, 190)
BOWL = (660, 160)
CEREAL = (790, 197)
MILK = (880, 197)
SPOON = (745, 150)
GLASS = (720, 190)
PEN = (845, 370)
PEN_TURN = 15
MOUTH = (412, 422)

FACE = "girl/centreBone/faceBone"
ARM_L = "girl/centreBone/bodyBone/armLeftBone"
ARM_R = "girl/centreBone/bodyBone/armRightBone"
ARM_REST = 12  # the arms' rest turn in trainerForWakeUp.csb (left; the right one is -12)


def out(p):
    return (OUT_X, p[1])


def _spoonful(t, name, start, end, before, after):
    """A spoonful from the bowl to her mouth and the spoon back; the bowl's contents shrink."""
    at_mouth = (MOUTH[0] + 40, MOUTH[1])
    t.anim(name, start, end)
    t.keys("spoon", "position", [(start, SPOON, "sineInOut"), (start + 20, (690, 200), "sineInOut"),
                                 (start + 45, at_mouth), (start + 55, at_mouth, "sineInOut"), (end, SPOON)])
    t.keys("spoon", "rotation", [(start, 0), (start + 20, 0), (start + 45, -20), (start + 55, -20), (end, 0)])
    for part in ("bowl/cerealIn", "bowl/milkIn"):
        t.keys(part, "scale", [(start + 18, before), (start + 24, after)])


def build():
    s = Scene("wakeUp", size=(960, 640))
    r = s.root
    r.sprite("bg", W + "bg.png", pos=(480, 320), z=-10)
    r.sprite("bed", W + "bed.png", pos=(390, 240), z=0)
    r.file("girl", "trainerForWakeUp.csb", pos=(390, 110), z=1)
    r.sprite("sleepEyes", W + "sleepEyes.png", pos=(390, 461.6), z=2)
    r.sprite("blanket", W + "blanket.png", pos=(390, 175), z=3)
    r.sprite("sleepZ", W + "zzz.png", pos=(470, 560), z=8)
    r.file("clock", "clcok.csb", pos=(575, 515), z=2)
    r.sprite("calendar", W + "calendar.png", pos=(740, 470), z=1)
    r.sprite("cross", W + "cross.png", pos=(741, 450), opacity=0, z=2)
    r.sprite("pen", W + "pen.png", pos=PEN, rotation=PEN_TURN, z=3)
    r.sprite("table", W + "table.png", pos=(780, 72), z=1)

    r.sprite("tube", W + "tube.png", pos=out(TUBE), z=4)
    r.sprite("brush1", W + "brush1.png", pos=out(BRUSH), z=4)
    r.sprite("paste1", W + "paste.png", pos=out(PASTE), opacity=0, z=5)
    r.sprite("brush", W + "brush.png", pos=BRUSH, visible=False, z=9)
    r.sprite("comb", W + "comb.png", pos=out(COMB), z=9)
    r.sprite("perfume", W + "perfume.png", pos=out(PERFUME), z=5)
    r.sprite("spray", W + "spray.png", pos=(445, 385), opacity=0, z=6)
    bowl = r.sprite("bowl", W + "bowl.png", pos=out(BOWL), z=4)
    bowl.sprite("milkIn", W + "milkIn.png", pos=(60, 45), opacity=0, z=1)
    bowl.sprite("cerealIn", W + "cerealIn.png", pos=(60, 50), opacity=0, z=2)
    r.sprite("cereal", W + "cereal.png", pos=out(CEREAL), z=5)
    r.sprite("milk", W + "milk.png", pos=out(MILK), z=5)
    r.sprite("spoon", W + "spoon.png", pos=out(SPOON), z=6)
    glass = r.sprite("glass", W + "glass.png", pos=out(GLASS), z=5)
    glass.sprite("juice", W + "juice.png", pos=(27, 6), anchor=(0.5, 0), z=-1)

    r.node("teethDummy", pos=(362, 402), size=(56, 36))
    r.node("headDummy", pos=(325, 440), size=(130, 110))
    r.particle("pasteBubbles", "particles/wakeUpPasteBubbles.plist", pos=MOUTH, active=False, z=8)
    r.particle("hairFall", "particles/wakeUpHairFall.plist", pos=(390, 525), active=False, z=8)
    r.particle("shineStars", "particles/wakeUpShineStars.plist", pos=(390, 330), active=False, z=5)
    r.particle("waterSPlash", "particles/wakeUpWaterSplash.plist", pos=(700, 160), active=False, z=4)

    r.file("btns", "wakeUpBtns.csb", z=7)
    r.file("popUp", "popUp.csb", pos=(600, 420), z=10)
    r.file("indication", "indication.csb", z=12)
    r.sprite("home", "home.png", pos=(60, 585), z=15)
    r.sprite("next", "next_btn.png", pos=(900, 585), z=15)

    t = s.timeline

    # She wakes up: the lids and the Zzz fade, she stretches both arms up and lowers them.
    t.anim("girlWakeUp", 0, 110)
    t.fade("sleepZ", 10, 40, 255, 0)
    t.bob("sleepZ", 0, 40, dy=14)
    t.fade("sleepEyes", 36, 56, 255, 0)
    t.keys(ARM_L, "rotation", [(0, ARM_REST), (30, ARM_REST, "sineInOut"), (55, 150), (80, 150, "sineInOut"),
                               (104, ARM_REST)])
    t.keys(ARM_R, "rotation", [(0, -ARM_REST), (30, -ARM_REST, "sineInOut"), (55, -150), (80, -150, "sineInOut"),
                               (104, -ARM_REST)])
    t.keys(FACE, "rotation", [(0, 0), (30, 0, "sineInOut"), (55, -6, "sineInOut"), (80, 6, "sineInOut"), (104, 0)])

    # Toothpaste and brush.
    t.anim("pasteCome", 120, 160)
    for name, rest in (("tube", TUBE), ("brush1", BRUSH), ("paste1", PASTE)):
        t.move(name, 120, 160, rest, frm=out(rest), ease="backOut")
    t.anim("tubeAni", 160, 190)
    t.pulse("tube", 160, 190, amount=0.16)
    t.anim("pasteDrop", 190, 238)
    t.keys("tube", "position", [(190, TUBE, "sineInOut"), (204, (812, 168)), (222, (812, 168), "sineInOut"), (238, TUBE)])
    t.keys("tube", "rotation", [(190, 0), (204, -25), (222, -25), (238, 0)])
    t.keys("tube", "scale", [(204, 1), (210, (0.85, 1)), (216, 1)])
    t.fade("paste1", 208, 222, 0, 255)
    t.anim("brushAni", 240, 280)
    for name, rest in (("brush1", BRUSH), ("paste1", PASTE)):
        t.bob(name, 240, 280, dy=10, base=rest, cycles=2)

    # Comb.
    t.anim("comBCome", 281, 420)
    for name, rest in (("tube", TUBE), ("brush1", BRUSH), ("paste1", PASTE)):
        t.move(name, 281, 320, out(rest), frm=rest, ease="sineIn")
    t.move("comb", 330, 400, COMB, frm=out(COMB), ease="backOut")
    t.anim("combAni", 420, 540)
    t.bob("comb", 420, 540, dy=12, base=COMB, cycles=3)
    t.anim("combMoveOut", 541, 600)
    t.move("comb", 541, 600, out(COMB), frm=COMB, ease="sineIn")

    # Perfume: it comes, invites, sprays three puffs at her neck and goes.
    t.anim("perfumeCome", 605, 640)
    t.move("perfume", 605, 640, PERFUME, frm=out(PERFUME), ease="backOut")
    t.anim("perfumeAni", 640, 680)
    t.pulse("perfume", 640, 680, amount=0.14, cycles=2)
    t.anim("perfumeAPply", 680, 880)
    t.keys("perfume", "position", [(680, PERFUME, "sineInOut"), (720, (500, 372)), (810, (500, 372), "sineIn"),
                                   (880, out(PERFUME))])
    t.keys("perfume", "rotation", [(680, 0), (720, -20), (810, -20), (840, 0)])
    t.keys("spray", "opacity", [(720, 0), (730, 255), (745, 0), (755, 255), (770, 0), (780, 255), (800, 0)])
    t.keys("spray", "scale", [(720, 0.6), (800, 1.3)])

    # Breakfast: bowl, cereal, milk and spoon come; the cereal and the milk pour.
    t.anim("foodCome", 890, 950)
    for i, (name, rest) in enumerate((("bowl", BOWL), ("cereal", CEREAL), ("milk", MILK), ("spoon", SPOON))):
        t.move(name, 890 + 8 * i, 926 + 8 * i, rest, frm=out(rest), ease="backOut")
    t.anim("cerealAni", 960, 1020)
    t.pulse("cereal", 960, 1020, amount=0.12, cycles=2)
    t.anim("cerealDrop", 1020, 1130)
    t.keys("cereal", "position", [(1020, CEREAL, "sineInOut"), (1045, (705, 262)), (1100, (705, 262), "sineInOut"),
                                  (1130, CEREAL)])
    t.keys("cereal", "rotation", [(1020, 0), (1045, 0, "sineInOut"), (1060, -110), (1090, -110, "sineInOut"), (1105, 0)])
    t.fade("bowl/cerealIn", 1055, 1095, 0, 255)
    t.anim("milkAni", 1140, 1220)
    t.pulse("milk", 1140, 1220, amount=0.12, cycles=2)
    t.anim("milkDrop", 1220, 1290)
    t.keys("milk", "position", [(1220, MILK, "sineInOut"), (1236, (712, 255)), (1276, (712, 255), "sineInOut"),
                                (1290, MILK)])
    t.keys("milk", "rotation", [(1220, 0), (1236, 0, "sineInOut"), (1244, -110), (1270, -110, "sineInOut"), (1280, 0)])
    t.fade("bowl/milkIn", 1244, 1270, 0, 255)

    # The spoon stirs, then brings two spoonfuls to her mouth.
    t.anim("spoonAni", 1295, 1330)
    t.bob("spoon", 1295, 1330, dy=10, base=SPOON)
    t.anim("spoonMove", 1330, 1460)
    t.keys("spoon", "position", [(1330, SPOON, "sineInOut"), (1350, (690, 205)), (1430, (690, 205), "sineInOut"),
                                 (1460, SPOON)])
    t.keys("spoon", "rotation", [(1350, 0), (1370, 20), (1390, -20), (1410, 20), (1430, 0)])
    t.anim("spoonAni2", 1620, 1700)
    t.bob("spoon", 1620, 1700, dy=10, base=SPOON, cycles=2)
    t.anim("spoonAni3", 1785, 1830)
    t.bob("spoon", 1785, 1830, dy=10, base=SPOON)
    for name, start, end, before, after in (("eat1", 1700, 1780, 1, 0.65), ("eat2", 1830, 1920, 0.65, 0.3)):
        _spoonful(t, name, start, end, before, after)

    # The breakfast goes, the juice comes; she drinks; the glass goes.
    t.anim("foodGo", 1925, 1995)
    for i, (name, rest) in enumerate((("bowl", BOWL), ("cereal", CEREAL), ("milk", MILK), ("spoon", SPOON))):
        t.move(name, 1925 + 5 * i, 1950 + 5 * i, out(rest), frm=rest, ease="sineIn")
    t.move("glass", 1960, 1995, GLASS, frm=out(GLASS), ease="backOut")
    t.anim("juiceAni", 2000, 2060)
    t.pulse("glass", 2000, 2060, amount=0.12, cycles=2)
    t.anim("drink", 2060, 2200)
    t.keys("glass", "position", [(2060, GLASS, "sineInOut"), (2100, (448, 428)), (2185, (448, 428), "sineInOut"),
                                 (2200, GLASS)])
    t.keys("glass", "rotation", [(2060, 0), (2100, 0, "sineInOut"), (2112, -35), (2180, -35, "sineInOut"), (2195, 0)])
    t.keys("glass/juice", "scale", [(2115, 1), (2180, (1, 0.15))])
    t.anim("glassout", 2205, 2250)
    t.move("glass", 2205, 2250, out(GLASS), frm=GLASS, ease="sineIn")

    # The pen crosses the day off on the calendar.
    t.anim("penAni", 2255, 2330)
    t.swing("pen", 2255, 2330, degrees=12, base=PEN_TURN)
    t.anim("write1", 2330, 2460)
    t.keys("pen", "position", [(2330, PEN, "sineInOut"), (2355, (752, 478)), (2410, (752, 478), "sineInOut"), (2460, PEN)])
    t.keys("pen", "rotation", [(2330, PEN_TURN, "sineInOut"), (2355, 35), (2370, 20), (2385, 40), (2400, 20),
                               (2410, 35, "sineInOut"), (2460, PEN_TURN)])
    t.keys("cross", "opacity", [(2360, 0), (2400, 255)])
    t.keys("cross", "scale", [(2360, 0.4, "backOut"), (2400, 1)])
    return s
