/*
 * Sets up scenes and layers at the design size, placed without regard to their anchor, and lets a
 * scene record whether its entrance has finished.
 */
#include "engine/scene/scene.h"

#include "engine/base/config.h"

namespace gd {

RefPtr<Scene> Scene::create() { return make<Scene>(); }

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({config::kDesignWidth, config::kDesignHeight});
}

void Scene::onEnter() {
  // Cleared before the base call, so code run inside Node::onEnter already reads false.
  transitionFinished_ = false;
  Node::onEnter();
}

void Scene::onEnterTransitionDidFinish() {
  transitionFinished_ = true;
  Node::onEnterTransitionDidFinish();
}

void Scene::onExit() {
  Node::onExit();
  // Cleared last, so code run by the exit still sees the earlier value.
  transitionFinished_ = false;
}

RefPtr<Layer> Layer::create() { return make<Layer>(); }

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({config::kDesignWidth, config::kDesignHeight});
}

RefPtr<LayerColor> LayerColor::create(Color4B color) { return make<LayerColor>(color); }

RefPtr<LayerColor> LayerColor::create(Color4B color, Size size) {
  auto l = make<LayerColor>(color);
  // Replaces the design size set by the Layer constructor.
  l->setContentSize(size);
  return l;
}

LayerColor::LayerColor(Color4B color) {
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
}

}  // namespace gd
