# The alarm clock of the wake-up level (embedded as "clock" in wakeUp.csb; its timeline runs
# on that node). Frame 0 and frame 70 show it quiet and upright.
#
# Animations: "clockAni1" 0-20 (the ringing starts: it hops and the ring marks appear) and
# "clockAni2" 20-44 (the ringing loop: it rattles from side to side). The level stops it at
# frame 70 when the player taps it.
from assetgen.scene import Scene

SIZE = (170, 130)
CENTRE = (85, 62)
QUIET = 70


def build():
    s = Scene("clcok", size=SIZE, anchor=(0.5, 0.5))
    s.root.sprite("ring", "clock/ring.png", pos=(85, 62), visible=False)
    s.root.sprite("body", "clock/clock.png", pos=CENTRE, anchor=(0.5, 0.1), z=1)

    t = s.timeline
    t.anim("clockAni1", 0, 20)
    t.keys("body", "position", [(0, CENTRE, "sineOut"), (6, (85, 72), "sineIn"), (12, CENTRE)])
    t.keys("body", "rotation", [(0, 0), (12, 0), (16, 8), (20, -8)])
    t.keys("ring", "visible", [(0, False), (4, True)])
    t.anim("clockAni2", 20, 44)
    t.keys("body", "rotation", [(26, 8), (32, -8), (38, 8), (44, -8)])
    t.keys("ring", "scale", [(20, 1), (32, 1.12), (44, 1)])
    # Quiet again.
    t.set("body", 56, rotation=0, position=CENTRE)
    t.set("body", QUIET, rotation=0, position=CENTRE)
    t.key("ring", "visible", 50, False)
    t.key("ring", "scale", QUIET, 1)
    return s
