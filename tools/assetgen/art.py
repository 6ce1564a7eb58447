"""Declarative placeholder pictures, the vocabulary of every `pictures.py` manifest.

A picture is a size plus a list of drawing operations; operations are plain tuples, so a
picture's repr() is a stable key for incremental rebuilds. Coordinates are pixels of the
picture, origin top left. Colours are "#rgb", "#rrggbb", "#rrggbbaa" or a name of PALETTE.
"""

from dataclasses import dataclass, field

from .canvas import Canvas

PALETTE = {
    "clear": "#00000000", "black": "#000000", "white": "#ffffff", "ink": "#2b2233",
    "red": "#e8434f", "pink": "#f59ac0", "orange": "#f7941d", "yellow": "#ffd23f",
    "green": "#5cb85c", "teal": "#2ab7a9", "blue": "#3d8bfd", "navy": "#23395d",
    "purple": "#9b5de5", "brown": "#8d5a3b", "grey": "#9aa0a6", "lightgrey": "#dfe3e8",
    "skin": "#f3c7a5", "hair": "#6b3e26", "cream": "#fff4dc", "wood": "#c58b52",
    "sky": "#bfe6ff", "wall": "#f6e7d8", "floor": "#d9b38c",
}


def color(c) -> tuple[int, int, int, int]:
    if isinstance(c, tuple):
        return c if len(c) == 4 else (*c, 255)
    s = PALETTE.get(c, c)
    if not isinstance(s, str) or not s.startswith("#"):
        raise ValueError(f"unknown colour {c!r}")
    h = s[1:]
    if len(h) == 3:
        h = "".join(ch * 2 for ch in h)
    if len(h) == 6:
        h += "ff"
    if len(h) != 8:
        raise ValueError(f"bad colour {c!r}")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4, 6))


@dataclass(frozen=True)
class Picture:
    width: int
    height: int
    ops: tuple = field(default_factory=tuple)

    def render(self) -> bytes:
        canvas = Canvas(self.width, self.height)
        for op in self.ops:
            _draw(canvas, op)
        return canvas.to_png()


def pic(width: int, height: int, *ops) -> Picture:
    """A picture of width x height pixels, transparent, with `ops` drawn in order."""
    flat = []
    for op in ops:
        if isinstance(op, list):  # helpers may return several operations
            flat.extend(op)
        else:
            flat.append(op)
    return Picture(int(width), int(height), tuple(flat))


# --- operations --------------------------------------------------------------------------
def fill(c):
    return ("fill", c)


def rect(x, y, w, h, c, outline=None, ow=2):
    return ("rect", x, y, w, h, c, outline, ow)


def rrect(x, y, w, h, r, c, outline=None, ow=2):
    return ("rrect", x, y, w, h, r, c, outline, ow)


def ellipse(cx, cy, rx, ry, c, outline=None, ow=2):
    return ("ellipse", cx, cy, rx, ry, c, outline, ow)


def circle(cx, cy, r, c, outline=None, ow=2):
    return ("ellipse", cx, cy, r, r, c, outline, ow)


def poly(points, c, outline=None, ow=2):
    return ("poly", tuple(tuple(p) for p in points), c, outline, ow)


def line(x1, y1, x2, y2, width, c):
    return ("line", x1, y1, x2, y2, width, c)


def gradient(x, y, w, h, top, bottom):
    return ("gradient", x, y, w, h, top, bottom)


def text(cx, cy, s, scale, c="ink", outline=None):
    """Text centred on (cx, cy) in the built-in 5x7 font, `scale` pixels per dot."""
    return ("text", cx, cy, s, scale, c, outline)


def _draw(cv: Canvas, op) -> None:
    kind = op[0]
    if kind == "fill":
        cv.fill(color(op[1]))
    elif kind == "rect":
        _, x, y, w, h, c, o, ow = op
        if o is not None:
            cv.rect(x, y, w, h, color(o))
            x, y, w, h = x + ow, y + ow, w - 2 * ow, h - 2 * ow
        cv.rect(x, y, w, h, color(c))
    elif kind == "rrect":
        _, x, y, w, h, r, c, o, ow = op
        if o is not None:
            cv.rrect(x, y, w, h, r, color(o))
            x, y, w, h, r = x + ow, y + ow, w - 2 * ow, h - 2 * ow, max(0, r - ow)
        cv.rrect(x, y, w, h, r, color(c))
    elif kind == "ellipse":
        _, cx, cy, rx, ry, c, o, ow = op
        if o is not None:
            cv.ellipse(cx, cy, rx, ry, color(o))
            rx, ry = rx - ow, ry - ow
        cv.ellipse(cx, cy, rx, ry, color(c))
    elif kind == "poly":
        _, pts, c, o, ow = op
        cv.polygon(list(pts), color(c))
        if o is not None:
            oc = color(o)
            for a, b in zip(pts, pts[1:] + pts[:1]):
                cv.line(a[0], a[1], b[0], b[1], ow, oc)
    elif kind == "line":
        _, x1, y1, x2, y2, w, c = op
        cv.line(x1, y1, x2, y2, w, color(c))
    elif kind == "gradient":
        _, x, y, w, h, top, bottom = op
        cv.gradient(x, y, w, h, color(top), color(bottom))
    elif kind == "text":
        _, cx, cy, s, scale, c, o = op
        cv.label(cx, cy, s, scale, color(c), color(o) if o is not None else None)
    else:
        raise ValueError(f"unknown drawing operation {kind!r}")


# --- ready-made kinds --------------------------------------------------------------------
def button(w, h, c, label, text_color="white", scale=None):
    """A rounded button with a dark rim and a centred label."""
    if scale is None:
        scale = max(1, min(h // 14, (w - 8) // max(1, len(label) * 6)))
    return pic(w, h, rrect(0, 0, w, h, h / 3, "ink"), rrect(3, 3, w - 6, h - 6, h / 3 - 3, c),
               rrect(6, 5, w - 12, h / 3, h / 6, "#ffffff55"), text(w / 2, h / 2, label, scale, text_color, "ink"))


def tag(w, h, c, label, scale=2):
    """A plain labelled card: a stand-in for an object that only needs to be recognisable."""
    return pic(w, h, rrect(0, 0, w, h, min(w, h) / 5, c, "ink", 3), text(w / 2, h / 2, label, scale, "white", "ink"))
