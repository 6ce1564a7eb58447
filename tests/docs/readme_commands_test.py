"""Every shell command of the README and docs/ works as written on a fresh checkout.

The commands are the lines of the ```sh blocks (a trailing backslash joins lines). Each block
runs in one shell, in a fresh folder that sees the checkout's scripts/ (so files the commands
write land there, not in the checkout), with four changes that keep the run inside this
build: ./scripts/run.sh (set-up, build, then the program) becomes this build's glowday,
build/default becomes this build's folder, /tmp/ becomes a fresh folder, and so does the
game's default data folder (XDG_DATA_HOME). Commands that need a window run without a
display, where the README says they stop with status 2. The commands that build and test
everything are what CI runs itself (.ci/run), so they are only checked to be the ones CI
runs.

Run by ctest with the source and build folders: python3 -m unittest readme_commands_test
(GLOWDAY_SOURCE_DIR, GLOWDAY_BINARY_DIR in the environment).
"""

import glob
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("GLOWDAY_SOURCE_DIR", os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
BUILD = os.environ.get("GLOWDAY_BINARY_DIR", os.path.join(SOURCE, "build", "default"))

# What CI runs itself: the whole build and every test (.ci/run calls scripts/test.sh, which
# does what the hand-built line does).
RUN_BY_CI = {
    "./scripts/test.sh",
    "cmake --preset default && cmake --build --preset default && ctest --preset default",
}


def sh_blocks(path):
    """The commands of each ```sh block of a Markdown file, continuation lines joined."""
    blocks, block, joined = [], None, ""
    with open(path, encoding="utf-8") as f:
        for line in f:
            text = line.rstrip("\n")
            if block is None:
                if re.match(r"^```(sh|bash|shell)\s*$", text):
                    block = []
                continue
            if text.startswith("```"):
                blocks.append(block)
                block = None
                continue
            if text.endswith("\\"):
                joined += text[:-1] + " "
                continue
            # A trailing comment (after blanks) is the README's note, not part of the command.
            command = re.sub(r"\s+#[^'\"]*$", "", joined + text).strip()
            joined = ""
            if command and not command.startswith("#"):
                block.append(command)
    return blocks


def all_blocks():
    files = [os.path.join(SOURCE, "README.md")] + sorted(glob.glob(os.path.join(SOURCE, "docs", "*.md")))
    return [(os.path.relpath(f, SOURCE), b) for f in files for b in sh_blocks(f)]


def needs_window(command):
    return command.startswith("./scripts/run.sh") and not re.search(r"--headless|--monkey|--help", command)


class ReadmeCommandsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="gd-readme-")
        self.tmp = os.path.join(self.dir, "tmp")
        self.work = os.path.join(self.dir, "work")
        os.makedirs(self.tmp)
        os.makedirs(self.work)
        os.symlink(os.path.join(SOURCE, "scripts"), os.path.join(self.work, "scripts"))
        # Scripts that find the program at build/default (from the checkout's top) find this build.
        os.makedirs(os.path.join(self.work, "build"))
        os.symlink(BUILD, os.path.join(self.work, "build", "default"))

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def shell(self, commands):
        """Runs the commands in one shell in the work folder; (status, stdout, stderr)."""
        text = "set -e\n" + "\n".join(commands) + "\n"
        text = text.replace("./scripts/run.sh", "@GLOWDAY@").replace("/tmp/", self.tmp + "/")
        text = re.sub(r"(\./)?build/default", BUILD, text)
        text = text.replace("@GLOWDAY@", os.path.join(BUILD, "host", "glowday"))
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env["TMPDIR"] = self.tmp
        # The game's default folder (settings, downloads) is this test's own, as on a fresh
        # machine: not one that other runs on this machine write to at the same time.
        env["XDG_DATA_HOME"] = os.path.join(self.dir, "data")
        r = subprocess.run(["sh", "-c", text], cwd=self.work, env=env, capture_output=True, text=True,
                           timeout=1200)
        return r.returncode, r.stdout, r.stderr

    def test_there_are_commands_and_ci_runs_those_it_leaves_out(self):
        commands = [c for _, b in all_blocks() for c in b]
        self.assertGreaterEqual(len(commands), 6)
        with open(os.path.join(SOURCE, ".ci", "run")) as f:
            ci = f.read()
        self.assertIn("./scripts/test.sh", ci)
        with open(os.path.join(SOURCE, "scripts", "test.sh")) as f:
            test_sh = f.read()
        for step in ("cmake --preset", "cmake --build --preset", "ctest --preset"):
            self.assertIn(step, test_sh)

    def test_every_command_works_as_written(self):
        ran = 0
        for where, block in all_blocks():
            window = [c for c in block if needs_window(c)]
            rest = [c for c in block if c not in RUN_BY_CI and not needs_window(c)]
            for command in window:
                # Run as written (the real script): without a display it says so and stops.
                with self.subTest(where=where, command=command):
                    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
                    r = subprocess.run(["sh", "-c", command], cwd=SOURCE, env=env, capture_output=True, text=True,
                                       timeout=60)
                    self.assertEqual(r.returncode, 2, r.stderr)
                    self.assertIn("no display", r.stderr)
                    ran += 1
            if rest:
                with self.subTest(where=where, commands=rest):
                    status, out, err = self.shell(rest)
                    self.assertEqual(status, 0, f"{where}: {rest}\n{out}\n{err[-3000:]}")
                    ran += len(rest)
        self.assertGreaterEqual(ran, 6)
        # What the headless commands of the README say they leave behind.
        work = self.work
        self.assertTrue(os.path.isfile(os.path.join(work, "run.jsonl")))
        self.assertTrue(os.path.isfile(os.path.join(work, "monkey.script")))
        self.assertTrue(glob.glob(os.path.join(work, "shots", "*.png")))
        self.assertTrue(os.path.isfile(os.path.join(self.tmp, "day", "sheet.png")))

    def test_the_games_debug_lines_reach_the_console_only_with_verbose(self):
        # The README's first headless command, quietly and then with --verbose.
        line = "[game] load next scene crash"
        base = "./scripts/run.sh --headless --until 20 --trace run.jsonl"
        status, _, err = self.shell([base])
        self.assertEqual(status, 0, err)
        self.assertNotIn(line, err)
        with open(os.path.join(self.work, "run.jsonl")) as f:
            logs = [json.loads(l).get("msg") for l in f if '"log"' in l]
        self.assertIn(line, logs)
        status, _, err = self.shell([base + " --verbose"])
        self.assertEqual(status, 0, err)
        self.assertIn(line, err)


if __name__ == "__main__":
    unittest.main()
