/*
 * Small value types for 2D layout and drawing, with y growing upwards in rectangles. Vec2 and Size
 * carry the arithmetic, Rect derives its edges from an origin and a size, and Affine moves points
 * and rectangles between spaces. Operations return new values, apart from the compound assignments
 * of Vec2. Nothing here converts units, so operands must already share a space.
 */
#pragma once
// Points, sizes, rectangles and 2D affine transforms. Units are whatever space the caller
// works in (design points for nodes, pixels for the view).

#include <algorithm>
#include <cmath>

namespace gd {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares floats exactly, without a tolerance, so results of different calculations may differ
  // by rounding.
  constexpr bool operator==(const Vec2&) const = default;

  [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
  [[nodiscard]] float distance(Vec2 o) const { return (*this - o).length(); }
  [[nodiscard]] constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  [[nodiscard]] Vec2 normalized() const {
    float l = length();
    // A zero vector has no direction and comes back as zero instead of dividing by zero; (3, 4)
    // has length 5 and gives (0.6, 0.8).
    return l > 0 ? *this / l : Vec2{};
  }
  /// Linear interpolation: t = 0 gives *this, t = 1 gives o.
  [[nodiscard]] constexpr Vec2 lerp(Vec2 o, float t) const { return *this + (o - *this) * t; }
};

struct Size {
  float width = 0, height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;  // bottom-left corner
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  constexpr bool operator==(const Rect&) const = default;

  [[nodiscard]] constexpr float minX() const { return origin.x; }
  [[nodiscard]] constexpr float minY() const { return origin.y; }
  [[nodiscard]] constexpr float maxX() const { return origin.x + size.width; }
  [[nodiscard]] constexpr float maxY() const { return origin.y + size.height; }
  [[nodiscard]] constexpr float midX() const { return origin.x + size.width / 2; }
  [[nodiscard]] constexpr float midY() const { return origin.y + size.height / 2; }
  [[nodiscard]] constexpr Vec2 center() const { return {midX(), midY()}; }

  /// Edges count as inside.
  [[nodiscard]] constexpr bool containsPoint(Vec2 p) const {
    // Assumes sizes that are not negative: with a negative width maxX() lies left of minX() and no
    // point is inside.
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  /// True when the rectangles overlap or touch at an edge.
  [[nodiscard]] constexpr bool intersectsRect(const Rect& r) const {
    // Tests for a gap on either axis and negates it. The strict comparisons let x ranges 0..10 and
    // 10..20 count as meeting.
    return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
  }
  /// Smallest rectangle holding both.
  [[nodiscard]] Rect unionWith(const Rect& r) const {
    // An empty rectangle still counts as a point at its origin: joining a default Rect with (10,
    // 10, 5, 5) gives (0, 0, 15, 15).
    float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
    float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

/// 2D affine transform: [a c tx; b d ty; 0 0 1], applied to column vectors.
struct Affine {
  // The defaults form the identity. Values are listed column by column, so brace initialisers must
  // follow the order a, b, c, d, tx, ty.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine identity() { return {}; }
  static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

  [[nodiscard]] constexpr Vec2 apply(Vec2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  /// this * o: applies o first, then this.
  [[nodiscard]] constexpr Affine operator*(const Affine& o) const {
    // Order matters: translation(10, 0) times a scale by 2 sends x = 1 to 12, while the scale
    // times that translation sends it to 22.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  [[nodiscard]] Affine inverted() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0 on one axis, has no inverse;
    // callers get the identity and no error.
    if (det == 0) return identity();
    float id = 1.0f / det;
    // The translation is carried back through the inverted linear part. For scale 2 and tx 10, det
    // is 4 and the result has scale 0.5 and tx -5, so 12 returns to 1.
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  /// Axis-aligned bounds of a transformed rectangle.
  [[nodiscard]] Rect applyToRect(const Rect& r) const {
    // All four corners are needed because rotation or mirroring can make any of them the extreme
    // one. A quarter turn anticlockwise of (0, 0, 2, 1) gives (-1, 0, 1, 2).
    Vec2 p0 = apply({r.minX(), r.minY()}), p1 = apply({r.maxX(), r.minY()});
    Vec2 p2 = apply({r.minX(), r.maxY()}), p3 = apply({r.maxX(), r.maxY()});
    float x0 = std::min({p0.x, p1.x, p2.x, p3.x}), x1 = std::max({p0.x, p1.x, p2.x, p3.x});
    float y0 = std::min({p0.y, p1.y, p2.y, p3.y}), y1 = std::max({p0.y, p1.y, p2.y, p3.y});
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float degToRad(float deg) { return deg * kPi / 180.0f; }
constexpr float radToDeg(float rad) { return rad * 180.0f / kPi; }

}  // namespace gd
