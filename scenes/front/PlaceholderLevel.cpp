#include "scenes/front/PlaceholderLevel.h"

#include <string>

#include "app/SettingsKeys.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "promo/exitMenu.h"
#include "scenes/front/Capture.h"
#include "scenes/front/GamePlaySceneSelection.h"
#include "scenes/front/LevelTable.h"
#include "scenes/front/LevelUp.h"

namespace {

constexpr gd::Color4B kBackground{255, 236, 214, 255};
constexpr gd::Vec2 kTitlePosition{480, 540};
constexpr gd::Vec2 kPicturePosition{480, 330};
constexpr float kPictureScale = 1.8f;
constexpr gd::Vec2 kHomePosition{70, 570};
constexpr gd::Vec2 kFinishPosition{480, 110};
constexpr gd::Vec2 kSoundButton{890, 570};
constexpr int kButtonZOrder = 1;
constexpr gd::Vec2 kBandScale{9.8f, 10.0f};
constexpr gd::Vec2 kBandPosition{0, 640};
constexpr int kBandZOrder = 20;
constexpr float kExitGlobalZ = 10.0f;
constexpr int kExitZOrder = 30;
constexpr const char* kClickSound = "sounds/selection.mp3";

// A bounding box lies in its parent's space, so the world point is converted there first; a node
// without a parent is tested with the point as it is. Null and hidden nodes count as not hit.
bool hits(const gd::Node* n, gd::Vec2 world) {
  if (!n || !n->isVisible()) return false;
  const gd::Node* parent = n->parent();
  return n->boundingBox().containsPoint(parent ? parent->convertToNodeSpace(world) : world);
}

// The returned pointer is not owning: the layer's child list keeps the sprite alive. When the file
// gives no sprite, nothing is added and the result is null.
gd::Sprite* addPicture(gd::Node* layer, const std::string& file, const char* name, gd::Vec2 pos, int z) {
  gd::RefPtr<gd::Sprite> s = gd::Sprite::create(file);
  if (!s) return nullptr;
  s->setName(name);
  s->setPosition(pos);
  layer->addChild(s.get(), z);
  return s.get();
}

}  // namespace

gd::RefPtr<gd::Scene> PlaceholderLevel::createScene(int level) {
  gd::RefPtr<PlaceholderLevel> layer = create(level);
  if (!layer) return nullptr;
  gd::RefPtr<gd::Scene> scene = gd::Scene::create();
  scene->addChild(layer.get());
  return scene;
}

gd::RefPtr<PlaceholderLevel> PlaceholderLevel::create(int level) {
  gd::RefPtr<PlaceholderLevel> layer = gd::make<PlaceholderLevel>();
  if (!layer->init(level)) return nullptr;
  return layer;
}

bool PlaceholderLevel::init(int level) {
  // The range is checked before the number goes into any file name; level 3, for example, uses
  // PlaceholderLevel/3.png and Selection/btn_3.png.
  if (!LevelTable::isLevel(level)) return false;
  level_ = level;
  const std::string number = std::to_string(level);

  gd::RefPtr<gd::LayerColor> background = gd::LayerColor::create(kBackground);
  background->setName("background");
  addChild(background.get(), -1);
  addPicture(this, "PlaceholderLevel/" + number + ".png", "title", kTitlePosition, 0);
  if (gd::Sprite* picture =
          addPicture(this, "Selection/btn_" + number + ".png", "picture", kPicturePosition, 0)) {
    picture->setScale(kPictureScale);
  }
  home_ = addPicture(this, "home.png", "home", kHomePosition, kButtonZOrder);
  finish_ = addPicture(this, "PlaceholderLevel/finish.png", "finish", kFinishPosition, kButtonZOrder);
  // The title and the map picture may be missing, but without both buttons the level could not be
  // left or completed, so the set-up fails.
  if (!home_ || !finish_) return false;

  touchListener_ = gd::EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(true);
  touchListener_->onTouchBegan = [this](gd::Touch* t, gd::Event* e) { return onTouchBegan(t, e); };
  gd::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(touchListener_, this);
  return true;
}

void PlaceholderLevel::onEnter() {
  // A layer can enter more than once; the flag keeps a second entry from adding these children
  // again.
  if (!entered_) {
    entered_ = true;
    addSoundButton(kSoundButton, this);
    if (gd::RefPtr<gd::Sprite> band = gd::Sprite::create("black.png")) {
      band->setName("black");
      // With the anchor at its lower left corner, the band grows up and to the right from (0,
      // 640).
      band->setAnchorPoint({0, 0});
      band->setScale(kBandScale.x, kBandScale.y);
      band->setPosition(kBandPosition);
      addChild(band.get(), kBandZOrder);
    }
    if (gd::RefPtr<exitMenu> dialog = exitMenu::createExitMenu(nullptr, this)) {
      dialog->setGlobalZOrder(kExitGlobalZ);
      addChild(dialog.get(), kExitZOrder);
      exit_ = dialog.get();
    }
  }
  loadAd::onEnter();
}

bool PlaceholderLevel::onTouchBegan(gd::Touch* touch, gd::Event* event) {
  if (!isSceneTouchEnable()) return false;
  const gd::Vec2 world = touch->getLocation();

  // finish() sets the scale of home to 0, and this test then keeps home from answering under the
  // popup.
  if (hits(home_, world) && home_->scaleX() > 0) {
    // As a level's home: the map's hand then points past this level (the last one: 0).
    disableSceneTouch();
    stopAllActions();
    stopAllEffect();
    keys::set(keys::kHandPointerPosition, level_ == LevelTable::kLastLevel ? 0 : level_);
    playEffect(kClickSound, false);
    gd::EventDispatcher::shared().removeListenersForNode(this, true);
    runWithInterScene(GamePlaySceneSelection::createScene());
    return true;
  }
  if (!popup_ && hits(finish_, world)) {
    playEffect(kClickSound, false);
    finish();
    return true;
  }
  // capture_ is set on the last level only, and the button answers once the popup reports that it
  // is ready for touches.
  if (capture_ && popup_ && popup_->isTouchReady() && hits(capture_, world)) {
    // The button and the popup are hidden before the picture is taken so that neither appears in
    // it. Stopping the actions first keeps an animation from changing the button afterwards, and
    // the scale is put back to 1.
    capture_->stopAllActions();
    capture_->setVisible(false);
    popup_->setVisible(false);
    capture_->setScale(1.0f);
    Capture::takePicture(this, Capture::kCameraSound,
                         [this](bool ok, const std::string& path) { onScreenShot(ok, path); });
  }
  return true;
}

void PlaceholderLevel::finish() {
  gd::RefPtr<LevelUp> popup = LevelUp::createLevelUp(nullptr, this, level_);
  // Without a popup nothing has changed yet, so both buttons go on working.
  if (!popup) return;
  if (level_ == LevelTable::kLastLevel) {
    hideSoundBtn();
    capture_ = popup->returncapture();
  }
  addChild(popup.get(), LevelUp::kHostZOrder);
  popup->showLevel();
  popup_ = popup.get();
  home_->setScale(0.0f);
  finish_->setScale(0.0f);
}

void PlaceholderLevel::onScreenShot(bool succeeded, const std::string& path) {
  Capture::finishWithPhotoScene(this, succeeded);
}
