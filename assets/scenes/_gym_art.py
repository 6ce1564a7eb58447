"""Drawing helpers of the gym and gym-cleaning levels: the gym room, the seated women, labels."""
import math

from assetgen.art import circle, ellipse, gradient, line, pic, poly, rect, rrect, text

WALL_TOP, WALL_BOTTOM = "#dbeefa", "#f3f8fc"
FLOOR = "#d9b38c"


def room(floor_y=430, extra=()):
    """The gym: a light wall with two big windows, a mirror, the "GYM" sign and a wooden floor
    from picture y `floor_y` down. `extra` operations are drawn over it."""
    ops = [gradient(0, 0, 960, floor_y, WALL_TOP, WALL_BOTTOM),
           rect(0, floor_y, 960, 640 - floor_y, FLOOR), rect(0, floor_y - 6, 960, 10, "#a8774b"),
           line(0, floor_y + 70, 960, floor_y + 70, 2, "#c8925f"), line(0, floor_y + 150, 960, floor_y + 150, 2, "#c8925f")]
    for x in range(60, 960, 120):
        ops.append(line(x, floor_y + 4, x - 30, 640, 2, "#c8925f"))
    return ops + list(extra)


def window(x, y, w, h):
    return [rect(x, y, w, h, "white", "ink", 4), gradient(x + 8, y + 8, w - 16, h - 16, "#8fd3ff", "#e4f6ff"),
            line(x + w / 2, y + 8, x + w / 2, y + h - 8, 4, "white"), ellipse(x + w * 0.3, y + h * 0.3, w * 0.14, h * 0.07, "white")]


def sign(cx, cy, label, c="#ff5fa2"):
    w = 26 * len(label) + 40
    return [rrect(cx - w / 2, cy - 30, w, 60, 18, c, "ink", 4), text(cx, cy, label, 6, "white", "ink")]


def dumbbell(cx, cy, length, c="#4a4f57"):
    """A small dumbbell lying flat (for racks and icons)."""
    return [line(cx - length / 2, cy, cx + length / 2, cy, 6, "#9aa0a6"),
            rrect(cx - length / 2 - 6, cy - 14, 14, 28, 4, c, "ink", 2), rrect(cx + length / 2 - 8, cy - 14, 14, 28, 4, c, "ink", 2)]


def star(cx, cy, r, c, outline="ink"):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return poly(pts, c, outline, 2)


def arc(cx, cy, rx, ry, a0, a1, width, c, steps=20):
    ops, prev = [], None
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        p = (round(cx + rx * math.cos(a), 2), round(cy + ry * math.sin(a), 2))
        if prev is not None:
            ops.append(line(prev[0], prev[1], p[0], p[1], width, c))
        prev = p
    return ops


# --- the seated women of the gym (girl1Sirtting.csb, girl2Sirtting.csb) -----------------------
SKIN = {"girl1Sirtting": "#f3c7a5", "girl2Sirtting": "#b07a52"}
HAIR = {"girl1Sirtting": "#f2c14e", "girl2Sirtting": "#2b1d14"}
TOP = {"girl1Sirtting": "#2ab7a9", "girl2Sirtting": "#f7941d"}


def seated_pictures(name):
    """The bone parts of one seated woman: head, open mouth, torso, arm and the bent legs."""
    skin, hair, top = SKIN[name], HAIR[name], TOP[name]
    p = name + "/"
    long_hair = name == "girl1Sirtting"
    head = [ellipse(45, 50, 44, 46, hair, "ink", 3)] if long_hair else [circle(45, 22, 18, hair, "ink", 3)]
    head += [ellipse(45, 56, 36, 38, skin, "ink", 3), ellipse(45, 26, 38, 16, hair),
             ellipse(32, 56, 7, 8, "white", "ink", 2), ellipse(58, 56, 7, 8, "white", "ink", 2),
             circle(32, 57, 3.5, "ink"), circle(58, 57, 3.5, "ink"),
             circle(22, 70, 5, "#f7a8b8"), circle(68, 70, 5, "#f7a8b8")]
    return {
        p + "head.png": pic(90, 100, *head),
        p + "mouth.png": pic(24, 12, *arc(12, 1, 9, 7, 20, 160, 3, "#8b1e2d")),
        p + "mouth_open.png": pic(24, 18, ellipse(12, 9, 8, 7, "#8b1e2d", "ink", 2)),
        p + "body.png": pic(80, 110, rect(32, 0, 16, 14, skin), rrect(6, 10, 68, 100, 20, top, "ink", 3),
                            rect(12, 56, 56, 6, "white")),
        p + "arm.png": pic(22, 84, rrect(2, 0, 18, 66, 9, skin, "ink", 2), rect(2, 0, 18, 16, top),
                           circle(11, 72, 10, skin, "ink", 2)),
        # Thighs towards the viewer (short, round knees), shins down to the trainers.
        p + "legs.png": pic(90, 96, rrect(6, 0, 78, 30, 12, "navy", "ink", 3),
                            rrect(8, 20, 30, 62, 12, "navy", "ink", 2), rrect(52, 20, 30, 62, 12, "navy", "ink", 2),
                            rrect(2, 76, 40, 18, 8, "white", "ink", 2), rrect(48, 76, 40, 18, 8, "white", "ink", 2)),
        p + "bottle.png": pic(22, 56, rrect(2, 12, 18, 42, 6, "#7fd3ff", "ink", 2), rect(6, 2, 10, 12, "blue", "ink", 2),
                              rect(4, 28, 14, 10, "white")),
    }


def seated_scene(name):
    """A seated woman, built from bones (the level's background people):

        NAME / legs, centreBone / bodyBone / armLeftBone, armRightBone, faceBone / mouth
    """
    from assetgen.scene import Scene
    p = name + "/"
    s = Scene(name, size=(160, 260), anchor=(0.5, 0))
    s.root.sprite("legs", p + "legs.png", pos=(80, 48), z=-1)
    centre = s.root.bone("centreBone", pos=(80, 90))
    body = centre.bone("bodyBone", p + "body.png", pos=(0, -4), anchor=(0.5, 0))
    body.bone("armLeftBone", p + "arm.png", pos=(4, 96), anchor=(0.5, 0.95), rotation=15, z=-1)
    body.bone("armRightBone", p + "arm.png", pos=(76, 96), anchor=(0.5, 0.95), rotation=-15, z=-1)
    face = body.bone("faceBone", p + "head.png", pos=(40, 104), anchor=(0.5, 0.08), z=1)
    face.sprite("mouth", p + "mouth.png", pos=(45, 36))
    return s
