# The GLOWDAY title: a ribbon with seven letters and two stars.
#
# Animations: "titleAni" 0-110 (idle loop: the letters ripple, the ribbon breathes, the stars
# twinkle) and "titleClick" 120-216 (1.6 s: the letters jump one after the other and the
# ribbon bounces). Frame 120 is the title at rest, where the menu stops before "titleClick".
from assetgen.scene import Scene

T = "title/"
TITLE = "GLOWDAY"
SIZE = (600, 150)
REST = 120
END = 216


def letter_pos(i):
    return (300 + (i - 3) * 72, 72)


def build():
    s = Scene("title", size=SIZE, anchor=(0.5, 0.5))
    r = s.root
    r.sprite("board", T + "board.png", pos=(300, 75))
    for i, ch in enumerate(TITLE):
        r.sprite("letter_%d" % i, T + "letter_" + ch + ".png", pos=letter_pos(i), z=1)
    r.sprite("starLeft", T + "star.png", pos=(38, 128), z=2)
    r.sprite("starRight", T + "star.png", pos=(562, 22), z=2)

    t = s.timeline
    t.anim("titleAni", 0, 110)
    t.breathe("board", 0, 110, amount=0.03)
    for i in range(len(TITLE)):
        t.bob("letter_%d" % i, 10 + 8 * i, 40 + 8 * i, dy=8)
    for star, start in (("starLeft", 0), ("starRight", 55)):
        t.keys(star, "scale", [(start, 1, "sineInOut"), (start + 27, 0.6, "sineInOut"), (start + 55, 1)])
        t.keys(star, "rotation", [(start, 0), (start + 55, 72)])

    t.anim("titleClick", REST, END)
    t.keys("board", "scale", [(REST, 1, "sineOut"), (REST + 10, (1.08, 0.92), "sineInOut"), (REST + 22, (0.96, 1.04),
                                                                                                 "sineInOut"),
                              (REST + 34, 1)])
    for i in range(len(TITLE)):
        f = REST + 6 + 8 * i
        x, y = letter_pos(i)
        t.keys("letter_%d" % i, "position", [(REST, (x, y)), (f, (x, y), "sineOut"), (f + 12, (x, y + 34), "sineIn"),
                                             (f + 24, (x, y))])
        t.keys("letter_%d" % i, "rotation", [(REST, 0), (f, 0, "sineInOut"), (f + 24, 360)])
    for star in ("starLeft", "starRight"):
        t.keys(star, "scale", [(REST, 1, "sineInOut"), (REST + 48, 1.6, "sineInOut"), (END, 1)])
        t.keys(star, "rotation", [(REST, 0), (END, 360)])

    # Everything at rest at the loop's ends, at the stop frame and at the end of the click.
    for f in (0, 110, REST, END):
        t.set("board", f, ease="sineInOut", scale=1)
        for i in range(len(TITLE)):
            t.set("letter_%d" % i, f, ease="sineInOut", position=letter_pos(i), rotation=0)
        for star in ("starLeft", "starRight"):
            t.set(star, f, ease="sineInOut", scale=1, rotation=0)
    return s
