/*
 * Shows the logo for a fixed time, then moves to the main menu. init() empties the stored
 * promotion state, builds the particle and the logo, starts the promotion downloader and arms a
 * timeout on the logo node. The entry callback separately plays the animation and the jingle; it
 * never changes the scene. Only the timeout calls loadNextScene() here, and nextSceneRequested_
 * lets that method act once.
 */
#include "scenes/front/Splash.h"

#include "app/common/GameLog.h"
#include "app/common/SettingsKeys.h"
#include "engine/actions/builders.h"
#include "engine/events/event_dispatcher.h"
#include "engine/net/http_client.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/timeline/scene_reader.h"
#include "engine/timeline/timeline.h"
#include "promo/Promotion.h"
#include "scenes/front/MainMenu.h"

namespace {

// The stored marker is this four-letter text, not a null pointer or an empty string, so a reader
// has to compare text.
constexpr const char* kNull = "NULL";
constexpr gd::Vec2 kPodiumPosition{480, 270};
constexpr int kPodiumZ = 6;
constexpr gd::Vec2 kLogoPosition{480, 320};
constexpr gd::Vec2 kLogoAnchor{0.5f, 0.5f};
constexpr int kLogoZ = 0;
// Node names of what the code makes (the files' names), as scripts address them.
constexpr const char* kPodiumName = "onPodium";

}  // namespace

gd::RefPtr<gd::Scene> Splash::createScene() {
  gd::RefPtr<Splash> layer = create();
  if (!layer) return nullptr;
  gd::RefPtr<gd::Scene> scene = gd::Scene::create();
  scene->addChild(layer.get());
  return scene;
}

gd::RefPtr<Splash> Splash::create() {
  gd::RefPtr<Splash> layer = gd::make<Splash>();
  if (!layer->init()) return nullptr;
  return layer;
}

bool Splash::init() {
  // Done before the particle and the logo are made, so that their textures are loaded after the
  // purge and not dropped by it.
  gd::TextureCache::shared().removeAllTextures();

  // This run's promotion state starts empty.
  keys::set(keys::kRulesMetaResponce, kNull);
  keys::set(keys::kRulesExitMetaResponce, kNull);
  keys::set(keys::kExitImagePath, kNull);
  keys::set(keys::kAdImagePath, kNull);
  keys::set(keys::kNewImagePath, kNull);
  keys::set(keys::kLaodingImages, true);
  keys::set(keys::kDownloadAdImageComplete, false);
  keys::set(keys::kDownloadExitImageComplete, false);
  keys::set(keys::kDownloadThumbImageComplete, false);

  gd::RefPtr<gd::ParticleSystem> podium = gd::ParticleSystem::create(kPodiumParticleFile);
  podium->setName(kPodiumName);
  podium->setPosition(kPodiumPosition);
  addChild(podium.get(), kPodiumZ);
  // Stopped at once so that nothing is emitted during the fade in; resetSystem() in the entry
  // callback starts it with the jingle.
  podium->stopSystem();
  podium_ = podium.get();

  // A logo file that cannot be read (logged by the reader) leaves an empty logo: the
  // splash still times out and moves on.
  gd::RefPtr<gd::Node> logo = gd::SceneReader::createNode(kLogoFile);
  if (!logo) logo = gd::Node::create();
  logoTimeline_ = gd::SceneReader::createTimeline(kLogoFile);
  logo->setPosition(kLogoPosition);
  logo->setAnchorPoint(kLogoAnchor);
  addChild(logo.get(), kLogoZ);
  // Parked at frame 0 before it is attached, so the logo holds its first frame until the entry
  // callback plays kLogoAnimation.
  if (logoTimeline_) {
    logoTimeline_->gotoFrameAndPause(0);
    logo->runAction(logoTimeline_);
  }
  logo_ = logo.get();

  // The downloader's once-per-run state follows the stored state reset above.
  Promotion* promotion = Promotion::instance();
  // reset() goes before callForLinks(), so that the new requests do not start on the downloader's
  // old state.
  promotion->reset();
  promotion->callForLinks();

  // The wait counts on the logo node, apart from the intro on the layer. With 5.0 s here and 1.0 s
  // in loadNextScene(), the scene change starts 6 s after the logo begins to run.
  logo->runAction(gd::seq(gd::wait(kLinksTimeout), gd::call([this] {
                            if (nextSceneRequested_) return;
                            gd::HttpClient::shared().shutdown();
                            loadNextScene();
                          })));
  return true;
}

void Splash::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  if (introStarted_) return;
  introStarted_ = true;
  // Timed from the end of the entry: the animation at 0 s, particle and jingle at 1.0 s, end of
  // the chain at 2.66 s.
  runAction(gd::seq(gd::call([this] {
                      if (logoTimeline_) logoTimeline_->play(kLogoAnimation, false);
                    }),
                    gd::wait(kJingleDelay), gd::call([this] {
                      if (gd::ParticleSystem* podium = podium_.get()) podium->resetSystem();
                      playEffect(kJingle, false);
                    }),
                    gd::wait(kJingleTail)));
}

void Splash::loadNextScene() {
  if (nextSceneRequested_) return;
  gameLog("load next scene crash");
  // Set before the delayed action rather than inside it, so that a second call during the one
  // second wait returns at the guard.
  nextSceneRequested_ = true;
  runAction(gd::seq(gd::wait(kNextSceneDelay), gd::call([this] {
                      // The splash's own listeners (and those of its children) only: the
                      // dispatcher is shared by the whole engine.
                      gd::EventDispatcher::shared().removeListenersForNode(this, true);
                      runScene(MainMenu::createScene());
                    })));
}
