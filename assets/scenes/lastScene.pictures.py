# Pictures of the final party level (level 10, the evening at home): the living room with its
# television and the hook for a medal, the panel of five evening tasks, the medal and dress
# boards, the six medals ("medal/1.png" .. "medal/6.png"), the six dresses with their
# sleeves ("end/dress/", "end/rightSleve/", "end/leftSleve/" 1 .. 6), the milk table (bottle,
# sugar box, glass), the piano with its keys, the remote with its four batteries, the
# nineteen frames of the cartoon on the television ("screen/0.png" .. "screen/18.png"), the
# night window, the lamp and what shows her asleep. The shared confirm button is a big
# green tick.
import math
from dataclasses import dataclass

from assetgen import art, png
from assetgen.art import *
from assetgen.canvas import Canvas

L = "lastScene/"

# Medal ribbons and discs, and the dress colours (fill, trim), one per choice 1 .. 6.
MEDALS = [("#ffd23f", "#e8434f", "1"), ("#dfe3e8", "#3d8bfd", "2"), ("#d08a4a", "#5cb85c", "3"),
          ("#ffd23f", "#9b5de5", "*"), ("#ff8fb8", "#2ab7a9", "*"), ("#7fd3ff", "#f7941d", "*")]
DRESSES = [("#ff5fa2", "#ffd23f"), ("#3d8bfd", "white"), ("#9b5de5", "#ffd23f"), ("#2ab7a9", "#ff8fb8"),
           ("#e8434f", "white"), ("#ffd23f", "#f7941d")]
NOTE_COLOURS = ["#e8434f", "#f7941d", "#ffd23f", "#5cb85c", "#3d8bfd", "#9b5de5"]


def _star(cx, cy, r, c, outline=None, ow=2):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return poly(pts, c, outline, ow)


def _note(x, y, c, s=1.0):
    """A quaver: head, stem and flag."""
    return [ellipse(x, y, 7 * s, 5 * s, c, "ink", 1), line(x + 6 * s, y, x + 6 * s, y - 26 * s, 2, "ink"),
            line(x + 6 * s, y - 26 * s, x + 14 * s, y - 18 * s, 3, "ink")]


def _medal(ribbon, disc, mark):
    """A medal on a V-shaped ribbon, 90 x 130."""
    return pic(90, 130,
               poly([(18, 0), (40, 0), (56, 66), (36, 70)], ribbon, "ink", 2),
               poly([(72, 0), (50, 0), (34, 66), (54, 70)], ribbon, "ink", 2),
               line(28, 2, 46, 66, 3, "#ffffff88"),
               circle(45, 92, 34, "ink"), circle(45, 92, 31, disc), circle(45, 92, 23, "#ffffff55"),
               circle(45, 92, 21, disc, "ink", 2),
               _star(45, 92, 15, "white", "ink", 1) if mark == "*" else text(45, 92, mark, 4, "white", "ink"),
               circle(30, 80, 5, "#ffffffaa"))


@dataclass(frozen=True)
class _Shrunk(Picture):
    """A picture drawn at its full size, then averaged down to `size` (each pixel the
    alpha-weighted mean of the pixels it covers), for small copies that look like the big one
    drawn at a fraction of its size. The build knows a picture by its fields, not by this
    code: change `method` whenever render() changes."""
    size: tuple = (1, 1)
    method: str = "alpha-weighted area mean, 1"

    def render(self) -> bytes:
        big = Canvas(self.width, self.height)
        for op in self.ops:
            art._draw(big, op)
        w, h = self.size
        rows = [_average_row(big.pixels[y * self.width * 4:(y + 1) * self.width * 4], self.width, w)
                for y in range(self.height)]
        out = bytearray(w * h * 4)
        for x in range(w):
            column = [r[x] for r in rows]
            for y, (pr, pg, pb, pa) in enumerate(_average(column, self.height, h)):
                a = pa
                if a > 0:
                    out[(y * w + x) * 4:(y * w + x) * 4 + 4] = bytes(
                        (min(255, round(pr * 255 / a)), min(255, round(pg * 255 / a)), min(255, round(pb * 255 / a)),
                         min(255, round(a))))
        return png.encode_rgba(w, h, out)


def _average(values, n, m):
    """`values` (n premultiplied (r, g, b, a) samples) averaged over m equal parts."""
    step = n / m
    out = []
    for i in range(m):
        lo, hi = i * step, (i + 1) * step
        acc = [0.0, 0.0, 0.0, 0.0]
        k = math.floor(lo)
        while k < hi and k < n:
            w = min(hi, k + 1) - max(lo, k)
            v = values[k]
            for c in range(4):
                acc[c] += v[c] * w
            k += 1
        out.append(tuple(c / step for c in acc))
    return out


def _average_row(raw, n, m):
    samples = []
    for x in range(n):
        r, g, b, a = raw[x * 4:x * 4 + 4]
        samples.append((r * a / 255.0, g * a / 255.0, b * a / 255.0, float(a)))
    return _average(samples, n, m)


def _dress_icon(dress, scale):
    """The dress picture as it looks at `scale` of its size (the dress boards' choices)."""
    return _Shrunk(dress.width, dress.height, dress.ops,
                   (round(dress.width * scale), round(dress.height * scale)))


def _dress(fill_c, trim):
    """A dress from the shoulders to the knees, drawn 3 times its size on her (380 x 560): the
    game flies it at 0.34 of its size, and she wears it at that size."""
    return pic(380, 560,
               # straps and bodice
               rrect(60, 0, 50, 70, 20, fill_c, "ink", 6), rrect(270, 0, 50, 70, 20, fill_c, "ink", 6),
               poly([(50, 40), (330, 40), (300, 230), (80, 230)], fill_c, "ink", 6),
               poly([(150, 40), (230, 40), (190, 110)], "skin", "ink", 5),
               # waist band with a bow
               rect(74, 220, 232, 40, trim, "ink", 6),
               poly([(190, 240), (150, 215), (150, 265)], trim, "ink", 4),
               poly([(190, 240), (230, 215), (230, 265)], trim, "ink", 4), circle(190, 240, 12, trim, "ink", 4),
               # skirt with folds and a hem
               poly([(80, 258), (300, 258), (376, 540), (4, 540)], fill_c, "ink", 6),
               line(140, 270, 100, 530, 5, "#ffffff55"), line(190, 270, 190, 530, 5, "#00000022"),
               line(240, 270, 280, 530, 5, "#ffffff55"),
               rect(6, 510, 368, 40, trim, "ink", 6),
               *[circle(40 + 60 * i, 530, 8, "white") for i in range(6)],
               _star(120, 140, 22, trim, "ink", 3), _star(260, 150, 18, trim, "ink", 3),
               _star(110, 390, 20, trim, "ink", 3), _star(270, 420, 22, trim, "ink", 3))


def _sleeve(fill_c, trim, right):
    """A puff sleeve over the shoulder, 40 x 34."""
    return pic(40, 34, ellipse(20, 15, 19, 14, fill_c, "ink", 2), rect(4, 24, 32, 8, trim, "ink", 2),
               ellipse(14 if right else 26, 10, 6, 4, "#ffffff66"))


def _screen(i):
    """Frame i of the cartoon on the television: a smiling star bouncing over the hills under a
    rainbow, 210 x 130."""
    t = i / 19
    x = 20 + 170 * t
    y = 82 - 52 * abs(math.sin(math.pi * 2 * t))
    ops = [gradient(0, 0, 210, 130, "#4fc3f7", "#bfe6ff")]
    for k, c in enumerate(("#e8434f", "#f7941d", "#ffd23f", "#5cb85c", "#3d8bfd")):
        ops.append(ellipse(105, 118, 96 - 9 * k, 84 - 9 * k, c))
    ops.append(ellipse(105, 118, 50, 40, "#bfe6ff"))
    ops += [ellipse(50, 140, 90, 40, "#5cb85c"), ellipse(170, 145, 80, 42, "#43a047"),
            circle(180 - 4 * (i % 5), 22, 9, "white"), circle(190 - 4 * (i % 5), 26, 8, "white")]
    ops += [_star(x, y, 20, "#ffd23f", "ink", 2), circle(x - 6, y - 2, 2, "ink"), circle(x + 6, y - 2, 2, "ink"),
            line(x - 5, y + 6, x + 5, y + 6, 2, "ink")]
    return pic(210, 130, *ops)


def _wave(cx, cy, r):
    """A quarter circle of radius r round (cx, cy), opening up and to the right."""
    pts = [(cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a))) for a in range(0, 91, 10)]
    return [line(a[0], a[1], b[0], b[1], 9, "ink") for a, b in zip(pts, pts[1:])] + \
        [line(a[0], a[1], b[0], b[1], 5, "#ffe14d") for a, b in zip(pts, pts[1:])]


def _battery():
    return pic(28, 64, rect(9, 0, 10, 6, "#c0c0c0", "ink", 1), rrect(0, 5, 28, 59, 6, "#2b2233"),
               rrect(2, 7, 24, 22, 4, "#f7941d"), rrect(2, 29, 24, 33, 4, "#3a3a3a"),
               text(14, 17, "+", 2, "white"), line(8, 50, 20, 50, 2, "white"))


def _remote(back):
    """The remote lying across, 280 x 110: its open back with four battery slots, or its
    front with the buttons."""
    ops = [rrect(0, 10, 280, 92, 40, "#37474f", "ink", 4), rrect(262, 40, 18, 32, 8, "#e8434f", "ink", 2)]
    if back:
        ops += [rrect(48, 18, 184, 76, 10, "#90a4ae", "ink", 3)]
        for k in range(4):
            x = 80 + 40 * k
            ops += [rrect(x - 16, 21, 32, 70, 6, "#cfd8dc", "ink", 2), text(x, 30, "+", 2, "#e8434f"),
                    line(x - 6, 82, x + 6, 82, 2, "ink")]
    else:
        ops += [circle(40, 56, 18, "#e8434f", "ink", 2), line(32, 56, 48, 56, 3, "white"),
                line(40, 46, 40, 56, 3, "white")]
        for r in range(2):
            for c in range(4):
                ops.append(circle(96 + 34 * c, 38 + 36 * r, 11, "#b0bec5", "ink", 2))
        ops += [poly([(238, 40), (252, 56), (238, 72)], "#5cb85c", "ink", 2)]
    return pic(280, 110, *ops)


def _lamp(on):
    """A standing lamp, 110 x 300: shade on top, pole, foot; lit or switched off."""
    shade = "#ffe082" if on else "#8d7b5a"
    ops = [rect(51, 110, 8, 170, "#6d4c41", "ink", 2), ellipse(55, 288, 40, 10, "#6d4c41", "ink", 2),
           poly([(20, 10), (90, 10), (108, 100), (2, 100)], shade, "ink", 3),
           line(26, 30, 84, 30, 3, "#ffffff66" if on else "#00000033"),
           circle(55, 106, 9, "#fff9c4" if on else "#9e9e9e", "ink", 2), line(80, 100, 80, 140, 2, "ink"),
           circle(80, 146, 6, "#ff5fa2", "ink", 2)]
    return pic(110, 300, *ops)


def _panel_button(*icon):
    return pic(80, 80, rrect(0, 0, 80, 80, 18, "ink"), rrect(3, 3, 74, 74, 15, "#fff4dc"),
               rrect(8, 6, 64, 20, 10, "#ffffff88"), *icon)


def _board(w, h, title, c):
    return pic(w, h, rrect(0, 0, w, h, 26, "ink"), rrect(5, 5, w - 10, h - 10, 22, c),
               rrect(16, 40, w - 32, h - 56, 16, "#ffffffaa"), text(w / 2, 22, title, 3, "white", "ink"))


def _room():
    ops = [gradient(0, 0, 960, 480, "#5e4b8b", "#b39ddb"),
           *[line(0, 60 + 60 * k, 960, 60 + 60 * k, 2, "#ffffff14") for k in range(7)],
           rect(0, 476, 960, 164, "floor"), rect(0, 470, 960, 10, "#8d6e63"),
           line(0, 540, 960, 540, 2, "#c8925f"), line(0, 600, 960, 600, 2, "#c8925f"),
           ellipse(480, 590, 330, 40, "#ff8fb8"), ellipse(480, 590, 290, 30, "#ffc1d9"),
           # window with the evening sky (the night window covers it later)
           rect(300, 80, 150, 170, "white", "ink", 4), gradient(308, 88, 134, 154, "#ff8a65", "#ffd180"),
           circle(400, 200, 22, "#ffb74d"), line(375, 88, 375, 242, 4, "white"), line(308, 165, 442, 165, 4, "white"),
           poly([(286, 70), (318, 70), (306, 262), (286, 262)], "#4db6ac", "ink", 2),
           poly([(464, 70), (432, 70), (444, 262), (464, 262)], "#4db6ac", "ink", 2),
           rect(280, 64, 190, 10, "wood", "ink", 2),
           # the television on its low cabinet
           rect(460, 300, 280, 30, "#6d4c41", "ink", 3), rect(474, 330, 18, 28, "#6d4c41"),
           rect(708, 330, 18, 28, "#6d4c41"),
           # the hook on the wall where the chosen medal hangs
           circle(853, 68, 7, "#8d6e63", "ink", 2), line(853, 68, 853, 76, 3, "ink"),
           rrect(790, 62, 126, 160, 14, "#ffffff22", "#ffffff55", 2),
           # a plant in the corner
           rect(900, 400, 44, 72, "#e07a5f", "ink", 3), ellipse(922, 380, 40, 34, "#5cb85c", "ink", 3),
           ellipse(904, 356, 18, 26, "#7fd07f", "ink", 2), ellipse(940, 360, 18, 24, "#7fd07f", "ink", 2)]
    return pic(960, 640, *ops)


def _tv():
    return pic(240, 160, rrect(0, 0, 240, 150, 12, "#212121", "ink", 4), rect(15, 10, 210, 130, "#263238"),
               line(30, 24, 70, 24, 4, "#ffffff22"), rect(100, 148, 40, 12, "#424242", "ink", 2))


PICTURES = {
    L + "bg.png": _room(),
    L + "tv.png": _tv(),
    # The night outside the window, laid over the evening sky.
    L + "night.png": pic(134, 154, gradient(0, 0, 134, 154, "#0d1b4c", "#283593"),
                         circle(92, 40, 20, "#fff9c4"), circle(84, 34, 18, "#0d1b4c"),
                         *[_star(20 + 27 * (k % 4), 30 + 32 * (k // 4) + 6 * (k % 2), 5, "#fff59d") for k in range(10)],
                         line(67, 0, 67, 154, 4, "white"), line(0, 77, 134, 77, 4, "white")),
    # The room in the dark once the lamp is off.
    L + "dark.png": pic(96, 64, fill("#0a0a2aff")),
    L + "lampOn.png": _lamp(True),
    L + "lampOff.png": _lamp(False),
    L + "lampGlow.png": pic(260, 260, *[circle(130, 130, 128 - 16 * k, "#fff59d1c") for k in range(7)]),
    L + "sleepEyes.png": pic(64, 26, rrect(0, 0, 64, 26, 12, "skin"),
                             line(6, 12, 13, 18, 3, "ink"), line(13, 18, 23, 18, 3, "ink"), line(23, 18, 29, 12, 3, "ink"),
                             line(36, 12, 42, 18, 3, "ink"), line(42, 18, 52, 18, 3, "ink"), line(52, 18, 58, 12, 3, "ink")),
    L + "zzz.png": pic(100, 90, text(20, 70, "Z", 5, "#90caf9", "ink"), text(52, 44, "Z", 4, "#90caf9", "ink"),
                       text(82, 18, "Z", 3, "#90caf9", "ink")),
    # The shared confirm button.
    L + "tick.png": pic(76, 76, circle(38, 38, 37, "ink"), circle(38, 38, 34, "#43a047"),
                        circle(38, 34, 26, "#66bb6a"), line(20, 40, 33, 54, 9, "white"), line(33, 54, 58, 24, 9, "white")),
    # Panel of the five evening tasks: medal, milk, piano, dress, television.
    L + "panel.png": pic(100, 450, rrect(0, 0, 100, 450, 30, "#7e57c2", "ink", 4), rrect(8, 8, 84, 434, 24, "#d1c4e9")),
    L + "btn1.png": _panel_button(poly([(26, 10), (38, 10), (44, 36), (36, 38)], "#e8434f", "ink", 2),
                                  poly([(54, 10), (42, 10), (36, 36), (44, 38)], "#e8434f", "ink", 2),
                                  circle(40, 52, 18, "#ffd23f", "ink", 3), _star(40, 52, 9, "white", "ink", 1)),
    L + "btn2.png": _panel_button(poly([(24, 16), (56, 16), (52, 70), (28, 70)], "#ffffff88", "ink", 3),
                                  poly([(26, 34), (54, 34), (52, 68), (28, 68)], "white"),
                                  text(40, 50, "MILK", 1, "#3d8bfd")),
    L + "btn3.png": _panel_button(rect(10, 24, 60, 40, "white", "ink", 3),
                                  *[line(10 + 12 * k, 24, 10 + 12 * k, 64, 2, "ink") for k in range(1, 5)],
                                  *[rect(18 + 12 * k, 24, 7, 22, "ink") for k in range(4)]),
    L + "btn4.png": _panel_button(poly([(30, 12), (50, 12), (56, 32), (66, 70), (14, 70), (24, 32)], "#ff5fa2", "ink", 3),
                                  rect(24, 32, 32, 6, "#ffd23f")),
    L + "btn5.png": _panel_button(rrect(12, 18, 56, 40, 6, "#212121", "ink", 2), rect(17, 23, 46, 30, "#4fc3f7"),
                                  _star(40, 38, 9, "#ffd23f", "ink", 1), line(32, 58, 28, 68, 3, "ink"),
                                  line(48, 58, 52, 68, 3, "ink")),
    # The boards that bring the medals and the dresses.
    L + "medalBoard.png": _board(400, 300, "PICK A MEDAL", "#5c6bc0"),
    L + "dressBoard.png": _board(370, 330, "PICK A DRESS", "#ec407a"),
    # The milk table and its things.
    L + "milkTable.png": pic(360, 150, rrect(0, 0, 360, 24, 8, "#ffffff", "ink", 3), rect(20, 22, 320, 16, "#e0e0e0", "ink", 2),
                             rect(34, 36, 16, 114, "wood", "ink", 2), rect(310, 36, 16, 114, "wood", "ink", 2),
                             *[rect(20 + 40 * k, 4, 20, 14, "#ff8fb8") for k in range(8)]),
    L + "milkBottle.png": pic(64, 136, rect(22, 0, 20, 16, "#3d8bfd", "ink", 2), rect(24, 14, 16, 16, "white", "ink", 2),
                              poly([(24, 28), (40, 28), (60, 58), (60, 134), (4, 134), (4, 58)], "white", "ink", 3),
                              rect(8, 70, 48, 40, "#9ec9ff"), text(32, 90, "MILK", 1, "ink"),
                              circle(32, 122, 5, "#3d8bfd")),
    L + "sugarBox.png": pic(86, 92, rect(0, 14, 86, 78, "#fff4dc", "ink", 3), poly([(0, 14), (20, 0), (86, 0), (86, 14)], "#ffe0b2", "ink", 2),
                            rect(8, 36, 70, 30, "#ff8fb8", "ink", 2), text(43, 51, "SUGAR", 1, "ink"),
                            rect(18, 72, 14, 14, "white", "ink", 1), rect(40, 72, 14, 14, "white", "ink", 1)),
    L + "glass.png": pic(52, 84, poly([(2, 2), (50, 2), (44, 82), (8, 82)], "#ffffff44", "ink", 3),
                         line(10, 8, 14, 74, 3, "#ffffff99")),
    L + "milkIn.png": pic(40, 66, poly([(0, 0), (40, 0), (36, 66), (4, 66)], "white"), rect(0, 0, 40, 5, "#f5f5f5")),
    L + "milkStream.png": pic(14, 90, rrect(2, 0, 10, 90, 5, "white", "#e0e0e0", 1)),
    L + "sugarCube.png": pic(20, 20, rect(0, 0, 20, 20, "white", "ink", 2), line(4, 6, 16, 6, 1, "#e0e0e0")),
    # The piano and its six keys (five play a note; each key shows its note's colour).
    L + "piano.png": pic(440, 230, rrect(0, 0, 440, 190, 20, "#3e2723", "ink", 4), rrect(14, 12, 412, 40, 10, "#5d4037"),
                         rect(130, 56, 180, 60, "white", "ink", 2),
                         *[line(140, 70 + 9 * k, 300, 70 + 9 * k, 1, "ink") for k in range(5)],
                         *_note(165, 96, "ink", 0.8), *_note(205, 86, "ink", 0.8), *_note(245, 100, "ink", 0.8),
                         *_note(280, 80, "ink", 0.8),
                         rect(20, 190, 20, 40, "#3e2723", "ink", 2), rect(400, 190, 20, 40, "#3e2723", "ink", 2)),
    **{L + "key" + str(k) + ".png": pic(60, 130, rrect(0, 0, 60, 130, 8, "white", "ink", 3),
                                       rect(44, 0, 16, 70, "ink"), circle(28, 108, 12, NOTE_COLOURS[k - 1], "ink", 2),
                                       *_note(24, 110, "white", 0.5)) for k in range(1, 7)},
    L + "notes.png": pic(90, 60, *_note(16, 46, "#ffd23f"), *_note(56, 30, "#ff8fb8")),
    # The remote, its four batteries, the little table they come on and the remote's signal.
    L + "remoteTable.png": pic(380, 110, rrect(0, 0, 380, 26, 8, "wood", "ink", 3), rect(30, 24, 14, 86, "#a0522d", "ink", 2),
                               rect(336, 24, 14, 86, "#a0522d", "ink", 2)),
    L + "remoteBack.png": _remote(True),
    L + "remoteFront.png": _remote(False),
    L + "battery.png": _battery(),
    # The remote's signal: three growing waves from its tip (bottom left) towards the
    # television (top right).
    L + "signal.png": pic(110, 110, *[op for k in range(3) for op in _wave(8, 102, 30 + 28 * k)]),
    # The television's frame and its switched-off screen are in tv.png; the sleeping room.
    **{"medal/" + str(n) + ".png": _medal(*MEDALS[n - 1]) for n in range(1, 7)},
    **{"end/dress/" + str(n) + ".png": _dress(*DRESSES[n - 1]) for n in range(1, 7)},
    # The dress boards' choices: the dresses at the size the board shows them, so the level
    # does not hold six dresses at full size to show them small.
    **{L + "dressIcon" + str(n) + ".png": _dress_icon(_dress(*DRESSES[n - 1]), 0.26) for n in range(1, 7)},
    **{"end/rightSleve/" + str(n) + ".png": _sleeve(*DRESSES[n - 1], True) for n in range(1, 7)},
    **{"end/leftSleve/" + str(n) + ".png": _sleeve(*DRESSES[n - 1], False) for n in range(1, 7)},
    **{"screen/" + str(i) + ".png": _screen(i) for i in range(19)},
}
