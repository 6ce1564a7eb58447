#pragma once
// PhysicsWorld: the Box2D world of one scene. Units at this interface are design points,
// seconds and degrees; inside, Box2D works in metres (config::kPhysicsPointsPerMetre points
// to the metre). Main thread only. Owned by its PhysicsScene (or by the caller in tests).
//
// step(dt) runs fixed sub-steps of config::kPhysicsSubStep seconds; time left over carries
// to the next call, so the simulation does not depend on the frame rate.

#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact_listener.h"
#include "engine/physics/physics_material.h"

class b2World;

namespace gd {

class Node;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Gravity in points per second squared; default (0, config::kPhysicsDefaultGravityY).
  void setGravity(Vec2 g);
  Vec2 gravity() const;

  /// Advances the simulation by `dt` seconds of game time (see above).
  void step(float dt);
  /// Number of fixed sub-steps run since the world was made.
  long subStepCount() const { return subSteps_; }

  // --- bodies ------------------------------------------------------------------------------
  // Each function gives `node` a new body (replacing one it had in this world) at the node's
  // current world position. `node` must be non-null.

  /// A static frame of four walls around a `size` rectangle centred on the node's anchor
  /// (plus `offset`); each wall is `border` points thick, centred on the rectangle's edge.
  RefPtr<PhysicsBody> addEdgeBox(Node* node, Size size, const PhysicsMaterial& material = {},
                                 float border = config::kPhysicsDefaultBorder, Vec2 offset = {});
  /// A solid box of `size` points centred on the node's anchor.
  RefPtr<PhysicsBody> addBox(Node* node, Size size, PhysicsBodyType type = PhysicsBodyType::Dynamic,
                             const PhysicsMaterial& material = {});
  /// A solid circle of `radius` points centred on the node's anchor.
  RefPtr<PhysicsBody> addCircle(Node* node, float radius, PhysicsBodyType type = PhysicsBodyType::Dynamic,
                                const PhysicsMaterial& material = {});
  /// The body of `node` in this world, or null.
  PhysicsBody* bodyForNode(const Node* node) const;
  /// Number of bodies in the world.
  size_t bodyCount() const { return bodies_.size(); }
  /// Removes every body.
  void removeAllBodies();

  // --- contact listeners --------------------------------------------------------------------

  /// Adds `listener`, alive as long as `owner` is (see PhysicsContactListener).
  void addContactListener(const RefPtr<PhysicsContactListener>& listener, Node* owner);
  void removeContactListener(PhysicsContactListener* listener);
  void removeAllContactListeners();
  size_t contactListenerCount() const { return listeners_.size(); }

  /// True while Box2D is inside a sub-step (contact callbacks run then).
  bool isLocked() const;

 private:
  friend class PhysicsBody;
  class ContactBridge;
  struct ListenerEntry {
    RefPtr<PhysicsContactListener> listener;
    WeakRef<Node> owner;
  };

  RefPtr<PhysicsBody> attach(Node* node, PhysicsBodyType type);
  void destroyBody(PhysicsBody* body);
  void requestRemoval(PhysicsBody* body);
  void flushRemovals();
  void pushNodesToBodies();
  void pullBodiesToNodes();
  std::vector<ListenerEntry> liveListeners();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactBridge> bridge_;
  std::vector<RefPtr<PhysicsBody>> bodies_;
  std::vector<RefPtr<PhysicsBody>> pendingRemoval_;
  std::vector<ListenerEntry> listeners_;
  double accumulator_ = 0;
  long subSteps_ = 0;
};

}  // namespace gd
