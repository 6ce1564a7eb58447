#pragma once
// Shared by the engine core tests: a clean director with one running scene and a layer,
// and fixed 1/30 s frames.

#include <gtest/gtest.h>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/scene/scene.h"

namespace gd::test {

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    Director::shared().reset();
    scene = Scene::create();
    layer = Layer::create();
    scene->addChild(layer.get());
    Director::shared().runWithScene(scene);
  }
  void TearDown() override {
    Director::shared().reset();
    setLogToStderr(true);
  }

  /// Runs `n` fixed frames of 1/30 s.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) Director::shared().mainLoop(config::kFrameInterval);
  }
  static uint64_t frame() { return Director::shared().frameCount(); }

  /// A plain node of `size`, added to `parent`.
  static Node* addNode(Node* parent, Size size = {100, 100}, Vec2 pos = {0, 0}) {
    auto n = Node::create();
    n->setContentSize(size);
    n->setPosition(pos);
    parent->addChild(n.get());
    return n.get();
  }

  RefPtr<Scene> scene;
  RefPtr<Layer> layer;
};

}  // namespace gd::test
