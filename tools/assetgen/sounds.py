"""Sounds from `sounds.txt` manifests: speech through espeak-ng and lame, effects and music
through sox (MP3 output needs libsox-fmt-mp3). Every tool runs from an argument list, never
through a shell, so manifest text cannot become a command.

Manifest lines: NAME KIND ARGS...   (shell-like quoting, '#' starts a comment)

  speech TEXT [voice=V] [speed=WPM] [pitch=P]   a spoken line
  click [FREQ]                                  a short tick (button press)
  chime NOTE...                                 plucked notes one after the other
  tone SECONDS WAVE FREQ                        one steady tone (sine, square, triangle, sawtooth)
  sweep SECONDS FREQ1 FREQ2                     a slide (pops, whooshes)
  noise SECONDS [white|pink|brown]              a hiss with fades (rubbing, spraying, water)
  music SECONDS NOTE...                         the notes looped to fill SECONDS (background music)
  sox SYNTH-ARGS...                             raw sox effects after "sox -n OUT" (anything else)
"""

import os
import shlex
import subprocess
import tempfile

RATE = "22050"
SPEECH_VOICE = "en-us+f3"
SPEECH_SPEED = "155"
MP3_KBPS = "48"
KINDS = ("speech", "click", "chime", "tone", "sweep", "noise", "music", "sox")
MAX_SECONDS = 30.0  # keeps the asset build quick; background music loops anyway


class SoundError(ValueError):
    pass


def parse_manifest(text: str, where: str) -> dict:
    """NAME -> (kind, args) for every line of a sounds manifest."""
    entries = {}
    for number, raw in enumerate(text.splitlines(), 1):
        try:
            parts = shlex.split(raw, comments=True)
        except ValueError as e:
            raise SoundError(f"{where}:{number}: {e}") from None
        if not parts:
            continue
        if len(parts) < 2:
            raise SoundError(f"{where}:{number}: expected NAME KIND ARGS")
        name, kind, args = parts[0], parts[1], tuple(parts[2:])
        if not name.endswith(".mp3") or name.startswith("/") or ".." in name.split("/"):
            raise SoundError(f"{where}:{number}: {name!r} must be a relative .mp3 name")
        if kind not in KINDS:
            raise SoundError(f"{where}:{number}: unknown kind {kind!r} (one of {', '.join(KINDS)})")
        if name in entries:
            raise SoundError(f"{where}:{number}: {name!r} listed twice")
        _check(kind, args, f"{where}:{number}")
        entries[name] = (kind, args)
    return entries


def _seconds(s, where):
    try:
        v = float(s)
    except ValueError:
        raise SoundError(f"{where}: {s!r} is not a number of seconds") from None
    if not 0 < v <= MAX_SECONDS:
        raise SoundError(f"{where}: {v} s is outside 0..{MAX_SECONDS}")
    return v


def _check(kind, args, where):
    if kind == "speech" and not args:
        raise SoundError(f"{where}: speech needs a text")
    if kind in ("tone", "sweep") and len(args) != 3:
        raise SoundError(f"{where}: {kind} takes SECONDS and two values")
    if kind in ("tone", "sweep", "noise", "music"):
        if not args:
            raise SoundError(f"{where}: {kind} needs SECONDS")
        _seconds(args[0], where)
    if kind in ("chime", "music") and len(args) < (1 if kind == "chime" else 2):
        raise SoundError(f"{where}: {kind} needs notes")
    if kind == "sox" and not args:
        raise SoundError(f"{where}: sox needs effect arguments")


def _run(argv, what):
    r = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise SoundError(f"{what}: {argv[0]} failed: {r.stderr.decode(errors='replace').strip()}")


def _sox(out, effects, what):
    _run(["sox", "-R", "-n", "-r", RATE, "-c", "1", "-C", MP3_KBPS, out] + list(effects), what)


def synthesise(kind: str, args: tuple, out: str, what: str) -> None:
    """Writes the MP3 file `out` for one manifest entry."""
    if kind == "speech":
        opts = {"voice": SPEECH_VOICE, "speed": SPEECH_SPEED, "pitch": "60"}
        words = []
        for a in args:
            k, sep, v = a.partition("=")
            if sep and k in opts:
                opts[k] = v
            else:
                words.append(a)
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "line.wav")
            _run(["espeak-ng", "-v", opts["voice"], "-s", opts["speed"], "-p", opts["pitch"], "-w", wav,
                  "--", " ".join(words)], what)
            _run(["lame", "--quiet", "-m", "m", "-b", MP3_KBPS, "--resample", "22.05", wav, out], what)
        return
    if kind == "click":
        freq = args[0] if args else "1400"
        _sox(out, ["synth", "0.06", "sine", freq, "fade", "0", "0.06", "0.04", "vol", "0.8"], what)
    elif kind == "chime":
        effects = []
        for i, note in enumerate(args):
            if i:
                effects.append(":")
            effects += ["synth", "0.16", "pluck", note]
        _sox(out, effects + ["fade", "0", "0", "0.1", "vol", "0.9"], what)
    elif kind == "tone":
        seconds, wave, freq = args
        _sox(out, ["synth", seconds, wave, freq, "fade", "0.01", seconds, "0.05", "vol", "0.5"], what)
    elif kind == "sweep":
        seconds, f1, f2 = args
        _sox(out, ["synth", seconds, "sine", f"{f1}-{f2}", "fade", "0.01", seconds, "0.05", "vol", "0.7"], what)
    elif kind == "noise":
        seconds = args[0]
        colour = args[1] if len(args) > 1 else "pink"
        if colour not in ("white", "pink", "brown"):
            raise SoundError(f"{what}: unknown noise colour {colour!r}")
        _sox(out, ["synth", seconds, colour + "noise", "fade", "0.05", seconds, "0.1", "vol", "0.4"], what)
    elif kind == "music":
        total = _seconds(args[0], what)
        notes = args[1:]
        beat = 0.25
        count = max(1, int(total / beat))
        effects = []
        for i in range(count):
            if i:
                effects.append(":")
            note = notes[i % len(notes)]
            if note == "-":
                effects += ["synth", str(beat), "sine", "0", "vol", "0"]
            else:
                effects += ["synth", str(beat), "pluck", note, "vol", "0.6"]
        _sox(out, effects, what)
    elif kind == "sox":
        _sox(out, list(args), what)
