#pragma once
// A 4x4 matrix (column-major, as GL takes it) and a 4-vector, for projections and shader
// uniforms.

#include "engine/base/geometry.h"

namespace gd {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  constexpr bool operator==(const Mat4&) const = default;

  static constexpr Mat4 identity() { return {}; }
  /// Orthographic projection of the box [left, right] x [bottom, top] x [near, far] onto
  /// clip space.
  static constexpr Mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = -2 / (farZ - nearZ);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
  }
  /// The 2D affine transform as a 4x4 matrix (z passes through).
  static constexpr Mat4 fromAffine(const Affine& t) {
    Mat4 r;
    r.m[0] = t.a;
    r.m[1] = t.b;
    r.m[4] = t.c;
    r.m[5] = t.d;
    r.m[12] = t.tx;
    r.m[13] = t.ty;
    return r;
  }
  /// this * o: applies o first.
  constexpr Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[col * 4 + k];
        r.m[col * 4 + row] = s;
      }
    }
    return r;
  }
};

}  // namespace gd
