# The final party level's heroine with the bones of her new dress (embedded as "girl2" in
# lastScene.csb; the scene shows her in place of "girl1" from the dress task on). The same
# parts as trainerForLatsScene.csb (_lastGirl.py), plus:
#
#   centreBone / newDressBone / newDress
#                rightArmBone / rightArmBone1 / rightSleveBone / rightSleve_0
#                leftArmBone / leftSleveBone / leftSleve_0
#
# The game shows "newDress" and the sleeves and gives them the chosen dress's pictures
# ("end/dress/N.png" at 0.34 of its size, "end/rightSleve/N.png", "end/leftSleve/N.png");
# no track touches them. Animation: "breathing" 0-60 (idle loop).
from assetgen.scene import Scene

from _lastGirl import ARM_REST, BODY, FACE, G, SHOULDERS, breathing, build_girl

DRESS_SCALE = 0.34


def build():
    s = Scene("trainerForEnd", size=(240, 430), anchor=(0.5, 0))
    centre = build_girl(s)
    dress = centre.bone("newDressBone", pos=(0, 134), z=1)
    dress.sprite("newDress", "end/dress/1.png", anchor=(0.5, 1), scale=DRESS_SCALE, visible=False)

    right = centre.bone("rightArmBone", pos=SHOULDERS[1], rotation=-ARM_REST, z=2)
    right_arm = right.bone("rightArmBone1", G + "arm.png", anchor=(0.5, 0.93))
    right_arm.bone("rightSleveBone", pos=(14, 96)).sprite("rightSleve_0", "end/rightSleve/1.png", visible=False)
    left = centre.bone("leftArmBone", G + "arm.png", pos=SHOULDERS[0], anchor=(0.5, 0.93), rotation=ARM_REST, z=2)
    left.bone("leftSleveBone", pos=(14, 96)).sprite("leftSleve_0", "end/leftSleve/1.png", visible=False)

    t = s.timeline
    breathing(t, 0, 60)
    for f in (0, 60):
        t.set(BODY, f, ease="sineInOut", scale=1)
    return s
