# The maker's logo: a podium rises, the cube mascot drops onto it, the letters Q U B O fall
# in one by one and the tag line fades in.
#
# Animation "timeLineSN" 0-150, played once. Frame 0 is the empty stage (podium below the
# screen, mascot and letters above it); frame 150 is the finished logo. The splash starts
# its podium particle at (480, 270), just above the podium, one second in (frame 60).
from assetgen.scene import Scene

P = "splash/"
LETTER_Y = 470
PODIUM_REST = (480, 200)
CUBE_REST = (480, 300)
END = 150


def letter_x(i):
    return 480 + (i - 1.5) * 112


def build():
    s = Scene("splashLandQUBO", size=(960, 640))
    r = s.root
    r.sprite("bg", P + "bg.png", pos=(480, 320), z=-10)
    r.sprite("podium", P + "podium.png", pos=(480, -80), z=1)
    r.sprite("cube", P + "cube.png", pos=(480, 760), z=2)
    for i, ch in enumerate("QUBO"):
        r.sprite("letter_" + ch, P + ch + ".png", pos=(letter_x(i), 760), rotation=-30, z=3)
    r.sprite("tagline", P + "tagline.png", pos=(480, 110), opacity=0, z=3)

    t = s.timeline
    t.anim("timeLineSN", 0, END)
    t.keys("podium", "position", [(0, (480, -80), "backOut"), (20, PODIUM_REST)])
    t.keys("cube", "position", [(0, (480, 760)), (20, (480, 760), "bounceOut"), (45, CUBE_REST)])
    t.keys("cube", "scale", [(0, 1), (45, 1, "sineOut"), (50, (1.15, 0.85), "sineInOut"), (58, 1)])
    t.keys("cube", "picture", [(0, P + "cube.png"), (100, P + "cube_blink.png"), (106, P + "cube.png"),
                               (128, P + "cube_blink.png"), (134, P + "cube.png")])
    for i, ch in enumerate("QUBO"):
        path, x, start = "letter_" + ch, letter_x(i), 50 + 12 * i
        t.keys(path, "position", [(0, (x, 760)), (start, (x, 760), "bounceOut"), (start + 28, (x, LETTER_Y))])
        t.keys(path, "rotation", [(0, -30), (start, -30, "sineOut"), (start + 28, 0)])
    t.keys("tagline", "opacity", [(0, 0), (110, 0, "sineOut"), (140, 255)])
    # The finished logo, everything at rest.
    t.set("podium", END, position=PODIUM_REST)
    t.set("cube", END, position=CUBE_REST, scale=1, picture=P + "cube.png")
    for i, ch in enumerate("QUBO"):
        t.set("letter_" + ch, END, position=(letter_x(i), LETTER_Y), rotation=0)
    t.set("tagline", END, opacity=255)
    return s
