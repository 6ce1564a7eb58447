# The play button: a big green round button with a glow behind it.
#
# Animations: "playAni" 0-60 (idle loop: the button pulses, the glow swells) and
# "touchOnPlay" 70-100 (pressed: it squashes, springs up and flashes).
from assetgen.scene import Scene

M = "main/"
SIZE = (230, 230)
CENTRE = (115, 115)


def build():
    s = Scene("playBtn", size=SIZE, anchor=(0.5, 0.5))
    s.root.sprite("glow", M + "playGlow.png", pos=CENTRE, opacity=120)
    s.root.sprite("btn", M + "play.png", pos=CENTRE, z=1)

    t = s.timeline
    t.anim("playAni", 0, 60)
    t.pulse("btn", 0, 60, amount=0.08)
    t.pulse("glow", 0, 60, amount=0.12)
    t.fade("glow", 0, 30, 120, 220, "sineInOut")
    t.fade("glow", 30, 60, 220, 120, "sineInOut")

    t.anim("touchOnPlay", 70, 100)
    t.keys("btn", "scale", [(70, 1, "sineOut"), (78, 0.82, "backOut"), (92, 1.15, "sineInOut"), (100, 1)])
    t.keys("glow", "opacity", [(70, 120), (80, 255, "sineIn"), (100, 120)])
    t.keys("glow", "scale", [(70, 1), (86, 1.25, "sineIn"), (100, 1)])
    for f in (0, 60, 70, 100):
        t.set("btn", f, ease="sineInOut", scale=1)
    return s
