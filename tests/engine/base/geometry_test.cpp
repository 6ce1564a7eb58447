// Geometry: rectangles (edges count as inside), transforms and their inverses.

#include "engine/base/geometry.h"

#include <gtest/gtest.h>

namespace gd::test {
namespace {

struct ContainsCase {
  Vec2 p;
  bool inside;
};
// gtest finds this by argument-dependent lookup and prints the point in place of raw bytes when a
// case fails.
void PrintTo(const ContainsCase& c, std::ostream* os) { *os << "(" << c.p.x << ", " << c.p.y << ")"; }

class RectContains : public ::testing::TestWithParam<ContainsCase> {};

TEST_P(RectContains, CountsEdgesAsInside) {
  // Covers x from 10 to 110 and y from 20 to 70, so (110, 70) is the far corner and still inside,
  // while 9.9 and 70.1 are just outside.
  Rect r(10, 20, 100, 50);
  EXPECT_EQ(r.containsPoint(GetParam().p), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Table, RectContains,
                         ::testing::Values(ContainsCase{{10, 20}, true}, ContainsCase{{110, 70}, true},
                                           ContainsCase{{60, 45}, true}, ContainsCase{{9.9f, 45}, false},
                                           ContainsCase{{60, 70.1f}, false},
                                           ContainsCase{{-60, -45}, false}));

TEST(Rect, IntersectsWhenOverlappingOrTouchingAndUnionCoversBoth) {
  Rect a(0, 0, 10, 10);
  EXPECT_TRUE(a.intersectsRect({5, 5, 10, 10}));
  EXPECT_TRUE(a.intersectsRect({10, 0, 5, 5}));  // shared edge
  EXPECT_FALSE(a.intersectsRect({10.5f, 0, 5, 5}));
  EXPECT_FALSE(a.intersectsRect({0, -6, 5, 5}));
  // The union runs from x 0 to 25 and from y -5 to 10, hence a size of 25 by 15.
  EXPECT_EQ(a.unionWith({20, -5, 5, 5}), Rect(0, -5, 25, 15));
  EXPECT_EQ(Rect(2, 4, 6, 8).center(), Vec2(5, 8));
}

TEST(Affine, InverseUndoesTheTransform) {
  // Turns, stretches and moves at once. The determinant is 0 * 0 - (-2 * 3) = 6, so an inverse
  // exists.
  Affine t = Affine::translation(30, -20) * Affine{0.0f, -2.0f, 3.0f, 0.0f, 0, 0};
  Affine inv = t.inverted();
  for (Vec2 p : {Vec2(0, 0), Vec2(5, 7), Vec2(-100, 42)}) {
    Vec2 q = inv.apply(t.apply(p));
    EXPECT_NEAR(q.x, p.x, 1e-4);
    EXPECT_NEAR(q.y, p.y, 1e-4);
  }
}

TEST(Affine, ProductAppliesTheRightOperandFirst) {
  Affine scale{2, 0, 0, 2, 0, 0};
  Affine move = Affine::translation(10, 0);
  // (1, 1) is scaled to (2, 2) and then moved to (12, 2). The other order moves it to (11, 1)
  // first and scales that to (22, 2).
  EXPECT_EQ((move * scale).apply({1, 1}), Vec2(12, 2));
  EXPECT_EQ((scale * move).apply({1, 1}), Vec2(22, 2));
}

TEST(Affine, RectBoundsOfARotatedRectangleAreAxisAligned) {
  Affine quarter{0, -1, 1, 0, 0, 0};  // a quarter turn clockwise
  // (x, y) goes to (y, -x), so the corner (4, 2) lands on (2, -4) and width and height change
  // places.
  Rect b = quarter.applyToRect({0, 0, 4, 2});
  EXPECT_EQ(b, Rect(0, -4, 2, 4));
}

TEST(Vec2, LerpHitsBothEnds) {
  Vec2 a(1, 2), b(5, -6);
  EXPECT_EQ(a.lerp(b, 0), a);
  EXPECT_EQ(a.lerp(b, 1), b);
  EXPECT_EQ(a.lerp(b, 0.5f), Vec2(3, -2));
  EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5);
  // A zero vector has no direction; it must come back as zero, not as the result of a division by
  // zero.
  EXPECT_EQ(Vec2(0, 0).normalized(), Vec2(0, 0));
}

}  // namespace
}  // namespace gd::test
