# The drag hint of the wake-up level (embedded as "indication" at the origin of wakeUp.csb,
# so its positions are the scene's): a big hand that shows where to drag a tool. Frame 0:
# the hand hidden (where the level stops the hint while a tool rubs).
#
# Animations (loops): "handMove1" 10-80 (from the toothbrush to the mouth) and "handMove2"
# 90-160 (from the comb to the head).
#
# The face-spa level (spa.csb, also embedded at the origin): "handMove3" 170-240 (from the
# shelf to the face: the mask brush and the towel), "handMove4" 250-340 (from the shadow
# brush under one eye, then the other), "handMove5" 350-420 and "handMove6" 430-500 (from the
# tweezers to the left and to the right eyebrow).
from assetgen.scene import Scene

BRUSH, MOUTH = (790, 120), (405, 400)
COMB, HEAD = (860, 80), (405, 470)
SPA_SHELF, SPA_FACE = (300, 300), (600, 380)
SPA_BRUSH2, SPA_SHADOW1, SPA_SHADOW2 = (240, 130), (557, 360), (643, 360)
SPA_PLUCKER, SPA_BROW_L, SPA_BROW_R = (465, 80), (557, 425), (643, 425)


def _move(t, start, end, frm, to):
    t.keys("hand", "visible", [(0, False), (start, True), (end, True)])
    t.keys("hand", "position", [(start, frm), (start + 8, frm, "sineInOut"), (start + 44, to), (end, to)])
    t.keys("hand", "opacity", [(start, 0), (start + 8, 255), (end - 10, 255), (end, 0)])


def build():
    s = Scene("indication")
    s.root.sprite("hand", "indication/hand.png", pos=BRUSH, anchor=(0.1, 0.9), visible=False)

    t = s.timeline
    t.anim("handMove1", 10, 80)
    _move(t, 10, 80, BRUSH, MOUTH)
    t.anim("handMove2", 90, 160)
    _move(t, 90, 160, COMB, HEAD)

    # The face spa.
    t.anim("handMove3", 170, 240)
    _move(t, 170, 240, SPA_SHELF, SPA_FACE)
    t.anim("handMove4", 250, 340)
    _move(t, 250, 340, SPA_BRUSH2, SPA_SHADOW1)
    t.key("hand", "position", 310, SPA_SHADOW2, "sineInOut")
    t.key("hand", "position", 340, SPA_SHADOW2)
    t.anim("handMove5", 350, 420)
    _move(t, 350, 420, SPA_PLUCKER, SPA_BROW_L)
    t.anim("handMove6", 430, 500)
    _move(t, 430, 500, SPA_PLUCKER, SPA_BROW_R)

    # The hair style (hairStyle.csb, also embedded at the origin): "handMove7" 600-670, from
    # the counter (the towel and the colour brush rest there) up to the heroine's hair.
    t.anim("handMove7", 600, 670)
    _move(t, 600, 670, (345, 160), (465, 480))

    # The gym cleaning (cleaning.csb, also embedded at the origin): "handMove8" 800-870, from
    # the duster to the spiders in their web.
    t.anim("handMove8", 800, 870)
    _move(t, 800, 870, (575.91, 73.66), (730, 540))
    return s
