# The second seated woman of the gym level (embedded as "girl2Sirtting" in gym.csb): dark
# hair in a bun, an orange top; she chats, talking and waving one hand.
#
# Animation: "speak" 0-210 (one round, about 3.5 s: the mouth moves, the head nods, the
# left hand gestures). The level plays it once every 3.6667 s.
from _gym_art import seated_scene

BODY = "centreBone/bodyBone"
ARM = BODY + "/armLeftBone"
FACE = BODY + "/faceBone"
MOUTH = FACE + "/mouth"


def build():
    s = seated_scene("girl2Sirtting")
    t = s.timeline
    t.anim("speak", 0, 210)
    for k, f in enumerate(range(0, 190, 10)):
        t.key(MOUTH, "picture", f, "girl2Sirtting/" + ("mouth_open.png" if k % 2 == 0 else "mouth.png"))
    t.key(MOUTH, "picture", 190, "girl2Sirtting/mouth.png")
    t.swing(FACE, 0, 210, degrees=5, cycles=3)
    t.keys(ARM, "rotation", [(0, 15), (30, 15, "sineInOut"), (55, 120), (80, 100, "sineInOut"), (105, 125),
                             (130, 100, "sineInOut"), (160, 15), (210, 15)])
    return s
