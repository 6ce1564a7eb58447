"""Particle-system property lists (".plist", XML), the vocabulary of `particles.py` manifests.

A manifest defines PARTICLES = {"name.plist": system(preset, **overrides)}. Each plist carries
the usual emitter keys (see docs/assets.md) and its texture twice: as a file name of a PNG
written beside it, and embedded as gzip + base64 data, so a reader may use either.
"""

import base64
import gzip
import math
from xml.sax.saxutils import escape

from .canvas import Canvas

TEXTURES = ("soft", "star", "bubble", "strand", "heart", "drop")

# Defaults shared by every preset (gravity emitter, one-second life).
_BASE = {
    "emitterType": 0, "maxParticles": 60, "duration": -1.0, "particleLifespan": 1.0,
    "particleLifespanVariance": 0.3, "angle": 90.0, "angleVariance": 20.0, "speed": 120.0,
    "speedVariance": 30.0, "gravityx": 0.0, "gravityy": 0.0, "radialAcceleration": 0.0,
    "radialAccelVariance": 0.0, "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0, "sourcePositionVariancex": 0.0,
    "sourcePositionVariancey": 0.0, "startParticleSize": 24.0, "startParticleSizeVariance": 6.0,
    "finishParticleSize": 8.0, "finishParticleSizeVariance": 2.0, "rotationStart": 0.0,
    "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0,
    "startColorVarianceAlpha": 0.0, "finishColorRed": 1.0, "finishColorGreen": 1.0,
    "finishColorBlue": 1.0, "finishColorAlpha": 0.0, "finishColorVarianceRed": 0.0,
    "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
    "maxRadius": 100.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0, "blendFuncSource": 770,
    "blendFuncDestination": 1, "rotationIsDir": 0, "yCoordFlipped": 1,
}

PRESETS = {
    # A one-shot burst in every direction (completion stars, clicks).
    "burst": {"maxParticles": 40, "duration": 0.15, "angleVariance": 180.0, "speed": 260.0,
              "speedVariance": 80.0, "particleLifespan": 0.8, "gravityy": -200.0, "texture": "star",
              "startColorRed": 1.0, "startColorGreen": 0.85, "startColorBlue": 0.3,
              "rotationEnd": 360.0, "rotationEndVariance": 180.0},
    # A steady sparkle around a point (magic, shine).
    "sparkle": {"maxParticles": 30, "angleVariance": 180.0, "speed": 40.0, "particleLifespan": 1.2,
                "sourcePositionVariancex": 40.0, "sourcePositionVariancey": 40.0, "texture": "star",
                "startParticleSize": 18.0, "finishParticleSize": 4.0},
    # Bubbles rising from a point (foam, soap).
    "foam": {"maxParticles": 40, "speed": 60.0, "angleVariance": 40.0, "particleLifespan": 1.0,
             "sourcePositionVariancex": 20.0, "sourcePositionVariancey": 6.0, "texture": "bubble",
             "startParticleSize": 16.0, "finishParticleSize": 26.0, "finishColorAlpha": 0.2,
             "blendFuncDestination": 771},
    # A trail that follows the finger (hearts, glitter).
    "trail": {"maxParticles": 50, "speed": 30.0, "angleVariance": 180.0, "particleLifespan": 0.7,
              "texture": "heart", "startColorRed": 1.0, "startColorGreen": 0.4, "startColorBlue": 0.6,
              "startParticleSize": 22.0, "finishParticleSize": 6.0},
    # Things falling down (hairs, drops, confetti).
    "fall": {"maxParticles": 40, "angle": 270.0, "angleVariance": 15.0, "speed": 60.0,
             "gravityy": -300.0, "particleLifespan": 1.2, "sourcePositionVariancex": 50.0,
             "texture": "strand", "startColorRed": 0.42, "startColorGreen": 0.24, "startColorBlue": 0.15,
             "finishColorAlpha": 0.6, "blendFuncDestination": 771, "rotationEndVariance": 90.0},
}


def system(preset, **overrides):
    """A particle system from `preset` (a PRESETS name) with keys overridden. Colours may be
    given as start=(r, g, b) / finish=(r, g, b) in 0..255 as a shorthand."""
    if preset not in PRESETS:
        raise ValueError(f"unknown particle preset {preset!r}")
    keys = dict(_BASE)
    keys["texture"] = "soft"
    keys.update(PRESETS[preset])
    for short, prefix in (("start", "startColor"), ("finish", "finishColor")):
        if short in overrides:
            r, g, b = overrides.pop(short)
            keys[prefix + "Red"], keys[prefix + "Green"], keys[prefix + "Blue"] = r / 255, g / 255, b / 255
    for k, v in overrides.items():
        if k not in keys:
            raise ValueError(f"unknown particle key {k!r}")
        keys[k] = v
    if keys["texture"] not in TEXTURES:
        raise ValueError(f"unknown particle texture {keys['texture']!r}")
    return tuple(sorted(keys.items()))


def texture_png(kind: str, size: int = 32) -> bytes:
    """A white particle texture with alpha shaping; tinted by the particle colours."""
    cv = Canvas(size, size)
    c = (size - 1) / 2.0
    p = cv.pixels
    for y in range(size):
        for x in range(size):
            dx, dy = (x - c) / c, (y - c) / c
            r = math.hypot(dx, dy)
            a = 0.0
            if kind == "soft":
                a = max(0.0, 1.0 - r) ** 1.5
            elif kind == "bubble":
                a = 1.0 if 0.7 <= r <= 0.95 else (0.25 if r < 0.7 else 0.0)
                if 0.2 < -dx < 0.5 and 0.2 < -dy < 0.5:
                    a = 1.0
            elif kind == "star":
                ang = math.atan2(dy, dx)
                edge = 0.45 + 0.5 * abs(math.cos(2.5 * ang)) ** 3
                a = 1.0 if r <= edge else 0.0
            elif kind == "strand":
                a = 1.0 if abs(dx - 0.3 * math.sin(dy * 3)) < 0.12 and abs(dy) < 0.9 else 0.0
            elif kind == "heart":
                hx, hy = dx * 1.2, -dy * 1.2 + 0.25
                a = 1.0 if (hx * hx + hy * hy - 1) ** 3 - hx * hx * hy ** 3 <= 0 else 0.0
            elif kind == "drop":
                a = 1.0 if (r <= 0.6 and dy > -0.2) or (abs(dx) < (dy + 1.0) * 0.5 and dy <= -0.2) else 0.0
            i = (y * size + x) * 4
            p[i:i + 4] = bytes((255, 255, 255, int(max(0.0, min(1.0, a)) * 255 + 0.5)))
    return cv.to_png()


def plist_xml(keys: tuple, texture_file: str, texture_png_bytes: bytes) -> str:
    d = dict(keys)
    d.pop("texture")
    d["textureFileName"] = texture_file
    d["textureImageData"] = base64.b64encode(gzip.compress(texture_png_bytes, mtime=0)).decode("ascii")
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for k in sorted(d):
        v = d[k]
        lines.append(f"\t<key>{escape(k)}</key>")
        if isinstance(v, str):
            lines.append(f"\t<string>{escape(v)}</string>")
        elif isinstance(v, int) and not isinstance(v, bool):
            lines.append(f"\t<integer>{v}</integer>")
        else:
            lines.append(f"\t<real>{float(v):g}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)
