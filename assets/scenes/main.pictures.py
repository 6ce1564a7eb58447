# Pictures of the main menu (scenes/main/..., scenes/title/...): a sunny fitness park, the
# GLOWDAY title ribbon and letters, the round play button and the more-fun button.
from assetgen.art import *
from _day_art import cloud, star, tree

M = "main/"
T = "title/"
TITLE = "GLOWDAY"
LETTER_COLORS = ("yellow", "white", "yellow", "white", "yellow", "white", "yellow")


def _letter(ch, c):
    return pic(74, 94, text(37, 47, ch, 10, c, "ink"))


PICTURES = {
    M + "bg.png": pic(960, 640, gradient(0, 0, 960, 440, "#8fd3ff", "#e6f7ff"),
                      circle(860, 90, 52, "#ffe066", "orange", 4),
                      cloud(170, 90, 200), cloud(560, 60, 150), cloud(700, 170, 120),
                      ellipse(180, 470, 320, 110, "#9ad97a"), ellipse(760, 480, 340, 120, "#86cf6a"),
                      rect(0, 430, 960, 210, "#7cc65a"),
                      ellipse(480, 560, 520, 70, "#e9a56b"), ellipse(480, 560, 470, 48, "#f2c08f"),
                      line(20, 560, 940, 560, 2, "white"),
                      tree(40, 470, 200), tree(930, 480, 220, "#4caf50"), tree(600, 440, 120, "#66bb6a"),
                      rrect(610, 452, 110, 14, 6, "wood", "ink", 2), rect(620, 466, 8, 20, "ink"),
                      rect(702, 466, 8, 20, "ink"),
                      star(320, 380, 10, 4, "#ffffff99", None), star(650, 360, 8, 3, "#ffffff99", None)),
    # The title ribbon: a pink band with folded tails; the letters sit on it.
    T + "board.png": pic(600, 150, poly([(0, 50), (60, 40), (60, 130), (0, 140), (24, 95)], "#c2185b", "ink", 3),
                         poly([(600, 50), (540, 40), (540, 130), (600, 140), (576, 95)], "#c2185b", "ink", 3),
                         rrect(40, 10, 520, 120, 40, "#ff5fa2", "ink", 4), rrect(56, 20, 488, 30, 15, "#ffffff44")),
    T + "star.png": pic(48, 48, star(24, 25, 22, 9, "yellow", "orange", 2)),
    M + "play.png": pic(190, 190, circle(95, 95, 94, "ink"), circle(95, 95, 90, "#3cc35a"),
                        ellipse(95, 50, 62, 30, "#ffffff44"),
                        poly([(72, 42), (136, 82), (72, 122)], "white", "ink", 3),
                        text(95, 150, "PLAY", 5, "white", "ink")),
    M + "playGlow.png": pic(230, 230, circle(115, 115, 114, "#fff3a080"), circle(115, 115, 100, "#fff3a060")),
    M + "moreFun.png": pic(230, 96, rrect(0, 0, 230, 96, 30, "ink"), rrect(4, 4, 222, 88, 26, "orange"),
                           rrect(14, 10, 202, 26, 13, "#ffffff55"),
                           star(46, 48, 26, 11, "yellow", "ink", 2),
                           text(142, 32, "MORE", 5, "white", "ink"), text(142, 66, "FUN", 5, "white", "ink")),
}
PICTURES.update({T + "letter_" + ch + ".png": _letter(ch, c) for ch, c in zip(TITLE, LETTER_COLORS)})
