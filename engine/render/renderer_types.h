#pragma once
// What draw functions hand the renderer: vertices, quads, the colour write mask and how a
// run of quads is drawn.

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/render/blend_func.h"

namespace gd {

class Texture;
class ShaderProgram;
class UniformSet;

/// One vertex as the programs receive it: position (points), premultiplied colour,
/// texture coordinate ((0, 0) top left of the picture).
struct Vertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 20);

/// Four corners: bottom left, bottom right, top left, top right.
struct Quad {
  Vertex bl, br, tl, tr;
};

struct ColorMask {
  bool r = true, g = true, b = true, a = true;
  constexpr bool operator==(const ColorMask&) const = default;
  static constexpr ColorMask all() { return {}; }
};

/// How a run of quads is drawn.
struct QuadDraw {
  const Texture* texture = nullptr;  // null: plain white (solid colours)
  ShaderProgram* program = nullptr;  // null: the standard program without MVP
  BlendFunc blend = BlendFunc::kPremultiplied;
  const UniformSet* uniforms = nullptr;  // the drawable's own uniform values (copied)
  /// Node-to-world transform; used only by programs with u_MVPMatrix, whose quads are
  /// given in node space. Other programs take quads in world points.
  Affine model;
};

}  // namespace gd
