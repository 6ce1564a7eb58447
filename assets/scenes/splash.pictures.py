# Pictures of the maker's logo scene (scenes/splash/...): a cube mascot on a podium under the
# letters Q U B O, and a tag line.
from assetgen.art import *
from _day_art import cloud, star

P = "splash/"
LETTERS = {"Q": "red", "U": "orange", "B": "green", "O": "blue"}


def _letter(ch, c):
    return pic(100, 110, rrect(0, 0, 100, 110, 22, "ink"), rrect(4, 4, 92, 102, 19, c),
               rrect(10, 8, 80, 30, 14, "#ffffff55"), text(50, 57, ch, 10, "white", "ink"))


def _cube(eyes_open):
    ops = [poly([(8, 40), (42, 6), (126, 6), (92, 40)], "#ffb347", "ink", 3),   # top face
           poly([(92, 40), (126, 6), (126, 92), (92, 126)], "#d9731a", "ink", 3),  # side face
           rrect(6, 38, 88, 90, 8, "orange", "ink", 3)]                           # front face
    if eyes_open:
        ops += [ellipse(32, 72, 11, 13, "white", "ink", 2), ellipse(68, 72, 11, 13, "white", "ink", 2),
                circle(34, 74, 6, "ink"), circle(70, 74, 6, "ink"), circle(32, 71, 2, "white"),
                circle(68, 71, 2, "white")]
    else:
        ops += [line(22, 74, 42, 74, 4, "ink"), line(58, 74, 78, 74, 4, "ink")]
    ops += [circle(20, 94, 6, "#f59ac0"), circle(80, 94, 6, "#f59ac0"),
            line(38, 100, 50, 108, 4, "ink"), line(50, 108, 62, 100, 4, "ink")]
    return pic(130, 130, *ops)


PICTURES = {
    P + "bg.png": pic(960, 640, gradient(0, 0, 960, 640, "#fffaf0", "#cdeeff"),
                      cloud(150, 110, 180), cloud(800, 150, 220), cloud(520, 60, 120),
                      star(90, 420, 16, 7, "yellow", None), star(880, 380, 20, 9, "yellow", None),
                      star(760, 560, 12, 5, "pink", None), star(210, 560, 14, 6, "teal", None)),
    P + "podium.png": pic(360, 120, ellipse(180, 100, 178, 18, "#5a3d8a"), rect(2, 26, 356, 74, "purple", "ink", 3),
                          ellipse(180, 26, 178, 24, "ink"), ellipse(180, 26, 174, 21, "#c9a7f5"),
                          star(180, 68, 22, 10, "yellow"), star(70, 66, 12, 5, "white", None),
                          star(290, 66, 12, 5, "white", None)),
    P + "cube.png": _cube(True),
    P + "cube_blink.png": _cube(False),
    P + "tagline.png": pic(380, 40, rrect(0, 0, 380, 40, 20, "#ffffffcc", "purple", 2),
                           text(190, 20, "GAMES FOR KIDS", 3, "purple")),
}
PICTURES.update({P + ch + ".png": _letter(ch, c) for ch, c in LETTERS.items()})
