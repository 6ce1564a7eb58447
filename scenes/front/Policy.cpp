#include "scenes/front/Policy.h"

#include "app/common/SettingsKeys.h"
#include "engine/actions/builders.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "scenes/front/Splash.h"

gd::RefPtr<gd::Scene> Policy::createScene() {
  gd::RefPtr<Policy> layer = create();
  if (!layer) return nullptr;
  gd::RefPtr<gd::Scene> scene = gd::Scene::create();
  scene->addChild(layer.get());
  return scene;
}

gd::RefPtr<Policy> Policy::create() {
  gd::RefPtr<Policy> layer = gd::make<Policy>();
  if (!layer->init()) return nullptr;
  return layer;
}

bool Policy::init() {
  gd::TextureCache::shared().removeAllTextures();
  // The start-of-run settings, in this order.
  keys::set(keys::kScaleY, false);
  keys::set(keys::kAdData, 0);
  keys::set(keys::kSoundState, true);
  keys::set(keys::kEffectState, true);
  keys::set(keys::kFirstStart, true);
  keys::set(keys::kTouchState, true);
  keys::set(keys::kBannerAllowed, false);
  keys::set(keys::kUseCase, 2);
  keys::set(keys::kLoad, 5);
  keys::set(keys::kShow, 1);
  // The flags that gate input and are only written while a screen is up: a run that was
  // killed or quit under the ad loading screen or a promotion window left them true, and
  // the promotion panel and the main menu would ignore every touch for good.
  keys::set(keys::kIsOnLoading, false);
  keys::set(keys::kIsAdShowing, false);
  return true;
}

void Policy::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  // The flag lets a repeated entry pass without scheduling a second scene change.
  if (introStarted_) return;
  introStarted_ = true;
  runAction(gd::seq(gd::wait(kSplashDelay), gd::call([this] { runScene(Splash::createScene()); })));
}
