# The sample scene: the sample character in a room with a toothbrush that invites a tap.
#
# Animations: "intro" 0-40 (the girl walks in), "brushAni" 50-110 (the brush's invitation
# loop: pulse, bob, a blinking star), "brushUse" 120-240 (the brush goes to the mouth, brushes
# and comes back). At REST_FRAME everything stands still at its rest place.
from assetgen.scene import Scene

P = "sample/"
BRUSH_REST = (751.05, 128.46)
MOUTH = (372, 373)
REST_FRAME = 250


def build():
    s = Scene("sample", size=(960, 640))
    r = s.root
    r.sprite("bg", P + "bg.png", pos=(480, 320), z=-10)
    r.sprite("shelf", P + "shelf.png", pos=(760, 100), z=1)
    r.file("girl", "sampleCharacter.csb", pos=(330, 80), scale=1.2)
    r.sprite("brush", P + "brush.png", pos=BRUSH_REST, z=5)
    r.sprite("sparkle", P + "star.png", pos=(840, 170), z=6, visible=False)
    r.node("teethDummy", pos=(426, 373), anchor=(0.5, 0.5), size=(60, 40), visible=False)
    r.particle("foam", "particles/sampleFoam.plist", pos=(426, 373), z=7, active=False)

    t = s.timeline
    t.anim("intro", 0, 40)
    t.move("girl", 0, 40, frm=(-200, 80), to=(330, 80), ease="sineOut")

    t.anim("brushAni", 50, 110)
    t.pulse("brush", 50, 110, amount=0.12)
    t.bob("brush", 50, 110, dy=12)
    t.keys("sparkle", "visible", [(0, False), (50, True), (80, False), (95, True), (110, False)])
    t.fade("sparkle", 50, 80, 255, 120)

    t.anim("brushUse", 120, 240)
    t.move("brush", 120, 150, to=MOUTH)
    for i, f in enumerate(range(165, 211, 15)):
        t.key("brush", "position", f, (MOUTH[0] + (15 if i % 2 == 0 else -15), MOUTH[1]), "sineInOut")
    t.move("brush", 210, 240, frm=MOUTH, to=BRUSH_REST)
    t.keys("brush", "rotation", [(120, 0, "sineOut"), (150, -10), (210, -10, "sineIn"), (240, 0)])
    t.keys("brush", "picture", [(0, P + "brush.png"), (120, P + "brush_paste.png"), (240, P + "brush.png")])
    t.event(150, "brushAtMouth")
    t.event(240, "brushBack")

    # Everything at rest: the frame the game stops at before the brush is picked up.
    t.set("brush", REST_FRAME, position=BRUSH_REST, scale=1, rotation=0, picture=P + "brush.png")
    t.set("sparkle", REST_FRAME, visible=False)
    return s
