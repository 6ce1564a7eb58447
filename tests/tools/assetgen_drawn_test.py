"""Hand-drawn PNG pictures in the asset build: the PNG check, and a small asset tree built
through the real assets/CMakeLists.txt rules, where a drawn PNG takes the place of a
generated picture, adds a new one, or is refused with its file named.

Run by ctest: python3 -m unittest assetgen_drawn_test (PYTHONPATH holds tools/ and this folder).
"""

import os
import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib

from assetgen import png
from assetgen.art import pic, rect

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def rgba(width, height, colour=(200, 30, 40, 255)):
    return png.encode_rgba(width, height, bytes(colour) * (width * height))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def made(width, height, depth, colour, raw, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


class PngCheckTest(unittest.TestCase):
    def test_pictures_the_game_reads_pass_with_their_size(self):
        cases = {
            "rgba": (rgba(5, 3), (5, 3)),
            "rgb": (made(2, 2, 8, 2, b"\0" + b"\1" * 6 + b"\0" + b"\2" * 6), (2, 2)),
            "palette": (made(3, 1, 8, 3, b"\0\0\0\0", chunk(b"PLTE", b"\0\0\0")), (3, 1)),
            "grey 1 bit": (made(9, 2, 1, 0, b"\0\0\0" * 2), (9, 2)),
        }
        for label, (data, size) in cases.items():
            with self.subTest(label):
                self.assertEqual(png.check(data), size)

    def test_what_the_game_cannot_use_is_refused_saying_why(self):
        good = rgba(4, 4)
        damaged = bytearray(good)
        damaged[40] ^= 0xFF  # inside the IDAT data
        cases = {
            "not a png": (b"GIF89a" + b"\0" * 30, "no PNG signature"),
            "damaged": (bytes(damaged), "bad CRC"),
            "cut short": (good[:-20], "cut short"),
            "rows missing": (made(4, 4, 8, 6, b"\0" * 17), "17 bytes, 68 for 4 x 4"),
            "too large": (made(png.MAX_SIDE + 1, 1, 8, 0, b"\0" * (png.MAX_SIDE + 2)), "1 to 2048 pixels"),
            "no pixels": (made(0, 4, 8, 6, b""), "0 x 4 pixels"),
            "odd depth": (made(1, 1, 3, 6, b"\0\0\0\0\0"), "bit depth 3"),
            "palette without one": (made(1, 1, 8, 3, b"\0\0"), "without a palette"),
        }
        for label, (data, why) in cases.items():
            with self.subTest(label):
                with self.assertRaises(ValueError) as e:
                    png.check(data)
                self.assertIn(why, str(e.exception))


class DrawnPicturesBuildTest(unittest.TestCase):
    """One asset tree, configured once, built again after each change as an artist works."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="gd-drawn-")
        cls.src = os.path.join(cls.dir, "assets")
        os.makedirs(os.path.join(cls.src, "scenes", "sample"))
        with open(os.path.join(cls.src, "scenes", "pictures.py"), "w") as f:
            f.write("from assetgen.art import *\n"
                    "PICTURES = {\n"
                    "    'sample/brush.png': pic(6, 4, rect(0, 0, 6, 4, 'blue')),\n"
                    "    'kept.png': pic(2, 2, rect(0, 0, 2, 2, 'green')),\n"
                    "}\n")
        with open(os.path.join(cls.dir, "CMakeLists.txt"), "w") as f:
            f.write("cmake_minimum_required(VERSION 3.25)\nproject(drawn NONE)\n"
                    "set(GLOWDAY_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)\n"
                    "set(GLOWDAY_ASSET_SOURCES ${CMAKE_SOURCE_DIR}/assets)\n"
                    f"add_subdirectory({REPO}/assets assets-build)\n")
        cls.build = os.path.join(cls.dir, "build")
        subprocess.run(["cmake", "-S", cls.dir, "-B", cls.build, "-G", "Ninja"], check=True,
                       stdout=subprocess.DEVNULL)
        cls.generated_brush = pic(6, 4, rect(0, 0, 6, 4, "blue")).render()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def put(self, rel, data):
        path = os.path.join(self.src, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def remove(self, rel):
        os.remove(os.path.join(self.src, rel))

    def built(self, rel):
        with open(os.path.join(self.build, "assets", rel), "rb") as f:
            return f.read()

    def run_build(self):
        return subprocess.run(["cmake", "--build", self.build], capture_output=True, text=True)

    def test_an_artists_day(self):
        # The generated pictures first.
        self.assertEqual(self.run_build().returncode, 0)
        self.assertEqual(self.built("scenes/sample/brush.png"), self.generated_brush)
        kept = self.built("scenes/kept.png")

        # A drawn brush of the same size takes the generated one's place; a new one is added.
        drawn = rgba(6, 4)
        self.put("scenes/sample/brush.png", drawn)
        self.put("scenes/sample/new.png", rgba(3, 3, (1, 2, 3, 255)))
        r = self.run_build()
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual(self.built("scenes/sample/brush.png"), drawn)
        self.assertEqual(self.built("scenes/sample/new.png"), rgba(3, 3, (1, 2, 3, 255)))
        self.assertEqual(self.built("scenes/kept.png"), kept)

        # A drawn brush of another size, or a broken file, fails naming the file.
        self.put("scenes/sample/brush.png", rgba(7, 4))
        r = self.run_build()
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("scenes/sample/brush.png: 7 x 4 pixels, but the picture it replaces "
                      "(sample/brush.png of", r.stdout + r.stderr)
        self.assertIn("is 6 x 4", r.stdout + r.stderr)
        self.put("scenes/sample/brush.png", drawn)
        self.put("scenes/sample/new.png", b"not a picture")
        r = self.run_build()
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("scenes/sample/new.png: not a PNG file", r.stdout + r.stderr)
        self.remove("scenes/sample/new.png")

        # Taken away again, the generated brush comes back.
        self.remove("scenes/sample/brush.png")
        r = self.run_build()
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual(self.built("scenes/sample/brush.png"), self.generated_brush)


if __name__ == "__main__":
    unittest.main()
