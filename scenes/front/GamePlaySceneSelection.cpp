#include "scenes/front/GamePlaySceneSelection.h"

#include <optional>
#include <string>
#include <vector>

#include "app/common/SettingsKeys.h"
#include "engine/actions/animate.h"
#include "engine/actions/builders.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/node_lookup.h"
#include "engine/timeline/scene_document.h"
#include "engine/timeline/scene_reader.h"
#include "engine/timeline/timeline.h"
#include "promo/exitMenu.h"
#include "scenes/front/MainMenu.h"

namespace {

// The band above the design space on taller screens (as on the main menu).
constexpr const char* kBlackBand = "black.png";
constexpr gd::Vec2 kBandScale{9.8f, 10.0f};
constexpr gd::Vec2 kBandPosition{0, 640};
constexpr int kBandZOrder = 20;

constexpr const char* kClickParticle = "particles/click_1.plist";
constexpr gd::Vec2 kClickPosition{480, 320};
constexpr int kClickZOrder = 6;

constexpr const char* kHomePicture = "home.png";
constexpr gd::Vec2 kHomePosition{445, 40};
constexpr int kHomeZOrder = 1;
constexpr gd::Vec2 kSoundButton{525, 40};
constexpr int kRootZOrder = 0;
constexpr float kExitGlobalZ = 10.0f;
constexpr int kExitZOrder = 30;

// The dancer: "Dance/0.png" .. "Dance/149.png", 0.1 s a frame, for ever.
constexpr const char* kDancePrefix = "Dance/";
constexpr int kDanceFrames = 150;
constexpr float kDanceFrameTime = 0.1f;

constexpr const char* kClickSound = "sounds/selection.mp3";

// Whether the layer point `p` lies in `n`'s bounding box. The box is in the parent's space;
// the authored parents sit at the layer's origin without scale, so the point is carried
// into that space through the world (the same point whenever the file keeps to that).
bool hits(const gd::Node* n, const gd::Node* layer, gd::Vec2 p) {
  if (!n) return false;
  const gd::Node* parent = n->parent();
  const gd::Vec2 local =
      parent && parent != layer ? parent->convertToNodeSpace(layer->convertToWorldSpace(p)) : p;
  return n->boundingBox().containsPoint(local);
}

}  // namespace

gd::RefPtr<gd::Scene> GamePlaySceneSelection::createScene() {
  gd::RefPtr<GamePlaySceneSelection> layer = create();
  if (!layer) return nullptr;
  gd::RefPtr<gd::Scene> scene = gd::Scene::create();
  scene->addChild(layer.get());
  return scene;
}

gd::RefPtr<GamePlaySceneSelection> GamePlaySceneSelection::create() {
  gd::RefPtr<GamePlaySceneSelection> layer = gd::make<GamePlaySceneSelection>();
  if (!layer->init()) return nullptr;
  return layer;
}

int GamePlaySceneSelection::pointerEntry(int n) { return n >= 0 && n < int(kHandPositions.size()) ? n : 0; }

bool GamePlaySceneSelection::init() {
  // 1. The previous scene's pictures go; the map's begin decoding on the worker threads
  //    while the set-up goes on (each sprite takes its own when it is made); listeners.
  gd::TextureCache::shared().removeAllTextures();
  const std::optional<gd::SceneDocument> map = gd::SceneDocument::load(kMapFile);
  std::vector<std::string> pictures;
  if (map) pictures = map->dependencies().pictures;
  pictures.insert(pictures.end(), {kBlackBand, kHomePicture});
  for (int i = 0; i < kDanceFrames; ++i) pictures.push_back(kDancePrefix + std::to_string(i) + ".png");
  gd::TextureCache::shared().prefetch(pictures);
  addAccelerationListener(this);
  touchListener_ = addTouchListener(this);

  // 2. The black band.
  if (gd::RefPtr<gd::Sprite> band = gd::Sprite::create(kBlackBand)) {
    band->setName("black");
    band->setAnchorPoint({0, 0});
    band->setScale(kBandScale.x, kBandScale.y);
    band->setPosition(kBandPosition);
    addChild(band.get(), kBandZOrder);
  }

  // 3. The click particle.
  click_ = gd::ParticleSystem::create(kClickParticle);
  click_->setName("click_1");

  // 4. The map and its timeline.
  if (!map) return false;  // logged by the reader
  rootHold_ = gd::SceneReader::createNode(*map, kMapFile);
  if (!rootHold_) return false;
  root_ = rootHold_.get();
  if (gd::RefPtr<gd::Timeline> timeline = gd::SceneReader::createTimeline(*map, kMapFile)) {
    timeline_ = timeline.get();
    root_->runAction(timeline);
  }

  // 5. Buttons, home, dancer.
  for (int n = LevelTable::kFirstLevel; n <= LevelTable::kLastLevel; ++n) {
    buttons_[size_t(n - 1)] = gd::requireChild(root_, LevelTable::level(n)->button, kMapFile);
  }
  home_ = gd::Sprite::create(kHomePicture);
  if (!home_) {
    // A missing picture costs the button its looks, not the map: the levels stay reachable.
    gd::logError("game", std::string("GamePlaySceneSelection: the picture '") + kHomePicture +
                             "' is missing; the home button is left empty");
    home_ = gd::Sprite::createEmpty();
  }
  home_->setName("home");
  dance_ = gd::requireChild(root_, "dance", kMapFile);

  // 6. The dancer dances for ever.
  if (dance_) {
    if (gd::RefPtr<gd::Animation> dance =
            gd::Animation::createNumbered(kDancePrefix, kDanceFrames, kDanceFrameTime)) {
      dance_->runAction(gd::repeatForever(gd::animate(dance)));
    }
  }

  // 7, 8. Hand and indicator at the entry for the level last left.
  const int entry = pointerEntry(keys::get(keys::kHandPointerPosition));
  hand_ = gd::requireChild(root_, "HandPointer", kMapFile);
  if (hand_) hand_->setPosition(kHandPositions[size_t(entry)]);
  indicator_ = gd::requireChild(root_, "IndiPart", kMapFile);
  if (indicator_) indicator_->setPosition(kIndicatorPositions[size_t(entry)]);
  return true;
}

void GamePlaySceneSelection::onEnter() {
  if (!entered_) {
    entered_ = true;
    home_->setPosition(kHomePosition);
    addChild(home_.get(), kHomeZOrder);
    addSoundButton(kSoundButton, this);  // no music of its own: what was playing goes on
    click_->setPosition(kClickPosition);
    addChild(click_.get(), kClickZOrder);
    click_->stopSystem();
    addChild(root_, kRootZOrder);
    rootHold_.reset();
    if (gd::RefPtr<exitMenu> dialog = exitMenu::createExitMenu(nullptr, this)) {
      dialog->setGlobalZOrder(kExitGlobalZ);
      addChild(dialog.get(), kExitZOrder);
      exit_ = dialog.get();
    }
  }
  loadAd::onEnter();
}

void GamePlaySceneSelection::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  if (timeline_) timeline_->play(kIntroAnimation, true);
}

gd::Vec2 GamePlaySceneSelection::touchPoint(gd::Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

bool GamePlaySceneSelection::onTouchBegan(gd::Touch* touch, gd::Event* event) {
  if (!isSceneTouchEnable()) return false;
  const gd::Vec2 p = touchPoint(touch);
  click_->setPosition(p);
  click_->resetSystem();

  if (hits(home_.get(), this, p)) {
    leaveScene(MainMenu::createScene());
    return true;
  }
  for (int n = LevelTable::kFirstLevel; n <= LevelTable::kLastLevel; ++n) {
    if (hits(buttons_[size_t(n - 1)], this, p)) {
      openLevel(n);
      break;
    }
  }
  return true;
}

void GamePlaySceneSelection::openLevel(int n) {
  playEffect(kClickSound, false);
  gd::RefPtr<gd::Scene> level = LevelTable::createLevelScene(n);
  if (!level) return;  // logged; the map stays usable
  gd::EventDispatcher::shared().removeListenersForNode(this);
  runScene(level);
}

// A claimed touch's moves and release change nothing on the map.
void GamePlaySceneSelection::onTouchMoved(gd::Touch* touch, gd::Event* event) {}
void GamePlaySceneSelection::onTouchEnded(gd::Touch* touch, gd::Event* event) {}
void GamePlaySceneSelection::onTouchCancelled(gd::Touch* touch, gd::Event* event) {}
