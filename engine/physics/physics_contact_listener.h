#pragma once
// Callbacks for contacts between bodies of one physics world. A listener is added to a
// world with an owner node and holds it weakly: once the owner is gone the listener is
// dropped quietly. Callbacks arrive on the main thread, inside PhysicsWorld::step(); they
// may add or remove listeners, bodies and nodes (bodies are destroyed after the sub-step).
//
// Every callback is optional. With several listeners, a pair collides only when every
// listener's begin (and pre-solve) returned true.

#include <functional>

#include "engine/base/ref.h"
#include "engine/physics/physics_contact.h"

namespace gd {

class PhysicsContactListener : public Ref {
 public:
  static RefPtr<PhysicsContactListener> create() { return make<PhysicsContactListener>(); }

  /// Two shapes start touching. Returning false lets the pair pass through each other until
  /// they separate; pre-solve and post-solve are then not called for the pair.
  std::function<bool(PhysicsContact&)> onContactBegin;
  /// Before the solver handles a touching pair, each sub-step. false skips the response for
  /// this sub-step only.
  std::function<bool(PhysicsContact&)> onContactPreSolve;
  /// After the solver handled the pair; normalImpulse is set.
  std::function<void(PhysicsContact&)> onContactPostSolve;
  /// The shapes stopped touching (also when a body is removed while touching).
  std::function<void(PhysicsContact&)> onContactSeparate;
};

}  // namespace gd
