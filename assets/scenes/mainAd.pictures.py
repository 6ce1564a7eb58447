# Pictures of the main menu's promotion panel (mainAd.csb). Its exit panel uses the
# pictures of exitMenu.pictures.py.
from assetgen.art import *

P = "mainAd/"

PICTURES = {
    # The promotion picture shown until (and unless) the downloaded one arrives.
    P + "ad.png": pic(600, 400, rrect(0, 0, 600, 400, 40, "ink"), rrect(6, 6, 588, 388, 34, "sky"),
                      text(300, 150, "MORE FUN", 7, "orange", "ink"), text(300, 230, "GAMES SOON!", 5, "teal", "ink")),
    P + "cross.png": pic(56, 56, circle(28, 28, 27, "red", "ink", 3), line(17, 17, 39, 39, 6, "white"),
                         line(39, 17, 17, 39, 6, "white")),
    # The thumbnail's stand-in: one 150 x 150 icon.
    P + "newImg.png": pic(150, 150, rrect(2, 2, 146, 146, 20, "lightgrey", "grey", 3), text(75, 75, "NEW", 5, "grey")),
    # The frame around the cycling icons, with its "NEW" tab on top.
    # (A ring of four bars: the icon inside stays visible.)
    P + "newAppImages.png": pic(172, 196, rect(0, 30, 172, 8, "orange"), rect(0, 188, 172, 8, "orange"),
                                rect(0, 30, 8, 166, "orange"), rect(164, 30, 8, 166, "orange"),
                                rrect(36, 0, 100, 40, 14, "orange", "ink", 3), text(86, 20, "NEW", 3, "white", "ink")),
    P + "privacyBtn.png": button(130, 44, "navy", "PRIVACY"),
    P + "modal.png": pic(560, 380, rrect(0, 0, 560, 380, 30, "ink"), rrect(6, 6, 548, 368, 24, "cream"),
                         rrect(6, 6, 548, 64, 24, "navy"), rect(6, 40, 548, 30, "navy"),
                         text(280, 38, "PRIVACY POLICY", 4, "white", "ink"),
                         text(280, 110, "WE CARE ABOUT YOUR PRIVACY.", 2, "ink"),
                         text(280, 140, "READ HOW WE USE DATA HERE:", 2, "ink")),
    P + "link.png": pic(320, 40, text(160, 18, "OUR PRIVACY POLICY", 3, "blue"), rect(12, 34, 296, 3, "blue")),
    P + "btnOk.png": button(150, 64, "green", "OK"),
}
