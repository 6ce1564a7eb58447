#include "engine/physics/physics_scene.h"

namespace gd {

RefPtr<PhysicsScene> PhysicsScene::create() { return make<PhysicsScene>(); }

PhysicsScene::PhysicsScene() : world_(std::make_unique<PhysicsWorld>()) {}

PhysicsScene::~PhysicsScene() {
  unschedule("physics");
  // Bodies are detached here; the child nodes go afterwards with the Node destructor.
  world_.reset();
}

void PhysicsScene::onEnter() {
  // Scheduled again on every entry: a cleanup of the scene drops scheduled callbacks.
  unschedule("physics");
  schedule([this](float dt) { world_->step(dt); }, 0.0f, "physics");
  Scene::onEnter();
}

}  // namespace gd
