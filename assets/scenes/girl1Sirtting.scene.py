# The first seated woman of the gym level (embedded as "girl1Sirtting" in gym.csb): blonde,
# in a teal top, resting on the bench with a water bottle; she takes a sip now and then.
#
# Animation: "breathing" 0-210 (one round, about 3.5 s: she breathes, lifts the bottle to
# her mouth and lowers it). The level plays it once every 3.6667 s.
from _gym_art import seated_scene

BODY = "centreBone/bodyBone"
ARM = BODY + "/armRightBone"
FACE = BODY + "/faceBone"


def build():
    s = seated_scene("girl1Sirtting")
    s.find(ARM).sprite("bottle", "girl1Sirtting/bottle.png", pos=(11, 10), z=1)
    t = s.timeline
    t.anim("breathing", 0, 210)
    t.breathe(BODY, 0, 210, amount=0.03, cycles=2)
    t.keys(ARM, "rotation", [(0, -15), (80, -15, "sineInOut"), (110, 140), (150, 140, "sineInOut"), (180, -15), (210, -15)])
    t.keys(FACE, "rotation", [(0, 0), (100, 0, "sineInOut"), (115, -10), (150, -10, "sineInOut"), (170, 0), (210, 0)])
    t.set(BODY, 0, scale=1)
    return s
