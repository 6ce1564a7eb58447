# Station 1 of the gym level (embedded as "girl1" in gym.csb): the heroine with her striped
# hula hoop round the waist (the hoop in two halves, one behind her and one in front).
#
# Animations: "breathing" 0-60 (idle loop, the hoop resting on her hips) and "hulaAni"
# 70-286 (loop: the hoop swings round the waist, the hips sway against it, arms up). Frame
# 20, where the level stops the figure, is the rest pose.
from _gym_girl import ARM_L, ARM_R, ARM_REST_L, ARM_REST_R, C, FACE, MOUTH, P, TAIL, UP, breathing, girl, puff, rest

HOOPS = (C + "/hoopBack", C + "/hoopFront")
HOOP_POS = (0, 44)


def build():
    s, centre = girl("trainerForGym1")
    centre.bone("hoopBack", P + "hoop_back.png", pos=HOOP_POS, anchor=(0.5, 0.19), z=-2)
    centre.bone("hoopFront", P + "hoop_front.png", pos=HOOP_POS, anchor=(0.5, 0.81), z=2)

    t = s.timeline
    breathing(t)
    for h in HOOPS:
        t.bob(h, 0, 60, dy=2)

    t.anim("hulaAni", 70, 286)
    swings = [70] + [79 + 18 * k for k in range(12)] + [286]
    for i, f in enumerate(swings):
        last = i in (0, len(swings) - 1)
        side = 0 if last else (-1 if (i - 1) % 2 == 0 else 1)
        for h in HOOPS:
            t.key(h, "position", f, (HOOP_POS[0] + 18 * side, HOOP_POS[1] + 4 * abs(side)), "sineInOut")
            t.key(h, "rotation", f, -6 * side, "sineInOut")
        t.key(UP, "rotation", f, 4 * side, "sineInOut")
        t.key(TAIL, "rotation", f, -10 * side, "sineInOut")
    t.keys(ARM_L, "rotation", [(70, ARM_REST_L, "sineOut"), (84, 140), (272, 140, "sineIn"), (286, ARM_REST_L)])
    t.keys(ARM_R, "rotation", [(70, ARM_REST_R, "sineOut"), (84, -140), (272, -140, "sineIn"), (286, ARM_REST_R)])
    puff(t, 96, 286)

    rest(t, (0, 60, 286))
    for f in (0, 60, 286):
        for h in HOOPS:
            t.set(h, f, ease="sineInOut", position=HOOP_POS, rotation=0)
    return s
