# The level map: the road of the day with the ten level buttons "btn_1" .. "btn_10" (each at
# the place where the indicator marks it), the dancer "dance" on her stage, the pointing hand
# "HandPointer" and the indicator "IndiPart" (the game puts those two at the level to play
# next; they are authored at level 1).
#
# Animation "ani1" (0-239, four seconds, looped by the game): the buttons pulse one after the
# other along the road, the hand bobs towards its button, the indicator's ring breathes and
# the sun turns.
from assetgen.scene import Scene

S = "Selection/"
# Design points of the buttons, in level order.
BUTTONS = [(835, 89), (633, 179), (798, 309), (634, 322), (732, 477),
           (598, 519), (431, 498), (206, 372), (127, 263), (356, 213)]
HAND_AT_LEVEL_1 = (872, 200)
# The hand picture's fingertip is 10 points in from its bottom left corner; the picture sits
# so that the fingertip is at (-36, -60) from the hand's position.
HAND_PICTURE = (-46, -70)
END = 239


def build():
    s = Scene("Selection", size=(960, 640))
    r = s.root
    r.sprite("bg", S + "bg.png", pos=(480, 320), z=-10)
    r.sprite("sun", S + "sun.png", pos=(880, 572), z=-5)
    r.sprite("stage", S + "stage.png", pos=(430, 285), z=-1)
    r.sprite("dance", "Dance/0.png", pos=(430, 350), z=0)
    indicator = r.node("IndiPart", pos=BUTTONS[0], z=1)
    indicator.sprite("ring", S + "ring.png")
    indicator.particle("sparkle", "particles/indicator.plist")
    for n, pos in enumerate(BUTTONS, start=1):
        r.sprite(f"btn_{n}", S + f"btn_{n}.png", pos=pos, z=2)
    hand = r.node("HandPointer", pos=HAND_AT_LEVEL_1, z=5)
    hand.sprite("handPic", S + "hand.png", pos=HAND_PICTURE, anchor=(0, 0))

    t = s.timeline
    t.anim("ani1", 0, END)
    for i in range(len(BUTTONS)):
        t.pulse(f"btn_{i + 1}", 12 * i, 12 * i + 48, amount=0.08)
    t.bob("HandPointer/handPic", 0, END, dx=-8, dy=-8, cycles=4)
    t.pulse("IndiPart/ring", 0, END, amount=0.1, cycles=4)
    t.keys("sun", "rotation", [(0, 0), (END, 45)])
    return s
