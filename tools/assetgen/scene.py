"""The scene-file builder used by every `*.scene.py` source.

A source defines `build()` returning a Scene. The builder writes the ".csb" JSON document
(see docs/scene-format.md): a node tree and a timeline of keyframed tracks. Helpers add the
repeated structures (breathing, invitation pulses, bobbing, swings) as ordinary keys, so a
source stays far shorter than the file it produces. Everything is checked on the way out:
unknown properties, bad values, track paths that name no node, overlapping names.
"""

import json
import math

FORMAT = "glowday-csb"
VERSION = 1
FPS = 60

NODE_TYPES = ("node", "sprite", "bone", "particle", "file")
PROPERTIES = ("position", "scale", "rotation", "opacity", "color", "visible", "picture")
EASINGS = ("linear", "constant") + tuple(
    f"{curve}{kind}" for curve in ("sine", "quad", "cubic", "expo", "back", "bounce")
    for kind in ("In", "Out", "InOut"))


class SceneError(ValueError):
    pass


def _pair(v, what):
    if isinstance(v, (int, float)):
        return [float(v), float(v)]
    if isinstance(v, (tuple, list)) and len(v) == 2 and all(isinstance(x, (int, float)) for x in v):
        return [float(v[0]), float(v[1])]
    raise SceneError(f"{what}: expected a number pair, got {v!r}")


def _num(v):
    """Numbers as JSON writes them best: integers without a fraction."""
    f = float(v)
    return int(f) if f.is_integer() else round(f, 4)


def _color(v, what):
    if isinstance(v, (tuple, list)) and len(v) == 3 and all(isinstance(x, int) and 0 <= x <= 255 for x in v):
        return list(v)
    if isinstance(v, str) and v.startswith("#") and len(v) == 7:
        return [int(v[i:i + 2], 16) for i in (1, 3, 5)]
    raise SceneError(f"{what}: expected a colour [r, g, b] or '#rrggbb', got {v!r}")


def _opacity(v, what):
    if not isinstance(v, (int, float)) or not 0 <= v <= 255:
        raise SceneError(f"{what}: opacity must be 0..255, got {v!r}")
    return int(round(v))


class Node:
    """One node of the tree. Properties left out take the reader's defaults for the type."""

    def __init__(self, name, type_, **props):
        if type_ not in NODE_TYPES:
            raise SceneError(f"node {name!r}: unknown type {type_!r}")
        if not name or "/" in name:
            raise SceneError(f"bad node name {name!r} (non-empty, no '/')")
        self.name = name
        self.type = type_
        self.children = []
        self.parent = None
        self.props = {}
        self.set(**props)

    def set(self, pos=None, anchor=None, size=None, scale=None, rotation=None, opacity=None,
            color=None, visible=None, z=None, gz=None, picture=None, rect=None, plist=None,
            file=None, tag=None, active=None):
        w = f"node {self.name!r}"
        if pos is not None:
            self.props["position"] = _pair(pos, w + " position")
        if anchor is not None:
            self.props["anchor"] = _pair(anchor, w + " anchor")
        if size is not None:
            self.props["size"] = _pair(size, w + " size")
        if scale is not None:
            self.props["scale"] = _pair(scale, w + " scale")
        if rotation is not None:
            self.props["rotation"] = float(rotation)
        if opacity is not None:
            self.props["opacity"] = _opacity(opacity, w)
        if color is not None:
            self.props["color"] = _color(color, w)
        if visible is not None:
            self.props["visible"] = bool(visible)
        if z is not None:
            self.props["z"] = int(z)
        if gz is not None:
            self.props["globalZ"] = float(gz)
        if tag is not None:
            self.props["tag"] = int(tag)
        if picture is not None:
            if self.type not in ("sprite", "bone"):
                raise SceneError(f"{w}: only sprites and bones carry a picture")
            self.props["picture"] = str(picture)
        if rect is not None:
            if not (isinstance(rect, (tuple, list)) and len(rect) == 4):
                raise SceneError(f"{w}: rect is [x, y, width, height]")
            self.props["rect"] = [float(x) for x in rect]
        if plist is not None:
            if self.type != "particle":
                raise SceneError(f"{w}: only particle nodes read a plist")
            self.props["plist"] = str(plist)
        if active is not None:
            self.props["active"] = bool(active)
        if file is not None:
            if self.type != "file":
                raise SceneError(f"{w}: only file nodes embed a scene file")
            self.props["file"] = str(file)
        return self

    # --- children -----------------------------------------------------------------------
    def add(self, child):
        if any(c.name == child.name for c in self.children):
            raise SceneError(f"node {self.name!r} already has a child named {child.name!r}")
        if self.type == "file":
            raise SceneError(f"file node {self.name!r} takes its children from its file")
        child.parent = self
        self.children.append(child)
        return child

    def node(self, name, **props):
        return self.add(Node(name, "node", **props))

    def sprite(self, name, picture, **props):
        return self.add(Node(name, "sprite", picture=picture, **props))

    def bone(self, name, picture=None, **props):
        return self.add(Node(name, "bone", picture=picture, **props))

    def particle(self, name, plist, **props):
        return self.add(Node(name, "particle", plist=plist, **props))

    def file(self, name, file, **props):
        return self.add(Node(name, "file", file=file, **props))

    def path(self):
        parts = []
        n = self
        while n.parent is not None:
            parts.append(n.name)
            n = n.parent
        return "/".join(reversed(parts))

    def to_json(self):
        d = {"name": self.name, "type": self.type}
        for key in ("position", "anchor", "size", "scale", "rotation", "opacity", "color", "visible", "z",
                    "globalZ", "tag", "picture", "rect", "plist", "active", "file"):
            if key in self.props:
                v = self.props[key]
                d[key] = [_num(x) for x in v] if key in ("position", "anchor", "size", "scale", "rect") else (
                    _num(v) if isinstance(v, float) else v)
        if self.children:
            d["children"] = [c.to_json() for c in self.children]
        return d


class Timeline:
    """Named frame ranges and keyframed tracks; frames at 60 per second."""

    def __init__(self, scene):
        self._scene = scene
        self.animations = {}
        self.tracks = {}  # (path, property) -> {frame: (value, ease)}
        self.events = []

    # --- ranges -------------------------------------------------------------------------
    def anim(self, name, start, end):
        """Declares the animation `name` over frames start..end (both included)."""
        if name in self.animations:
            raise SceneError(f"animation {name!r} declared twice")
        if not (isinstance(start, int) and isinstance(end, int) and 0 <= start <= end):
            raise SceneError(f"animation {name!r}: bad frame range {start}..{end}")
        self.animations[name] = (start, end)
        return (start, end)

    def event(self, frame, name):
        self.events.append((int(frame), str(name)))

    # --- keys ---------------------------------------------------------------------------
    def key(self, path, prop, frame, value, ease="linear"):
        if prop not in PROPERTIES:
            raise SceneError(f"track {path!r}: unknown property {prop!r}")
        if ease not in EASINGS:
            raise SceneError(f"track {path!r} {prop}: unknown easing {ease!r}")
        if not isinstance(frame, int) or frame < 0:
            raise SceneError(f"track {path!r} {prop}: bad frame {frame!r}")
        node = self._scene.find(path)
        what = f"track {path!r} {prop} frame {frame}"
        if prop in ("position", "scale"):
            value = [_num(x) for x in _pair(value, what)]
        elif prop == "rotation":
            value = _num(value)
        elif prop == "opacity":
            value = _opacity(value, what)
        elif prop == "color":
            value = _color(value, what)
        elif prop == "visible":
            value = bool(value)
        elif prop == "picture":
            if node is not None and node.type not in ("sprite", "bone"):
                raise SceneError(f"{what}: only sprites and bones change pictures")
            value = str(value)
        if prop in ("visible", "picture"):
            ease = "constant"
        self.tracks.setdefault((path, prop), {})[frame] = (value, ease)

    def keys(self, path, prop, keys):
        """Adds keys given as (frame, value) or (frame, value, ease) tuples."""
        for k in keys:
            self.key(path, prop, *k)

    def set(self, path, frame, ease="linear", **props):
        """Keys several properties of one node at one frame: set("brush", 240, position=(1, 2))."""
        for prop, value in props.items():
            self.key(path, prop, frame, value, ease)

    # --- generated motions ----------------------------------------------------------------
    def base(self, path, prop):
        """The node's value of `prop` in the tree, used as the rest value of a motion."""
        node = self._scene.find(path)
        if node is None:
            raise SceneError(f"no rest value for {path!r}: the node is inside an embedded file")
        defaults = {"position": [0.0, 0.0], "scale": [1.0, 1.0], "rotation": 0.0, "opacity": 255,
                    "color": [255, 255, 255], "visible": True}
        return node.props.get(prop, defaults[prop])

    def breathe(self, path, start, end, amount=0.03, base=None, cycles=1):
        """Scale swells by `amount` (vertically more than across) and back, `cycles` times."""
        b = base if base is not None else self.base(path, "scale")
        b = _pair(b, "breathe base")
        self._wave(path, "scale", start, end, cycles, b, [b[0] * (1 + amount / 3), b[1] * (1 + amount)])

    def pulse(self, path, start, end, amount=0.12, base=None, cycles=1):
        """Uniform scale up by `amount` and back: the invitation of a tool or button."""
        b = _pair(base if base is not None else self.base(path, "scale"), "pulse base")
        self._wave(path, "scale", start, end, cycles, b, [b[0] * (1 + amount), b[1] * (1 + amount)])

    def bob(self, path, start, end, dy=10, dx=0, base=None, cycles=1):
        """Position rises by (dx, dy) points and comes back."""
        b = _pair(base if base is not None else self.base(path, "position"), "bob base")
        self._wave(path, "position", start, end, cycles, b, [b[0] + dx, b[1] + dy])

    def swing(self, path, start, end, degrees=10, base=None, cycles=1):
        """Rotation swings to +degrees, to -degrees and back to rest."""
        b = float(base if base is not None else self.base(path, "rotation"))
        step = (end - start) / (4 * cycles)
        for c in range(cycles):
            f0 = start + 4 * c * step
            for i, v in enumerate((b, b + degrees, b, b - degrees)):
                self.key(path, "rotation", round(f0 + i * step), v, "sineInOut")
        self.key(path, "rotation", end, b, "sineInOut")

    def blink(self, path, start, end, times=2):
        """Visibility off and on `times` times between start and end, ending visible."""
        step = (end - start) / (2 * times)
        for i in range(times):
            self.key(path, "visible", round(start + 2 * i * step), False)
            self.key(path, "visible", round(start + (2 * i + 1) * step), True)
        self.key(path, "visible", end, True)

    def fade(self, path, start, end, frm, to, ease="linear"):
        self.key(path, "opacity", start, frm, ease)
        self.key(path, "opacity", end, to, ease)

    def move(self, path, start, end, to, frm=None, ease="sineInOut"):
        """Position from `frm` (default: the rest position) at `start` to `to` at `end`."""
        self.key(path, "position", start, frm if frm is not None else self.base(path, "position"), ease)
        self.key(path, "position", end, to, ease)

    def _wave(self, path, prop, start, end, cycles, rest, peak):
        if end <= start or cycles < 1:
            raise SceneError(f"track {path!r}: a motion needs end > start")
        step = (end - start) / (2 * cycles)
        for c in range(cycles):
            self.key(path, prop, round(start + 2 * c * step), rest, "sineInOut")
            self.key(path, prop, round(start + (2 * c + 1) * step), peak, "sineInOut")
        self.key(path, prop, end, rest, "sineInOut")

    # --- output -------------------------------------------------------------------------
    def to_json(self):
        last = 0
        for start, end in self.animations.values():
            last = max(last, end)
        tracks = []
        for (path, prop), keys in sorted(self.tracks.items()):
            frames = sorted(keys)
            last = max(last, frames[-1])
            out = []
            for f in frames:
                value, ease = keys[f]
                out.append([f, value] if ease == "linear" or prop in ("visible", "picture") else [f, value, ease])
            tracks.append({"path": path, "property": prop, "keys": out})
        for f, _ in self.events:
            last = max(last, f)
        d = {"fps": FPS, "duration": last,
             "animations": [{"name": n, "start": s, "end": e} for n, (s, e) in self.animations.items()],
             "tracks": tracks}
        if self.events:
            d["events"] = [{"frame": f, "name": n} for f, n in sorted(self.events)]
        return d


class Scene:
    def __init__(self, root_name, root_type="node", **props):
        if root_type == "file":
            raise SceneError("the root of a scene file cannot itself be a file node")
        self.root = Node(root_name, root_type, **props)
        self.timeline = Timeline(self)

    def find(self, path):
        """The node at `path` (names of children from the root, "" for the root). Raises when a
        step names no node; returns None when the path goes on inside an embedded file (whose
        tree the builder does not see)."""
        node = self.root
        if path == "":
            return node
        for part in path.split("/"):
            if node.type == "file":
                return None
            nxt = next((c for c in node.children if c.name == part), None)
            if nxt is None:
                raise SceneError(f"path {path!r}: no node {part!r} under {node.name!r}")
            node = nxt
        return node

    def to_json(self):
        return {"format": FORMAT, "version": VERSION, "root": self.root.to_json(),
                "timeline": self.timeline.to_json()}

    def dumps(self):
        return json.dumps(self.to_json(), separators=(",", ":"), sort_keys=False) + "\n"


def frames(seconds):
    """Timeline frames in `seconds` at 60 per second."""
    return int(math.floor(seconds * FPS + 0.5))
