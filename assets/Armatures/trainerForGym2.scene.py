# Station 2 of the gym level (embedded as "girl2" in gym.csb): the heroine on her exercise
# mat doing jumping jacks.
#
# Animations: "breathing" 0-60 (idle loop) and "exercise" 70-286 (loop: four jumping jacks,
# arms up over the head and legs apart with a hop, then back together). Frame 20, where the
# level stops the figure, is the rest pose.
from _gym_girl import ARM_L, ARM_R, ARM_REST_L, ARM_REST_R, C, CENTRE, FACE, LEG_L, LEG_R, breathing, girl, puff, rest


def build():
    s, centre = girl("trainerForGym2")
    s.root.bone("mat", "trainerForGym2/mat.png", pos=(120, 6), z=-5)

    t = s.timeline
    breathing(t)

    t.anim("exercise", 70, 286)
    for c in range(4):
        f0 = 70 + 54 * c
        mid = f0 + 27
        t.keys(ARM_L, "rotation", [(f0, ARM_REST_L, "sineInOut"), (mid, 165, "sineInOut")])
        t.keys(ARM_R, "rotation", [(f0, ARM_REST_R, "sineInOut"), (mid, -165, "sineInOut")])
        t.keys(LEG_L, "rotation", [(f0, 0, "sineInOut"), (mid, 18, "sineInOut")])
        t.keys(LEG_R, "rotation", [(f0, 0, "sineInOut"), (mid, -18, "sineInOut")])
        hop = (CENTRE[0], CENTRE[1] + 22)
        t.keys(C, "position", [(f0, CENTRE, "sineOut"), (f0 + 13, hop, "sineIn"), (mid, CENTRE, "sineOut"),
                               (mid + 13, hop, "sineIn")])
        t.keys(FACE, "rotation", [(f0, 0, "sineInOut"), (mid, 0, "sineInOut")])
    puff(t, 90, 286, every=54)

    rest(t, (0, 60, 286))
    return s
