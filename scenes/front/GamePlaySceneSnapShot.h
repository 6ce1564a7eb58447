#pragma once
// GamePlaySceneSnapShot: the photo scene. It shows the last picture ("GalleryImageName.png"
// of the writable directory) stretched over the whole window, with three pulsing buttons:
// home (the main menu), replay (the stage-dance level, level 9, whichever level took the
// picture) and save (created invisible at scale 0, so in practice not offered: when shown,
// it captures the screen again and asks the Java part to save the picture to the gallery).
// The exit dialog owns the back key. Main thread only.

#include <string>

#include "engine/base/ref.h"
#include "scenes/base/loadAd.h"

namespace gd {
class Menu;
class MenuItem;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace gd

class exitMenu;

class GamePlaySceneSnapShot : public loadAd {
 public:
  /// The level replay leads to (the stage dance), also written to "cLevel".
  static constexpr int kReplayLevel = 9;

  /// A plain scene holding a new photo scene layer; null when the set-up fails.
  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<GamePlaySceneSnapShot> create();
  const char* typeName() const override { return "GamePlaySceneSnapShot"; }

  /// The buttons' callback (sender: the item tapped).
  void eventHandler(gd::MenuItem* sender);
  /// After the save item's capture: sends "savePhoto" when the picture was written, and
  /// shows the buttons again either way.
  void onScreenShot(bool succeeded, const std::string& path);

  // --- parts, for tests ------------------------------------------------------------------
  [[nodiscard]] gd::MenuItemImage* homeItem() const { return home_; }
  [[nodiscard]] gd::MenuItemImage* replayItem() const { return replay_; }
  [[nodiscard]] gd::MenuItemImage* saveItem() const { return save_; }
  [[nodiscard]] gd::Menu* buttonMenu() const { return menu_; }
  /// The picture, or null when there was none to show.
  [[nodiscard]] gd::Sprite* photo() const { return photo_; }
  [[nodiscard]] exitMenu* exitDialog() const { return exit_; }

 private:
  bool init();

  exitMenu* exit_ = nullptr;
  gd::MenuItemImage* home_ = nullptr;
  gd::MenuItemImage* replay_ = nullptr;
  gd::MenuItemImage* save_ = nullptr;
  gd::Menu* menu_ = nullptr;
  gd::Sprite* photo_ = nullptr;
};
