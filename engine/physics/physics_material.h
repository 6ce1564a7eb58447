#pragma once
// The surface of a physics body's shapes.

#include "engine/base/config.h"

namespace gd {

struct PhysicsMaterial {
  /// kg per square metre of the physics world (points / kPhysicsPointsPerMetre).
  float density = config::kPhysicsDefaultDensity;
  /// Bounciness, 0 (none) .. 1 (elastic).
  float restitution = config::kPhysicsDefaultRestitution;
  /// Coulomb friction coefficient, usually 0..1.
  float friction = config::kPhysicsDefaultFriction;
};

}  // namespace gd
