#pragma once
// PhysicsBody: a Box2D body that belongs to one node of a scene. Made by the PhysicsWorld
// (addEdgeBox, addBox, addCircle), which owns it; callers may keep a RefPtr, which stays
// safe after the body left its world (isValid() then reports false).
//
// The body sits at the world position of its node's anchor point. Before each step the world
// moves the body to wherever the node was put (setPosition, actions, a moved parent); after
// the step it writes dynamic and kinematic bodies back into the node's position and rotation.
// When the node is deleted the body leaves the world at the next step. Shapes keep the size
// they were made with when the node or its parents are scaled.

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

class b2Body;

namespace gd {

class Node;
class PhysicsWorld;

enum class PhysicsBodyType { Static, Kinematic, Dynamic };

class PhysicsBody : public Ref {
 public:
  /// The node this body moves with; null once the node is gone or the body was removed.
  Node* node() const;
  /// The world holding the body; null once it was removed or the world was destroyed.
  PhysicsWorld* world() const { return world_; }
  [[nodiscard]] bool isValid() const { return world_ != nullptr && node() != nullptr; }
  PhysicsBodyType type() const { return type_; }

  /// Position of the body's origin in world space (design points).
  Vec2 position() const;
  /// Linear velocity in points per second.
  Vec2 velocity() const;
  void setVelocity(Vec2 pointsPerSecond);
  /// Applies an impulse (kg * points / s) at the centre of mass; wakes the body.
  void applyImpulse(Vec2 impulse);
  /// Mass in kg (0 for static bodies).
  float mass() const;
  /// A disabled body takes part in no collision and does not move.
  void setEnabled(bool on);
  bool isEnabled() const;

  /// A number for the caller's own use (default 0).
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }

  /// Takes the body out of its world (deferred to the end of the sub-step when called from a
  /// contact callback). Does nothing when it is no longer in a world.
  void removeFromWorld();

 private:
  friend class PhysicsWorld;
  PhysicsBody(PhysicsWorld* world, Node* node, PhysicsBodyType type);
  ~PhysicsBody() override;

  PhysicsWorld* world_;
  WeakRef<Node> node_;
  b2Body* body_ = nullptr;
  PhysicsBodyType type_;
  int tag_ = 0;
  // The world pose that the world last put into or took from the node (points, radians
  // counter-clockwise), so that a change made by the game can be told apart.
  Vec2 syncedPosition_;
  float syncedAngle_ = 0;
};

}  // namespace gd
