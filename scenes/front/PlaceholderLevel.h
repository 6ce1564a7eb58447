#pragma once
// PlaceholderLevel: stands in for a level whose scene class is not written yet, so the map,
// the level-up popup and the next buttons can lead everywhere. It shows which level it
// stands for (its number, title and map picture), a home button that leads back to the map
// as a level's does (storing the level's number under "HandPointerPosition"; level 10
// stores 0), and a finish button that completes the level as a level does: the level-up
// popup for its number (on level 10 with the capture button, whose picture leads to the
// photo scene). The exit dialog owns the back key. Main thread only.

#include <string>

#include "engine/base/ref.h"
#include "engine/events/event.h"
#include "scenes/base/loadAd.h"

namespace gd {
class EventListenerTouchOneByOne;
class Scene;
class Sprite;
class Touch;
}  // namespace gd

class LevelUp;
class exitMenu;

class PlaceholderLevel : public loadAd {
 public:
  /// A plain scene holding a placeholder for level `level` (1 .. 10); null otherwise.
  static gd::RefPtr<gd::Scene> createScene(int level);
  static gd::RefPtr<PlaceholderLevel> create(int level);
  const char* typeName() const override { return "PlaceholderLevel"; }

  void onEnter() override;
  bool onTouchBegan(gd::Touch* touch, gd::Event* event);
  /// The capture button's picture (level 10): on to the photo scene when it was written.
  void onScreenShot(bool succeeded, const std::string& path);

  [[nodiscard]] int level() const { return level_; }
  [[nodiscard]] gd::Sprite* homeButton() const { return home_; }
  [[nodiscard]] gd::Sprite* finishButton() const { return finish_; }
  /// The level-up popup once the level is finished, else null.
  [[nodiscard]] LevelUp* levelUp() const { return popup_; }

 private:
  bool init(int level);
  void finish();

  int level_ = 0;
  gd::Sprite* home_ = nullptr;
  gd::Sprite* finish_ = nullptr;
  gd::Node* capture_ = nullptr;
  LevelUp* popup_ = nullptr;
  exitMenu* exit_ = nullptr;
  gd::RefPtr<gd::EventListenerTouchOneByOne> touchListener_;
  bool entered_ = false;
};
