"""The layer check (scripts/check-layers) and the build's include roots.

The source check runs on small fixture trees; the build checks use the configured build under
test (GLOWDAY_BINARY_DIR): its tree keeps the layers, and a wrong-way include in a library
does not compile with the flags the build gives that library.
"""

import importlib.machinery
import importlib.util
import json
import os
import shlex
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("GLOWDAY_SOURCE_DIR",
                        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
BUILD = os.environ.get("GLOWDAY_BINARY_DIR", os.path.join(SOURCE, "build", "default"))
SCRIPT = os.path.join(SOURCE, "scripts", "check-layers")

_loader = importlib.machinery.SourceFileLoader("check_layers", SCRIPT)
_spec = importlib.util.spec_from_loader("check_layers", _loader)
check_layers = importlib.util.module_from_spec(_spec)
_loader.exec_module(check_layers)


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def run(*args):
    return subprocess.run(["/usr/bin/python3", SCRIPT, *args], capture_output=True, text=True)


class SourceCheck(unittest.TestCase):
    def fixture(self, files):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        for path, text in files.items():
            write(tmp.name, path, text)
        return tmp.name

    def test_includes_that_keep_the_layers_pass(self):
        root = self.fixture({
            "engine/base/log.h": "#pragma once\n",
            "engine/render/image.h": '#pragma once\n#include "engine/base/log.h"\n',
            "engine/render/image.cpp": '#include "image.h"\n#include <vector>\n#include "gl_stub.h"\n',
            "scenes/levels/LevelBase.cpp": '#include "engine/render/image.h"\n#include "scenes/front/LevelUp.h"\n',
            "scenes/front/LevelUp.h": '#pragma once\n#include "promo/messages/AdMessages.h"\n',
            "promo/messages/AdMessages.h": '#pragma once\n#include "app/common/SettingsKeys.h"\n',
            "app/common/SettingsKeys.h": "#pragma once\n",
        })
        result = run("--root", root)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_every_wrong_way_include_is_listed_with_its_line(self):
        cases = [
            # (file, text, what the report must say)
            ("engine/render/image.cpp", '#include <cstdio>\n#include "scenes/levels/LevelBase.h"\n',
             "engine/render/image.cpp:2: includes scenes/levels/LevelBase.h (game_levels)"),
            ("engine/render/texture.cpp", '#include "engine/scene/node.h"\n',
             "engine/render/texture.cpp:1: includes engine/scene/node.h (engine_core)"),
            ("scenes/front/Map.cpp", '#include "scenes/levels/LevelBase.h"\n',
             "scenes/front/Map.cpp:1: includes scenes/levels/LevelBase.h (game_levels)"),
            ("scenes/base/loadAd.cpp", '#include "promo/exitMenu.h"\n',
             "scenes/base/loadAd.cpp:1: includes promo/exitMenu.h (game_promo)"),
            ("app/common/Keys.h", '#include "app/AppDelegate.h"\n',
             "app/common/Keys.h:1: includes app/AppDelegate.h (game_app)"),
            ("engine/base/ref.h", '#include "../scene/node.h"\n',
             'engine/base/ref.h:1: includes "../scene/node.h": spell it from the top'),
            ("engine/newmodule/thing.cpp", "\n", "engine/newmodule/thing.cpp: its folder has no place"),
        ]
        files = {
            "engine/scene/node.h": "#pragma once\n",
            "scenes/levels/LevelBase.h": "#pragma once\n",
            "promo/exitMenu.h": "#pragma once\n",
            "app/AppDelegate.h": "#pragma once\n",
        }
        files.update({path: text for path, text, _ in cases})
        result = run("--root", self.fixture(files))
        self.assertEqual(result.returncode, 1)
        for _, _, said in cases:
            self.assertIn(said, result.stdout)
        self.assertIn(f"{len(cases)} include(s) cross a layer", result.stderr)

    def test_a_cycle_or_an_unknown_library_in_the_table_is_refused(self):
        with self.assertRaisesRegex(ValueError, "cycle: a -> b -> a"):
            check_layers.closure({"a": (["x"], ["b"]), "b": (["y"], ["a"])})
        with self.assertRaisesRegex(ValueError, "unknown library: c"):
            check_layers.closure({"a": (["x"], ["c"])})
        below = check_layers.closure(check_layers.LAYERS)
        self.assertNotIn("engine_core", below["engine_render"])
        self.assertNotIn("game_levels", below["game_front"])
        self.assertNotIn("game_promo", below["game_scene_base"])


class BuildCheck(unittest.TestCase):
    def setUp(self):
        path = os.path.join(BUILD, "compile_commands.json")
        if not os.path.exists(path):
            self.skipTest(f"no configured build at {BUILD}")
        with open(path, encoding="utf-8") as f:
            self.commands = json.load(f)

    def test_the_tree_and_the_build_keep_the_layers(self):
        result = run("--root", SOURCE, "--build", BUILD)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_build_that_shows_a_library_too_much_is_reported(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = os.path.join(tmp, "include", "loose")
            os.makedirs(os.path.join(root, "scenes"))
            os.symlink(os.path.join(SOURCE, "scenes", "levels"), os.path.join(root, "scenes", "levels"))
            with open(os.path.join(tmp, "compile_commands.json"), "w", encoding="utf-8") as f:
                json.dump([
                    {"directory": tmp, "file": os.path.join(SOURCE, "engine/render/image.cpp"),
                     "command": f"c++ -I{root} -c image.cpp"},
                    {"directory": tmp, "file": os.path.join(SOURCE, "engine/base/log.cpp"),
                     "command": f"c++ -I{SOURCE} -c log.cpp"},
                ], f)
            result = run("--root", SOURCE, "--build", tmp)
        self.assertEqual(result.returncode, 1)
        self.assertIn("engine/render/image.cpp: the build lets engine_render include scenes/levels",
                      result.stdout)
        self.assertIn("engine/base/log.cpp: the build puts the whole repository on its include path",
                      result.stdout)

    def compile_as(self, source_of_library, text):
        """Compiles `text` with the flags the build gives `source_of_library`."""
        entry = next(e for e in self.commands
                     if os.path.realpath(e["file"]) == os.path.realpath(os.path.join(SOURCE, source_of_library)))
        args = entry.get("arguments") or shlex.split(entry["command"])
        flags = [a for a in args if a.startswith(("-I", "-D", "-std", "-isystem"))]
        with tempfile.TemporaryDirectory() as tmp:
            probe = os.path.join(tmp, "probe.cpp")
            with open(probe, "w", encoding="utf-8") as f:
                f.write(text)
            return subprocess.run([args[0], *flags, "-fsyntax-only", probe], capture_output=True,
                                  text=True, cwd=entry["directory"])

    def test_a_wrong_way_include_does_not_compile(self):
        cases = [
            ("engine/render/image.cpp", "engine/base/log.h", "scenes/levels/LevelBase.h"),
            ("engine/render/image.cpp", "engine/system/file_utils.h", "engine/scene/node.h"),
            ("engine/audio/audio_engine.cpp", "engine/system/mixer_library.h", "engine/platform/director.h"),
            ("scenes/front/Splash.cpp", "promo/exitMenu.h", "scenes/levels/LevelBase.h"),
            ("scenes/base/loadAd.cpp", "promo/messages/AdMessages.h", "promo/exitMenu.h"),
            ("promo/messages/AdMessages.cpp", "app/common/SettingsKeys.h", "scenes/base/loadAd.h"),
        ]
        for source, below, above in cases:
            with self.subTest(source=source, include=above):
                ok = self.compile_as(source, f'#include "{below}"\n')
                self.assertEqual(ok.returncode, 0, ok.stderr)
                bad = self.compile_as(source, f'#include "{above}"\n')
                self.assertNotEqual(bad.returncode, 0)
                self.assertIn(f"{above}: No such file", bad.stderr)


if __name__ == "__main__":
    unittest.main()
