/*
 * Builds a scene around one layer, made by create and init, and holds the ad loading screen back
 * until that layer first enters.
 */
#include "app/LaunchPlaceholder.h"

#include "engine/base/color.h"
#include "engine/scene/scene.h"

namespace {

constexpr gd::Color4B kBackground{191, 230, 255, 255};
constexpr gd::Vec2 kSoundButton{62, 590};

}  // namespace

gd::RefPtr<gd::Scene> LaunchPlaceholder::createScene() {
  gd::RefPtr<LaunchPlaceholder> layer = create();
  if (!layer) return nullptr;
  gd::RefPtr<gd::Scene> scene = gd::Scene::create();
  scene->addChild(layer.get());
  return scene;
}

gd::RefPtr<LaunchPlaceholder> LaunchPlaceholder::create() {
  gd::RefPtr<LaunchPlaceholder> layer = gd::make<LaunchPlaceholder>();
  if (!layer->init()) return nullptr;
  return layer;
}

bool LaunchPlaceholder::init() {
  gd::RefPtr<gd::LayerColor> background = gd::LayerColor::create(kBackground);
  background->setName("background");
  // Order -1 keeps the background behind siblings added at 0 or above.
  addChild(background.get(), -1);
  addSoundButton(kSoundButton, this);
  return true;
}

void LaunchPlaceholder::onEnter() {
  loadAd::onEnter();
  // The base class handles every entry, but a repeated one stops here, so loadInterAd runs once
  // per layer.
  if (started_) return;
  started_ = true;
  loadInterAd(this, nullptr);
}
