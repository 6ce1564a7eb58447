# Station 3 of the gym level (embedded as "girl3" in gym.csb): the heroine on an exercise
# bike, seen from the side (handlebar and flywheel on the left). She sits on the saddle with
# her hands on the handlebar, her knees bent forward and her feet on the pedals (her legs are
# this file's own side-view pictures, not the standing legs of the other stations).
#
#   trainerForGym3 / bikeBone, wheelBone, crankBone, centreBone (the heroine, _gym_girl.py)
#
# Animations: "breathing" 0-60 (idle loop on the bike, the crank level) and "cycleAni"
# 70-130 (loop, one turn of the pedals a second: the crank and the flywheel turn, each knee
# rises as its pedal comes up). Frame 20, where the level stops the figure, is the rest pose.
from _gym_girl import ARM_L, ARM_R, LEG_L, LEG_R, breathing, girl, puff, rest

B = "trainerForGym3/"
SEAT = (120, 200)
ARMS = (66, 80)
LEG_REST = 0.87
LEG_UP, LEG_DOWN = 0.72, 1.04  # the leg bent more as its pedal comes up, stretched as it goes down
LEG_ANCHOR = (92 / 120, 1 - 14 / 176)  # the hip of trainerForGym3/leg.png


def build():
    s, centre = girl("trainerForGym3")
    centre.set(pos=SEAT)
    for leg in (LEG_L, LEG_R):
        s.find(leg).set(picture=B + "leg.png", anchor=LEG_ANCHOR, scale=(1, LEG_REST))
    s.find(ARM_L).set(rotation=ARMS[0])
    s.find(ARM_R).set(rotation=ARMS[1])
    s.root.bone("bikeBone", B + "bike.png", pos=(100, 0), anchor=(0.5, 0), z=-3)
    s.root.bone("wheelBone", B + "wheel.png", pos=(30, 92), z=-2)
    s.root.bone("crankBone", B + "crank.png", pos=(110, 70), rotation=90, z=3)

    t = s.timeline
    breathing(t)

    t.anim("cycleAni", 70, 130)
    t.keys("crankBone", "rotation", [(70, 90), (100, 270), (130, 450)])
    t.keys("wheelBone", "rotation", [(70, 0), (100, 360), (130, 720)])
    t.keys(LEG_L, "scale", [(70, (1, LEG_REST), "sineInOut"), (85, (1, LEG_DOWN), "sineInOut"),
                            (100, (1, LEG_REST), "sineInOut"), (115, (1, LEG_UP), "sineInOut"), (130, (1, LEG_REST))])
    t.keys(LEG_R, "scale", [(70, (1, LEG_REST), "sineInOut"), (85, (1, LEG_UP), "sineInOut"),
                            (100, (1, LEG_REST), "sineInOut"), (115, (1, LEG_DOWN), "sineInOut"), (130, (1, LEG_REST))])
    t.keys("centreBone", "position", [(70, SEAT, "sineInOut"), (85, (SEAT[0], SEAT[1] + 4), "sineInOut"),
                                      (100, SEAT, "sineInOut"), (115, (SEAT[0], SEAT[1] + 4), "sineInOut"), (130, SEAT)])
    puff(t, 72, 130, every=30)

    rest(t, (0, 60, 130), centre=SEAT, arms=ARMS)
    for f in (0, 60):
        t.set("crankBone", f, rotation=90)
        t.set("wheelBone", f, rotation=0)
        t.set(LEG_L, f, scale=(1, LEG_REST))
        t.set(LEG_R, f, scale=(1, LEG_REST))
    return s
