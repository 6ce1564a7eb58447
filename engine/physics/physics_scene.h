#pragma once
// PhysicsScene: a scene that owns a physics world and steps it once per frame while the
// scene is running (a scheduled callback keyed "physics", started on every onEnter).

#include <memory>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace gd {

class PhysicsScene : public Scene {
 public:
  static RefPtr<PhysicsScene> create();
  PhysicsScene();
  ~PhysicsScene() override;
  const char* typeName() const override { return "PhysicsScene"; }

  /// Never null; lives as long as the scene.
  PhysicsWorld* physicsWorld() const override { return world_.get(); }
  void onEnter() override;

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace gd
