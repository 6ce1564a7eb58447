#pragma once
// GamePlaySceneSelection: the map of the heroine's day. Ten level buttons along a path
// ("Selection.csb"), a pointing hand and an indicator that mark the level to play next
// (placed by "HandPointerPosition"), a dancing figure, a home button back to the main menu,
// the sound button and the exit dialog. Every level is always open: a tap on a button
// starts that level (LevelTable). The map is made anew each time it is shown.
//
// Once a button has been taken the layer's listeners are gone, so further taps during the
// fade do nothing. Main thread only.

#include <array>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/events/event.h"
#include "scenes/base/loadAd.h"
#include "scenes/front/LevelTable.h"

namespace gd {
class EventListenerTouchOneByOne;
class ParticleSystem;
class Scene;
class Sprite;
class Timeline;
class Touch;
struct Acceleration;
}  // namespace gd

class exitMenu;

class GamePlaySceneSelection : public loadAd {
 public:
  static constexpr const char* kMapFile = "Selection.csb";
  static constexpr const char* kIntroAnimation = "ani1";
  /// Where the hand and the indicator stand for each "HandPointerPosition" N = 0 .. 9 (the
  /// level last left; entry N marks the button of level N + 1).
  // clang-format off
  static constexpr std::array<gd::Vec2, LevelTable::kLevelCount> kHandPositions{{
      {872, 200}, {669, 289}, {834, 419}, {670, 433}, {769, 588},
      {703, 583}, {536, 562}, {312, 436}, {232, 328}, {462, 278}}};
  static constexpr std::array<gd::Vec2, LevelTable::kLevelCount> kIndicatorPositions{{
      {835, 89}, {633, 179}, {798, 309}, {634, 322}, {732, 477},
      {598, 519}, {431, 498}, {206, 372}, {127, 263}, {356, 213}}};
  // clang-format on

  /// A plain scene holding a new map; null when the set-up fails.
  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<GamePlaySceneSelection> create();
  const char* typeName() const override { return "GamePlaySceneSelection"; }

  /// The table entry for "HandPointerPosition" = n. Values past the tables (10, written when
  /// the final level's popup leads home, or anything else outside 0 .. 9) take entry 0: the
  /// day is over and the hand points at its first level again.
  [[nodiscard]] static int pointerEntry(int n);

  void onEnter() override;
  /// The intro: the map's timeline plays "ani1" in a loop.
  void onEnterTransitionDidFinish() override;

  bool onTouchBegan(gd::Touch* touch, gd::Event* event);
  void onTouchMoved(gd::Touch* touch, gd::Event* event);
  void onTouchEnded(gd::Touch* touch, gd::Event* event);
  void onTouchCancelled(gd::Touch* touch, gd::Event* event);
  void onAcceleration(const gd::Acceleration& acc, gd::Event* event) {}

  // --- parts, for tests ------------------------------------------------------------------
  [[nodiscard]] gd::Node* mapRoot() const { return root_; }
  [[nodiscard]] gd::Timeline* timeline() const { return timeline_; }
  /// The button of level n (1 .. 10), or null.
  [[nodiscard]] gd::Node* levelButton(int n) const {
    return LevelTable::isLevel(n) ? buttons_[size_t(n - 1)] : nullptr;
  }
  [[nodiscard]] gd::Sprite* homeButton() const { return home_.get(); }
  [[nodiscard]] gd::Node* dancer() const { return dance_; }
  [[nodiscard]] gd::Node* handPointer() const { return hand_; }
  [[nodiscard]] gd::Node* indicator() const { return indicator_; }
  [[nodiscard]] gd::ParticleSystem* clickParticle() const { return click_.get(); }
  [[nodiscard]] exitMenu* exitDialog() const { return exit_; }
  [[nodiscard]] gd::EventListenerTouchOneByOne* touchListener() const { return touchListener_.get(); }

 private:
  bool init();
  // The layer's space point of a touch.
  gd::Vec2 touchPoint(gd::Touch* touch) const;
  // Leaves for `scene` after a level button: the click, the listeners removed, the fade.
  void openLevel(int n);

  gd::Node* root_ = nullptr;
  gd::Timeline* timeline_ = nullptr;
  std::array<gd::Node*, LevelTable::kLevelCount> buttons_{};
  gd::RefPtr<gd::Sprite> home_;
  gd::Node* dance_ = nullptr;
  gd::Node* hand_ = nullptr;
  gd::Node* indicator_ = nullptr;
  gd::RefPtr<gd::ParticleSystem> click_;
  gd::RefPtr<gd::Node> rootHold_;  // the map root until entry adds it
  exitMenu* exit_ = nullptr;
  gd::RefPtr<gd::EventListenerTouchOneByOne> touchListener_;
  bool entered_ = false;
};
