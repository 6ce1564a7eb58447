# Pictures of the exit dialog (exitMenu.csb, and the exit panel of mainAd.csb).
from assetgen.art import *

P = "exitMenu/"

PICTURES = {
    # Scaled 10 x 10 it covers the 960 x 640 design space.
    P + "dim.png": pic(96, 64, fill("#000000ff")),
    # The dialog panel "text": the question at the top, room for two app tiles in the
    # middle, then rate-us, then yes and no.
    P + "panel.png": pic(600, 420, rrect(0, 0, 600, 420, 36, "ink"), rrect(6, 6, 588, 408, 30, "cream"),
                         rrect(6, 6, 588, 70, 30, "teal"), rect(6, 46, 588, 30, "teal"),
                         text(300, 42, "LEAVE THE GAME?", 4, "white", "ink")),
    P + "yes.png": button(150, 64, "red", "YES"),
    P + "no.png": button(150, 64, "green", "NO"),
    P + "rateus.png": pic(220, 56, rrect(0, 0, 220, 56, 20, "ink"), rrect(3, 3, 214, 50, 17, "orange"),
                          poly([(30, 12), (35, 24), (48, 25), (38, 33), (41, 46), (30, 39), (19, 46), (22, 33),
                                (12, 25), (25, 24)], "yellow", "ink", 2),
                          text(125, 28, "RATE US", 3, "white", "ink")),
    # Stand-in of a promoted app's tile until the downloaded picture replaces it.
    P + "tile.png": pic(200, 200, rrect(0, 0, 200, 200, 24, "lightgrey", "grey", 4), text(100, 100, "APP", 5, "grey")),
    # Shown in the tiles' place when no promoted apps are known.
    P + "noApps.png": pic(420, 150, circle(75, 75, 50, "yellow", "orange", 4), circle(58, 64, 6, "ink"),
                          circle(92, 64, 6, "ink"), line(56, 92, 75, 102, 4, "ink"), line(75, 102, 94, 92, 4, "ink"),
                          text(275, 60, "SEE YOU", 4, "teal", "ink"), text(275, 100, "SOON!", 4, "teal", "ink")),
}
