/*
 * Builds the photo scene in init() and handles its buttons in one menu callback. The three items
 * share eventHandler(), which tells them apart by comparing the sender with the stored pointers.
 * Home and replay replace the scene; save hides the menu, captures the screen and gets the menu
 * back in onScreenShot(). A button that cannot be created makes the set-up fail, while a missing
 * picture only leaves photo_ null.
 */
#include "scenes/front/GamePlaySceneSnapShot.h"

#include "app/common/SettingsKeys.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "promo/messages/AdMessages.h"
#include "promo/exitMenu.h"
#include "scenes/front/Capture.h"
#include "scenes/front/MainMenu.h"
#include "scenes/front/LevelTable.h"

namespace {

constexpr gd::Vec2 kHomePosition{84, 220};
constexpr gd::Vec2 kReplayPosition{84, 80};
constexpr gd::Vec2 kSavePosition{84, -60};
// The buttons' pulse (Animations::scaleUpDown).
constexpr float kPulseStep = 0.3f;
constexpr float kPulseUp = 1.1f;
constexpr float kPulseDown = 1.0f;
constexpr int kMenuZOrder = 5;
constexpr int kPhotoZOrder = 0;
constexpr float kExitGlobalZ = 10.0f;
constexpr int kExitZOrder = 30;
constexpr const char* kClickSound = "sounds/selection.mp3";

}  // namespace

gd::RefPtr<gd::Scene> GamePlaySceneSnapShot::createScene() {
  gd::RefPtr<GamePlaySceneSnapShot> layer = create();
  if (!layer) return nullptr;
  gd::RefPtr<gd::Scene> scene = gd::Scene::create();
  scene->addChild(layer.get());
  return scene;
}

gd::RefPtr<GamePlaySceneSnapShot> GamePlaySceneSnapShot::create() {
  gd::RefPtr<GamePlaySceneSnapShot> layer = gd::make<GamePlaySceneSnapShot>();
  if (!layer->init()) return nullptr;
  return layer;
}

bool GamePlaySceneSnapShot::init() {
  auto handler = [this](gd::MenuItem* sender) { eventHandler(sender); };

  // Home, save and replay, each pulsing; save starts invisible at scale 0.
  gd::RefPtr<gd::MenuItemImage> home = gd::MenuItemImage::create("home.png", "home.png", handler);
  gd::RefPtr<gd::MenuItemImage> save = gd::MenuItemImage::create("save.png", "save.png", handler);
  gd::RefPtr<gd::MenuItemImage> replay = gd::MenuItemImage::create("replay.png", "replay.png", handler);
  if (!home || !save || !replay) return false;
  // The members are plain pointers; the local references keep the items alive until the menu, a
  // child of this layer, holds them.
  home_ = home.get();
  save_ = save.get();
  replay_ = replay.get();
  home_->setPosition(kHomePosition);
  scaleUpDown(home_, kPulseStep, kPulseUp, kPulseDown);
  save_->setPosition(kSavePosition);
  save_->setScale(0.0f);
  save_->setVisible(false);
  scaleUpDown(save_, kPulseStep, kPulseUp, kPulseDown);
  replay_->setPosition(kReplayPosition);
  scaleUpDown(replay_, kPulseStep, kPulseUp, kPulseDown);

  gd::RefPtr<gd::Menu> menu = gd::Menu::create({home_, replay_, save_});
  menu->setName("buttonMenu");
  menu->setPosition(0, 0);
  addChild(menu.get(), kMenuZOrder);
  menu_ = menu.get();

  // The picture, stretched over the whole window whatever its pixel size.
  if (gd::RefPtr<gd::Sprite> photo = Capture::loadPicture()) {
    photo->setPosition(0, 0);
    photo->setAnchorPoint({0, 0});
    addChild(photo.get(), kPhotoZOrder);
    const gd::Size window = gd::Director::shared().view().winSizeInPixels();
    // The box is measured before any scaling, so window size over box size is the scale itself: a
    // picture 960 wide in a window 1920 wide gets 2. An empty box would mean a division by zero,
    // so it keeps its scale.
    const gd::Size box = photo->boundingBox().size;
    if (box.width > 0 && box.height > 0)
      photo->setScale(window.width / box.width, window.height / box.height);
    photo_ = photo.get();
  }
  // Comes after the buttons and the picture are made, so their textures are in use and stay.
  gd::TextureCache::shared().removeUnusedTextures();

  gd::RefPtr<exitMenu> dialog = exitMenu::createExitMenu(nullptr, this);
  if (dialog) {
    dialog->setGlobalZOrder(kExitGlobalZ);
    addChild(dialog.get(), kExitZOrder);
    exit_ = dialog.get();
  }
  return true;
}

void GamePlaySceneSnapShot::eventHandler(gd::MenuItem* sender) {
  stopAllEffect();
  playEffect(kClickSound, false);
  gd::EventDispatcher& dispatcher = gd::EventDispatcher::shared();
  if (sender == home_) {
    // The disabled item and the removed listeners keep a second tap from starting another scene
    // change; the true extends the removal to the subtree, where the menu is.
    home_->setEnabled(false);
    dispatcher.removeListenersForNode(this, true);
    runScene(MainMenu::createScene());
  } else if (sender == replay_) {
    replay_->setEnabled(false);
    dispatcher.removeListenersForNode(this, true);
    stopAllActions();
    // This also cuts off the click started at the top of the handler, so it is played again.
    stopAllEffect();
    playEffect(kClickSound, false);
    // Stored before the level is created, so code that reads it during creation finds 9.
    keys::set(keys::kCLevel, kReplayLevel);
    runScene(LevelTable::createLevelScene(kReplayLevel));
  } else if (sender == save_) {
    // Hidden first because the capture takes the next drawn frame, which would otherwise show the
    // buttons.
    menu_->setVisible(false);
    playEffect(Capture::kCameraSound, false);
    // The callback can hold a plain this because captureScreen() drops it once the owner is gone.
    Capture::captureScreen(this, [this](bool ok, const std::string& path) { onScreenShot(ok, path); });
  }
}

void GamePlaySceneSnapShot::onScreenShot(bool succeeded, const std::string& path) {
  if (succeeded) AdMessages::savePhoto();
  // The buttons come back after a failed picture too: without them the scene would have no
  // way out but the back key.
  menu_->setVisible(true);
}
