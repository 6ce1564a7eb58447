# The final party level's heroine (embedded as "girl1" in lastScene.csb), built from bones
# (_lastGirl.py):
#
#   trainerForLatsScene / centreBone / legLeftBone, legRightBone, armLeftBone, armRightBone,
#                                      bodyBone / faceBone / ponytailBone, lens, mouth
#
# Animations: "breathing" 0-60 (idle loop) and "eat" 70-270 (she drinks her milk: the mouth
# sips and the head tips back), both ending in the
# rest pose.
from assetgen.scene import Scene

from _lastGirl import ARM_REST, BODY, FACE, G, MOUTH, SHOULDERS, breathing, build_girl


def build():
    s = Scene("trainerForLatsScene", size=(240, 430), anchor=(0.5, 0))
    centre = build_girl(s)
    centre.bone("armLeftBone", G + "arm.png", pos=SHOULDERS[0], anchor=(0.5, 0.93), rotation=ARM_REST, z=-1)
    centre.bone("armRightBone", G + "arm.png", pos=SHOULDERS[1], anchor=(0.5, 0.93), rotation=-ARM_REST, z=2)

    t = s.timeline
    breathing(t, 0, 60)

    t.anim("eat", 70, 270)
    for k, f in enumerate(range(100, 240, 14)):
        t.key(MOUTH, "picture", f, G + ("mouth_open.png" if k % 2 == 0 else "mouth.png"))
    t.key(MOUTH, "picture", 240, G + "mouth.png")
    t.keys(FACE, "rotation", [(70, 0, "sineInOut"), (100, 8), (230, 8, "sineInOut"), (260, 0)])

    for f in (0, 60, 70, 270):
        t.set(BODY, f, ease="sineInOut", scale=1)
        t.set(FACE, f, ease="sineInOut", rotation=0)
    t.set(MOUTH, 0, picture=G + "mouth.png")
    return s
