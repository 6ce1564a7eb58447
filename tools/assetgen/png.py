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


def read_size(data: bytes) -> tuple[int, int]:
    """Width and height from a PNG file's header."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])
