#pragma once
// Building the quad of a textured rectangle: shared by sprites, colour layers and
// progress bars.

#include <cstdint>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace gd {

/// Texture coordinates of the rectangle's top left (u0, v0) and bottom right (u1, v1)
/// corners; (0, 0) is the picture's top left.
struct TexRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

/// The vertex colour of a tinted drawable: `color` times `opacity`, premultiplied when the
/// texture is.
inline void vertexColor(Color3B color, uint8_t opacity, bool premultiplied, Vertex& v) {
  if (premultiplied) {
    v.r = uint8_t((color.r * opacity + 127) / 255);
    v.g = uint8_t((color.g * opacity + 127) / 255);
    v.b = uint8_t((color.b * opacity + 127) / 255);
  } else {
    v.r = color.r;
    v.g = color.g;
    v.b = color.b;
  }
  v.a = opacity;
}

/// The rectangle `rect` (node space) through `transform`, textured with `uv`.
inline Quad makeQuad(const Rect& rect, const TexRect& uv, Color3B color, uint8_t opacity, bool premultiplied,
                     const Affine& transform) {
  Quad q;
  Vertex c;
  vertexColor(color, opacity, premultiplied, c);
  q.bl = q.br = q.tl = q.tr = c;
  Vec2 p;
  p = transform.apply({rect.minX(), rect.minY()});
  q.bl.x = p.x, q.bl.y = p.y, q.bl.u = uv.u0, q.bl.v = uv.v1;
  p = transform.apply({rect.maxX(), rect.minY()});
  q.br.x = p.x, q.br.y = p.y, q.br.u = uv.u1, q.br.v = uv.v1;
  p = transform.apply({rect.minX(), rect.maxY()});
  q.tl.x = p.x, q.tl.y = p.y, q.tl.u = uv.u0, q.tl.v = uv.v0;
  p = transform.apply({rect.maxX(), rect.maxY()});
  q.tr.x = p.x, q.tr.y = p.y, q.tr.u = uv.u1, q.tr.v = uv.v0;
  return q;
}

inline Quad makeSpriteQuad(Size size, const TexRect& uv, Color3B color, uint8_t opacity, bool premultiplied,
                           const Affine& transform) {
  return makeQuad({0, 0, size.width, size.height}, uv, color, opacity, premultiplied, transform);
}

}  // namespace gd
