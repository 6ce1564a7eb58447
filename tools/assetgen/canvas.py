"""An RGBA drawing surface for placeholder art: scanline-filled shapes, no anti-aliasing.

Coordinates are pixels, origin top left, x to the right, y down. Colours are (r, g, b, a)
tuples of 0..255 with straight (not premultiplied) alpha. Opaque spans are written with
slice assignment, so large pictures stay fast in pure Python; translucent spans blend
pixel by pixel (source over).
"""

import math

from . import font
from . import png

Color = tuple[int, int, int, int]


def _blend(dst: bytes, color: Color) -> bytes:
    """`color` drawn over the pixel `dst` (source over, straight alpha)."""
    sa = color[3] / 255.0
    da = dst[3] / 255.0
    oa = sa + da * (1.0 - sa)
    if oa <= 0:
        return bytes(4)
    k = da * (1.0 - sa)
    return bytes((int((color[0] * sa + dst[0] * k) / oa + 0.5), int((color[1] * sa + dst[1] * k) / oa + 0.5),
                  int((color[2] * sa + dst[2] * k) / oa + 0.5), int(oa * 255.0 + 0.5)))


class Canvas:
    def __init__(self, width: int, height: int, background: Color = (0, 0, 0, 0)):
        if width <= 0 or height <= 0:
            raise ValueError(f"bad canvas size {width}x{height}")
        self.width = width
        self.height = height
        self.pixels = bytearray(bytes(background) * (width * height))

    # --- spans ------------------------------------------------------------------------
    def span(self, y: int, x0: int, x1: int, color: Color) -> None:
        """Fills pixels [x0, x1) of row y."""
        if y < 0 or y >= self.height:
            return
        x0 = max(0, x0)
        x1 = min(self.width, x1)
        if x1 <= x0:
            return
        a = color[3]
        if a == 0:
            return
        off = (y * self.width + x0) * 4
        n = x1 - x0
        if a == 255:
            self.pixels[off:off + n * 4] = bytes(color) * n
            return
        p = self.pixels
        first = bytes(p[off:off + 4])
        if p[off:off + n * 4] == first * n:  # a uniform run (often): blend one pixel, copy it
            self.pixels[off:off + n * 4] = _blend(first, color) * n
            return
        sa = a / 255.0
        sr, sg, sb = color[0], color[1], color[2]
        for i in range(off, off + n * 4, 4):
            da = p[i + 3] / 255.0
            oa = sa + da * (1.0 - sa)
            k = da * (1.0 - sa)
            p[i] = int((sr * sa + p[i] * k) / oa + 0.5)
            p[i + 1] = int((sg * sa + p[i + 1] * k) / oa + 0.5)
            p[i + 2] = int((sb * sa + p[i + 2] * k) / oa + 0.5)
            p[i + 3] = int(oa * 255.0 + 0.5)

    # --- shapes -----------------------------------------------------------------------
    def fill(self, color: Color) -> None:
        for y in range(self.height):
            self.span(y, 0, self.width, color)

    def rect(self, x: float, y: float, w: float, h: float, color: Color) -> None:
        x0, x1 = round(x), round(x + w)
        for row in range(max(0, round(y)), min(self.height, round(y + h))):
            self.span(row, x0, x1, color)

    def gradient(self, x: float, y: float, w: float, h: float, top: Color, bottom: Color) -> None:
        """A vertical gradient from `top` to `bottom`."""
        y0, y1 = round(y), round(y + h)
        x0, x1 = round(x), round(x + w)
        rows = max(1, y1 - y0 - 1)
        for row in range(max(0, y0), min(self.height, y1)):
            t = (row - y0) / rows
            c = tuple(int(top[i] + (bottom[i] - top[i]) * t + 0.5) for i in range(4))
            self.span(row, x0, x1, c)

    def rrect(self, x: float, y: float, w: float, h: float, r: float, color: Color) -> None:
        """A rectangle with corners rounded by radius r."""
        r = max(0.0, min(r, w / 2, h / 2))
        for row in range(max(0, math.floor(y)), min(self.height, math.ceil(y + h))):
            yc = row + 0.5
            if yc < y or yc > y + h:
                continue
            inset = 0.0
            if r > 0:
                if yc < y + r:
                    d = y + r - yc
                    inset = r - math.sqrt(max(0.0, r * r - d * d))
                elif yc > y + h - r:
                    d = yc - (y + h - r)
                    inset = r - math.sqrt(max(0.0, r * r - d * d))
            self.span(row, round(x + inset), round(x + w - inset), color)

    def ellipse(self, cx: float, cy: float, rx: float, ry: float, color: Color) -> None:
        if rx <= 0 or ry <= 0:
            return
        for row in range(max(0, math.floor(cy - ry)), min(self.height, math.ceil(cy + ry))):
            dy = (row + 0.5 - cy) / ry
            if abs(dy) >= 1.0:
                continue
            half = rx * math.sqrt(1.0 - dy * dy)
            self.span(row, round(cx - half), round(cx + half), color)

    def polygon(self, points: list[tuple[float, float]], color: Color) -> None:
        """A filled polygon (even-odd rule)."""
        if len(points) < 3:
            return
        ys = [p[1] for p in points]
        edges = list(zip(points, points[1:] + points[:1]))
        for row in range(max(0, math.floor(min(ys))), min(self.height, math.ceil(max(ys)))):
            yc = row + 0.5
            xs = []
            for (x1, y1), (x2, y2) in edges:
                if (y1 <= yc < y2) or (y2 <= yc < y1):
                    xs.append(x1 + (yc - y1) * (x2 - x1) / (y2 - y1))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                self.span(row, round(xs[i]), round(xs[i + 1]), color)

    def line(self, x1: float, y1: float, x2: float, y2: float, width: float, color: Color) -> None:
        """A thick line with round caps."""
        dx, dy = x2 - x1, y2 - y1
        length = math.hypot(dx, dy)
        hw = width / 2.0
        if length > 0:
            nx, ny = -dy / length * hw, dx / length * hw
            self.polygon([(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)], color)
        if color[3] == 255:  # caps would double-blend a translucent line
            self.ellipse(x1, y1, hw, hw, color)
            self.ellipse(x2, y2, hw, hw, color)

    def text(self, x: float, y: float, text: str, scale: int, color: Color) -> None:
        """Draws `text` with its top-left corner at (x, y), glyphs `scale` pixels per dot."""
        cx = round(x)
        top = round(y)
        for ch in text:
            rows = font.glyph(ch)
            for gy, bits in enumerate(rows):
                run_start = None
                for gx in range(font.GLYPH_W + 1):
                    on = gx < font.GLYPH_W and bits[gx] == "#"
                    if on and run_start is None:
                        run_start = gx
                    elif not on and run_start is not None:
                        for sy in range(scale):
                            self.span(top + gy * scale + sy, cx + run_start * scale, cx + gx * scale, color)
                        run_start = None
            cx += font.ADVANCE * scale

    def label(self, cx: float, cy: float, text: str, scale: int, color: Color,
              outline: Color | None = None) -> None:
        """Draws `text` centred on (cx, cy), optionally with a one-dot outline for contrast."""
        x = cx - font.text_width(text, scale) / 2
        y = cy - font.text_height(scale) / 2
        if outline is not None:
            for ox, oy in ((-1, 0), (1, 0), (0, -1), (0, 1), (-1, -1), (1, 1), (-1, 1), (1, -1)):
                self.text(x + ox * scale, y + oy * scale, text, scale, outline)
        self.text(x, y, text, scale, color)

    def to_png(self) -> bytes:
        return png.encode_rgba(self.width, self.height, self.pixels)
