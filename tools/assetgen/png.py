"""PNG encoding with the standard library only (zlib + struct)."""

import struct
import zlib


def _chunk(kind: bytes, data: bytes) -> bytes:
    crc = zlib.crc32(kind + data) & 0xFFFFFFFF
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def encode_rgba(width: int, height: int, pixels: bytes | bytearray, level: int = 6) -> bytes:
    """Encodes 8-bit RGBA rows (top row first, width*4 bytes each) as a PNG file."""
    if len(pixels) != width * height * 4:
        raise ValueError(f"pixel buffer is {len(pixels)} bytes, expected {width * height * 4}")
    stride = width * 4
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter type: none
        raw += pixels[y * stride:(y + 1) * stride]
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), level)) + _chunk(b"IEND", b""))


# The largest side of a drawn picture: what every phone's GLES2 texture takes.
MAX_SIDE = 2048
_COLOUR_TYPES = {0: (1, (1, 2, 4, 8, 16)), 2: (3, (8, 16)), 3: (1, (1, 2, 4, 8)),
                 4: (2, (8, 16)), 6: (4, (8, 16))}


def check(data: bytes) -> tuple[int, int]:
    """Width and height of a whole, readable PNG file; ValueError saying what is wrong.

    Checks the signature, every chunk's length and CRC, the header's values, that the
    picture data inflates to exactly its rows, and the size limit.
    """
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file (no PNG signature)")
    pos, chunks, idat, header = 8, [], bytearray(), b""
    while pos < len(data):
        if pos + 12 > len(data):
            raise ValueError("cut short inside a chunk")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length or pos + 12 + length > len(data):
            raise ValueError(f"cut short inside the {kind.decode('latin-1')} chunk")
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError(f"the {kind.decode('latin-1')} chunk is damaged (bad CRC)")
        chunks.append(kind)
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
        if kind == b"IEND":
            break
    if not chunks or chunks[0] != b"IHDR" or len(header) != 13:
        raise ValueError("no PNG header (IHDR) first")
    if chunks[-1] != b"IEND":
        raise ValueError("cut short (no IEND chunk)")
    width, height, depth, colour, method, filt, interlace = struct.unpack(">IIBBBBB", header)
    if colour not in _COLOUR_TYPES or depth not in _COLOUR_TYPES[colour][1] or method or filt or interlace > 1:
        raise ValueError(f"not a standard PNG (bit depth {depth}, colour type {colour})")
    if colour == 3 and b"PLTE" not in chunks:
        raise ValueError("a palette picture without a palette")
    if width == 0 or height == 0 or width > MAX_SIDE or height > MAX_SIDE:
        raise ValueError(f"{width} x {height} pixels; a picture is 1 to {MAX_SIDE} pixels a side")
    try:
        raw = zlib.decompress(bytes(idat))
    except zlib.error as e:
        raise ValueError(f"its picture data does not inflate ({e})") from None
    bits = _COLOUR_TYPES[colour][0] * depth
    row = lambda w: 1 + (w * bits + 7) // 8 if w else 0
    if interlace:
        passes = ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2))
        expected = sum(row((width - x + dx - 1) // dx) * ((height - y + dy - 1) // dy)
                       for x, y, dx, dy in passes if width > x and height > y)
    else:
        expected = row(width) * height
    if len(raw) != expected:
        raise ValueError(f"its picture data is {len(raw)} bytes, {expected} for {width} x {height} pixels")
    return width, height
