#pragma once
// GamePlaySceneGym: level 6, the work-out ("gym.csb"). The heroine works out at three
// stations in a fixed order: hula hoop, jumping jacks, the exercise bike. Each station is
// worked by pressing and holding its button until the hold bar ("bar", its filling "timer"
// scaled from 0 to 1 over 10 s of holding) is full; letting go early pauses the bar, the next
// press continues from there. Two women sit in the background and idle. After the third
// station, the level-up popup for level 6.
//
// A station is disabled, enabled (its hint loops on the button panel, a press starts the
// fill) or holding (finger down, bar filling). The scene file has no timeline of its own;
// the three figures run the level's character timelines, the seated women, the panel and
// the caption their own. Physics-world variant of LevelBase. Main thread only.

#include <array>

#include "engine/base/ref.h"
#include "scenes/levels/LevelBase.h"

namespace gd {
class PhysicsWorld;
class Scene;
class Sprite;
class Timeline;
}  // namespace gd

class GamePlaySceneGym : public LevelBase {
 public:
  static constexpr int kLevel = 6;
  static constexpr int kStations = 3;
  /// Seconds of holding that fill the bar from empty.
  static constexpr float kFillTime = 10.0f;
  /// After the intro's wait: the panel comes, then station 1 is offered this much later.
  static constexpr float kPanelComeTime = 1.4f;
  /// The seated women restart their animations this often (seconds).
  static constexpr float kBackgroundRound = 3.6667f;
  /// From the third station's full bar to the level-up popup (seconds).
  static constexpr float kLastWait = 1.7f;
  /// Frames where the panel and a figure stop (the panel at rest, the figure standing).
  static constexpr int kPanelRestFrame = 50;
  static constexpr int kFigureRestFrame = 20;
  static constexpr int kCaptionOffFrame = 0;

  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<GamePlaySceneGym> create(gd::PhysicsWorld* world);

  GamePlaySceneGym();
  ~GamePlaySceneGym() override;

  // --- state, for tests and scripts (k = 0 .. 2, stations 1 .. 3) ---------------------------
  [[nodiscard]] bool isStationEnabled(int k) const { return enabled_[size_t(k)]; }
  [[nodiscard]] bool isHolding(int k) const { return holding_[size_t(k)]; }
  [[nodiscard]] gd::Node* stationButton(int k) const { return btn_[size_t(k)]; }
  [[nodiscard]] gd::Node* figure(int k) const { return girl_[size_t(k)]; }
  [[nodiscard]] gd::Node* bar() const { return bar_; }
  [[nodiscard]] gd::Node* timer() const { return timer_; }
  /// The bar's fill, 0 .. 1 (the timer's scale).
  [[nodiscard]] float fill() const;
  [[nodiscard]] gd::Timeline* panelTimeline() const { return btnsTimeline_.get(); }
  [[nodiscard]] gd::Timeline* captionTimeline() const { return textTimeline_.get(); }
  [[nodiscard]] gd::Sprite* arrow() const { return arrow_.get(); }

 protected:
  bool setUpLevel() override;
  gd::Node* characterNode(int i) override;
  void enterLevel() override;
  void introStart() override;
  gd::RefPtr<gd::ActionInterval> introSequence() override;
  void touchEndedLevel(gd::Vec2 p) override;

 private:
  // A press on station k's button while it is enabled: the fill runs from where it is.
  void press(int k);
  // The bar is full: station k is done, the next one offered (or the level completes).
  void stationDone(int k);

  std::array<gd::Node*, kStations> girl_{};
  gd::Node* girl1Sirtting_ = nullptr;
  gd::Node* girl2Sirtting_ = nullptr;
  gd::Node* btns_ = nullptr;
  std::array<gd::Node*, kStations> btn_{};
  gd::Node* bar_ = nullptr;
  gd::Node* timer_ = nullptr;
  gd::Node* text_ = nullptr;
  gd::RefPtr<gd::Sprite> arrow_;  // made, never shown

  gd::RefPtr<gd::Timeline> girl1SirttingTimeline_;
  gd::RefPtr<gd::Timeline> girl2SirttingTimeline_;
  gd::RefPtr<gd::Timeline> btnsTimeline_;
  gd::RefPtr<gd::Timeline> textTimeline_;

  // True while station k's button takes a press / while its exercise runs under the finger.
  std::array<bool, kStations> enabled_{};
  std::array<bool, kStations> holding_{};
};
