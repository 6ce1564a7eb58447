#pragma once
// What a contact callback is told about two touching bodies. Valid only during the callback.

#include "engine/base/geometry.h"

namespace gd {

class Node;
class PhysicsBody;

struct PhysicsContact {
  PhysicsBody* bodyA = nullptr;
  PhysicsBody* bodyB = nullptr;
  /// The nodes the bodies belong to; never null inside a callback (contacts of a body whose
  /// node is gone are not reported).
  Node* nodeA = nullptr;
  Node* nodeB = nullptr;
  /// Unit normal in world space, pointing from A to B.
  Vec2 normal;
  /// Contact points in world space (design points); pointCount is 0, 1 or 2.
  Vec2 points[2];
  int pointCount = 0;
  /// Post-solve only: the summed normal impulse of the points (kg * m / s), else 0.
  float normalImpulse = 0;

  /// The other node of the pair, or null when `n` is neither.
  Node* other(const Node* n) const { return n == nodeA ? nodeB : n == nodeB ? nodeA : nullptr; }
};

}  // namespace gd
