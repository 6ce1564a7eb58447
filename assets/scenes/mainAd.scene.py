# The main menu's promotion panel. The game places the root at the screen's centre
# (480, 320); every position below is relative to it.
#
# Nodes: "ad" (the promotion picture) with its "cross"; "newImg" (the cycling thumbnail)
# with its frame "newAppImages" (hidden until the thumbnail arrives); "privacyBtn"; the
# privacy window "modal" with "cross", "link" (hidden until the window opens) and "btnOk";
# the exit panel "exitPanel" (see _exit_panel.py).
#
# Animations, in frames of the one timeline (ranges never overlap, so each animation moves
# only its own window): "adIncoming" / "adOutGoing", "policyInComing" / "policyOutGoing",
# "exitIn" / "exitOut". At frame 0 every window is closed.
from assetgen.scene import Scene

from _exit_panel import add_exit_panel

P = "mainAd/"
AD_OPEN, AD_CLOSED = (0, 0), (0, -760)
MODAL_OPEN, MODAL_CLOSED = (0, 0), (0, 800)


def build():
    s = Scene("mainAd")
    r = s.root
    ad = r.sprite("ad", P + "ad.png", pos=AD_CLOSED, opacity=0, z=5)
    ad.sprite("cross", P + "cross.png", pos=(580, 380))
    new = r.sprite("newImg", P + "newImg.png", pos=(385, -215), scale=0.8, z=2)
    new.sprite("newAppImages", P + "newAppImages.png", pos=(75.9, 85.76), visible=False)
    r.sprite("privacyBtn", P + "privacyBtn.png", pos=(-395, -292), z=2)
    modal = r.sprite("modal", P + "modal.png", pos=MODAL_CLOSED, z=6)
    modal.sprite("cross", P + "cross.png", pos=(536, 356))
    modal.sprite("link", P + "link.png", pos=(280, 190), visible=False)
    modal.sprite("btnOk", P + "btnOk.png", pos=(280, 70))
    exit_panel = r.node("exitPanel", z=10)

    t = s.timeline
    t.anim("adIncoming", 0, 30)
    t.keys("ad", "position", [(0, AD_CLOSED, "backOut"), (30, AD_OPEN), (40, AD_OPEN, "backIn"), (64, AD_CLOSED)])
    t.keys("ad", "opacity", [(0, 0), (24, 255), (40, 255), (64, 0)])
    t.anim("adOutGoing", 40, 64)

    t.anim("policyInComing", 80, 100)
    t.keys("modal", "position", [(80, MODAL_CLOSED, "backOut"), (100, MODAL_OPEN), (110, MODAL_OPEN, "backIn"),
                                 (130, MODAL_CLOSED)])
    t.anim("policyOutGoing", 110, 130)

    add_exit_panel(s, exit_panel, "exitPanel", 0, first=140)
    return s
