# Pictures of the stand-in for a level that is not built yet (scenes/PlaceholderLevel/...):
# a card per level with its number and title, and the finish button.
from assetgen.art import *
from _day_art import star

P = "PlaceholderLevel/"
TITLES = ["WAKE UP", "FACE SPA", "HAIR STYLE", "MAKE-UP", "DRESS UP", "GYM", "GYM CLEANING", "RESTAURANT",
          "STAGE DANCE", "PARTY"]


def _card(n):
    return pic(640, 150, rrect(0, 0, 640, 150, 40, "ink"), rrect(5, 5, 630, 140, 36, "white"),
               text(320, 40, f"LEVEL {n}", 6, "purple", "ink"), text(320, 92, TITLES[n - 1], 5, "ink"),
               text(320, 130, "THIS LEVEL IS ON ITS WAY", 2, "grey"))


PICTURES = {P + f"{n}.png": _card(n) for n in range(1, 11)}
PICTURES[P + "finish.png"] = pic(240, 90, rrect(0, 0, 240, 90, 30, "ink"), rrect(4, 4, 232, 82, 26, "green"),
                                 rrect(14, 10, 212, 22, 11, "#ffffff55"), star(44, 46, 26, 11, "yellow", "ink", 2),
                                 text(150, 46, "FINISH", 4, "white", "ink"))
