#pragma once
// Scene: the root of a node tree that the director runs. Placed by its bottom-left corner,
// sized to the design resolution. A scene with a physics world comes from engine/physics.

#include "engine/scene/node.h"

namespace gd {

class PhysicsWorld;

class Scene : public Node {
 public:
  static RefPtr<Scene> create();
  Scene();
  const char* typeName() const override { return "Scene"; }

  /// The physics world of this scene, or null for a plain scene.
  virtual PhysicsWorld* physicsWorld() const { return nullptr; }
  /// False from the scene's onEnter until the fade that brings it in has ended.
  bool isTransitionFinished() const { return transitionFinished_; }

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

 private:
  bool transitionFinished_ = false;
};

/// Layer: a full-screen container node, placed by its bottom-left corner.
class Layer : public Node {
 public:
  static RefPtr<Layer> create();
  Layer();
  const char* typeName() const override { return "Layer"; }
};

/// A layer filled with one colour (fades, bands, dimmers).
class LayerColor : public Layer {
 public:
  static RefPtr<LayerColor> create(Color4B color);
  static RefPtr<LayerColor> create(Color4B color, Size size);
  explicit LayerColor(Color4B color);
  const char* typeName() const override { return "LayerColor"; }
  void draw(Renderer& renderer, const Affine& world) override;
};

}  // namespace gd
