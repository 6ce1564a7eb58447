"""The build steps that assets/CMakeLists.txt runs, one process per source.

Every step writes its outputs atomically and only when their key changed: the key of an
output is a hash of its entry in the source and of the generator modules that make it, kept
in a record beside the step's stamp. Unchanged outputs are only touched, so the build tool
sees them up to date, and outputs whose entry was removed from a manifest are deleted.
"""

import hashlib
import json
import os
import sys
import time
import types

from . import art, canvas, font, particles, png, scene, sounds

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))


class BuildError(Exception):
    pass


def _module_hash(*modules) -> str:
    h = hashlib.sha256()
    for m in modules:
        with open(m.__file__, "rb") as f:
            h.update(f.read())
    return h.hexdigest()[:16]


def _key(entry, *modules) -> str:
    return hashlib.sha256((repr(entry) + _module_hash(*modules)).encode()).hexdigest()[:24]


def _write(path: str, data: bytes) -> None:
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = f"{path}.tmp{os.getpid()}"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def _check_name(name: str, where: str) -> None:
    if not name or name.startswith("/") or "\\" in name or ".." in name.split("/"):
        raise BuildError(f"{where}: {name!r} must be a relative name inside the folder")


def _load_module(path: str):
    """Imports a python source with its folder and the assets root on the import path."""
    folder = os.path.dirname(os.path.abspath(path))
    for p in (TOOLS_DIR + "/..", folder):
        if p not in sys.path:
            sys.path.insert(0, p)
    name = "asset_" + hashlib.md5(path.encode()).hexdigest()[:8]
    module = types.ModuleType(name)
    module.__file__ = path
    sys.modules[name] = module  # dataclasses and the like look their module up here
    with open(path, encoding="utf-8") as f:
        code = compile(f.read(), path, "exec")
    exec(code, module.__dict__)
    return module


def _in_stdlib(path: str) -> bool:
    """Whether a Python file belongs to the interpreter's own library (not an asset source)."""
    return "/usr/lib/python3" in path


def _python_deps(source: str) -> list[str]:
    """Python files that the source pulled in: itself, helpers beside it, the generator."""
    deps = {os.path.abspath(source)}
    for m in list(sys.modules.values()):
        f = getattr(m, "__file__", None)
        if f and f.endswith(".py") and not _in_stdlib(f):
            deps.add(os.path.abspath(f))
    return sorted(deps)


def _write_depfile(depfile: str, target: str, deps: list[str]) -> None:
    esc = lambda p: p.replace(" ", "\\ ")
    _write(depfile, (esc(target) + ": " + " \\\n  ".join(esc(d) for d in deps) + "\n").encode())


class Record:
    """The keys of the outputs that one step wrote last time."""

    def __init__(self, stamp: str, out_dir: str):
        self.path = stamp + ".record.json"
        self.out_dir = out_dir
        try:
            with open(self.path) as f:
                self.old = json.load(f)
        except (OSError, ValueError):
            self.old = {}
        self.new = {}
        self.built = 0

    def needs(self, name: str, key: str) -> bool:
        """False (and the output touched) when `name` exists with this key already."""
        self.new[name] = key
        path = os.path.join(self.out_dir, name)
        if self.old.get(name) == key and os.path.exists(path):
            os.utime(path)
            return False
        self.built += 1
        return True

    def finish(self, stamp: str) -> None:
        for name in set(self.old) - set(self.new):
            try:
                os.remove(os.path.join(self.out_dir, name))
            except OSError:
                pass
        _write(self.path, json.dumps(self.new, indent=0, sort_keys=True).encode())
        _write(stamp, f"{len(self.new)} outputs, {self.built} built\n".encode())


def check_drawn(source: str) -> tuple[int, int]:
    """The size of a hand-drawn PNG source; BuildError naming the file when the game cannot use it."""
    try:
        with open(source, "rb") as f:
            return png.check(f.read())
    except ValueError as e:
        raise BuildError(f"{source}: {e}") from None


def build_drawn(source: str, out: str) -> None:
    """A hand-drawn PNG: checked, then copied into the run-time tree unchanged."""
    check_drawn(source)
    with open(source, "rb") as f:
        _write(out, f.read())


def build_pictures(manifest: str, out_dir: str, stamp: str, depfile: str, *drawn: str) -> None:
    """The pictures of the manifest's PICTURES, less those of `drawn`: names (relative to the
    manifest's folder) of hand-drawn PNG sources, which their own step copies. A drawn PNG
    that takes a generated picture's place must have that picture's size."""
    module = _load_module(manifest)
    pictures = getattr(module, "PICTURES", None)
    if not isinstance(pictures, dict):
        raise BuildError(f"{manifest}: defines no PICTURES dictionary")
    record = Record(stamp, out_dir)
    folder = os.path.dirname(manifest)
    for name, picture in pictures.items():
        _check_name(name, manifest)
        if not name.endswith(".png") or not isinstance(picture, art.Picture):
            raise BuildError(f"{manifest}: {name!r} must be a .png name mapped to pic(...)")
        if name in drawn:
            source = os.path.join(folder, name)
            width, height = check_drawn(source)
            if (width, height) != (picture.width, picture.height):
                raise BuildError(f"{source}: {width} x {height} pixels, but the picture it replaces "
                                 f"({name} of {manifest}) is {picture.width} x {picture.height}")
            record.old.pop(name, None)  # the drawn file's own step writes it: never deleted here
            continue
        if record.needs(name, _key(picture, art, canvas, font, png)):
            try:
                data = picture.render()
            except ValueError as e:
                raise BuildError(f"{manifest}: {name}: {e}") from None
            _write(os.path.join(out_dir, name), data)
    _write_depfile(depfile, stamp, _python_deps(manifest))
    record.finish(stamp)


def build_particles(manifest: str, out_dir: str, stamp: str, depfile: str) -> None:
    module = _load_module(manifest)
    systems = getattr(module, "PARTICLES", None)
    if not isinstance(systems, dict):
        raise BuildError(f"{manifest}: defines no PARTICLES dictionary")
    record = Record(stamp, out_dir)
    for name, system_keys in systems.items():
        _check_name(name, manifest)
        if not name.endswith(".plist") or not isinstance(system_keys, tuple):
            raise BuildError(f"{manifest}: {name!r} must be a .plist name mapped to system(...)")
        texture_kind = dict(system_keys)["texture"]
        texture_name = name[:-len(".plist")] + ".png"
        key = _key(system_keys, particles, canvas, png)
        need_plist = record.needs(name, key)
        need_png = record.needs(texture_name, key)
        if need_plist or need_png:
            png_bytes = particles.texture_png(texture_kind)
            _write(os.path.join(out_dir, texture_name), png_bytes)
            xml = particles.plist_xml(system_keys, os.path.basename(texture_name), png_bytes)
            _write(os.path.join(out_dir, name), xml.encode())
    _write_depfile(depfile, stamp, _python_deps(manifest))
    record.finish(stamp)


def build_sounds(manifest: str, out_dir: str, stamp: str) -> None:
    with open(manifest, encoding="utf-8") as f:
        entries = sounds.parse_manifest(f.read(), manifest)
    record = Record(stamp, out_dir)
    for name, (kind, args) in entries.items():
        if record.needs(name, _key((kind, args), sounds)):
            out = os.path.join(out_dir, name)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            tmp = f"{out}.tmp{os.getpid()}.mp3"
            sounds.synthesise(kind, args, tmp, f"{manifest}: {name}")
            os.replace(tmp, out)
    record.finish(stamp)


def build_scene(source: str, out: str, depfile: str) -> None:
    module = _load_module(source)
    if not callable(getattr(module, "build", None)):
        raise BuildError(f"{source}: defines no build() function")
    try:
        result = module.build()
        if not isinstance(result, scene.Scene):
            raise BuildError(f"{source}: build() must return a Scene")
        text = result.dumps()
    except scene.SceneError as e:
        raise BuildError(error_line(e) if _source_line(e) else f"{source}: {e}") from None
    _write(out, text.encode())
    _write_depfile(depfile, out, _python_deps(source))


def _source_line(e: BaseException) -> tuple[str, int] | None:
    """The asset source (or helper) and line where `e` arose, the innermost such frame."""
    if isinstance(e, SyntaxError) and e.filename and e.lineno:
        return e.filename, e.lineno
    found, tb = None, e.__traceback__
    while tb is not None:
        f = os.path.abspath(tb.tb_frame.f_code.co_filename)
        if not f.startswith(TOOLS_DIR + os.sep) and not _in_stdlib(f) and os.path.isfile(f):
            found = (tb.tb_frame.f_code.co_filename, tb.tb_lineno)
        tb = tb.tb_next
    return found


def error_line(e: BaseException) -> str:
    """"FILE:LINE: message" when the error arose in an asset source, else the message."""
    text = str(e) if isinstance(e, (BuildError, sounds.SoundError, scene.SceneError, OSError, ValueError)) \
        else f"{type(e).__name__}: {e}"
    if isinstance(e, SyntaxError):
        text = f"SyntaxError: {e.msg}"
    where = _source_line(e)
    if where is None:
        return text
    path, line = where
    for prefix in (f"{path}: ", f"{os.path.abspath(path)}: "):
        if text.startswith(prefix):
            text = text[len(prefix):]
    return f"{path}:{line}: {text}"


def main(argv: list[str]) -> int:
    usage = ("usage: python3 -m assetgen pictures MANIFEST OUT_DIR STAMP DEPFILE [DRAWN.png...]\n"
             "       python3 -m assetgen particles MANIFEST OUT_DIR STAMP DEPFILE\n"
             "       python3 -m assetgen drawn SOURCE.png OUT.png\n"
             "       python3 -m assetgen sounds MANIFEST OUT_DIR STAMP\n"
             "       python3 -m assetgen scene SOURCE OUT.csb DEPFILE")
    if len(argv) < 2:
        print(usage, file=sys.stderr)
        return 2
    cmd, args = argv[1], argv[2:]
    started = time.monotonic()
    try:
        if cmd == "pictures" and len(args) >= 4:
            build_pictures(*args)
        elif cmd == "drawn" and len(args) == 2:
            build_drawn(*args)
        elif cmd == "particles" and len(args) == 4:
            build_particles(*args)
        elif cmd == "sounds" and len(args) == 3:
            build_sounds(*args)
        elif cmd == "scene" and len(args) == 3:
            build_scene(*args)
        else:
            print(usage, file=sys.stderr)
            return 2
    except (BuildError, sounds.SoundError, scene.SceneError, OSError, ValueError) as e:
        print(f"assetgen: error: {error_line(e)}", file=sys.stderr)
        return 1
    except Exception as e:  # a mistake in an asset source: its own file and line, not ours
        if _source_line(e) is None:
            raise
        print(f"assetgen: error: {error_line(e)}", file=sys.stderr)
        return 1
    if os.environ.get("ASSETGEN_VERBOSE"):
        print(f"assetgen: {cmd} {args[0]}: {time.monotonic() - started:.2f} s", file=sys.stderr)
    return 0
