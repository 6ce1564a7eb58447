#pragma once
// LevelUp: the reward popup a level adds on top of itself when its last step is done. It
// plays the authored reward of "levelUpMenu.csb" (the board slides in, the eight small
// rewards are shuffled onto it, one toy is given with a zoom, stars and hearts burst, a
// congratulation sounds) and then offers home (the level map), replay (the same level) and
// next (the following level). The final level hides next and shows a capture button
// instead (returncapture).
//
// How a level uses it (its completion, the last call of its last step):
//
//   gd::RefPtr<LevelUp> popup = LevelUp::createLevelUp(nullptr, this, kLevelNumber);
//   if (popup) {
//     addChild(popup.get(), LevelUp::kHostZOrder);
//     popup->showLevel();
//   }
//   // then scale the level's own home and next buttons to 0
//
// The popup is a layer, a child of the level, and dies with it. Its touch listener never
// claims a touch, so the level below hears every touch too (the final level handles the
// capture button itself). States: created (particles stopped, touches ignored) ->
// showLevel (about 7 s, touches ignored and silent) -> ready (buttons answer) -> one button
// taken (listeners removed, scene replaced). Main thread only.

#include <array>
#include <functional>
#include <utility>

#include "engine/base/ref.h"
#include "engine/events/event.h"
#include "scenes/base/Animations.h"
#include "scenes/base/Music.h"

namespace gd {
class EventListenerTouchOneByOne;
class Layer;
class Menu;
class ParticleSystem;
class Sprite;
class Timeline;
class Touch;
}  // namespace gd

class LevelUp : public Animations, public Music {
 public:
  static constexpr const char* kMenuFile = "levelUpMenu.csb";
  /// The local z-order at which a level adds the popup.
  static constexpr int kHostZOrder = 20;
  /// Seconds from showLevel() to the buttons answering (the sum of the sequence's waits).
  static constexpr float kReadyTime = 0.5f + 4.0f + 0.3333f + 2.0f + 0.15f;
  static constexpr int kRewardCount = 8;

  /// The popup for level `level` (1 .. 10) over `host` (the level scene layer; may be null
  /// in tests), with `menu` (may be null) disabled and hidden. Null when the set-up fails
  /// (the scene file cannot be loaded). Does not add the popup anywhere.
  static gd::RefPtr<LevelUp> create(gd::Menu* menu, gd::Layer* host, int level);
  /// The same as create(menu, host, level).
  static gd::RefPtr<LevelUp> createLevelUp(gd::Menu* menu, gd::Layer* host, int level) {
    return create(menu, host, level);
  }
  const char* typeName() const override { return "LevelUp"; }

  /// Runs the reward sequence on the popup: "inComingReward"; 0.5 s "inComingRewardRound";
  /// 4.0 s "ToyRewardGiven"; 0.3333 s star burst and "sounds/star-particles-2.mp3"; 2.0 s
  /// first hearts; 0.15 s "sounds/congradulation.mp3", second hearts, buttons ready
  /// (kReadyTime, about 6.98 s, after the call). Call once, once the popup is in the scene.
  void showLevel();
  /// A fresh picture number 0 .. 7 not drawn since the last shuffle; -1 when all eight are
  /// taken.
  int makeIndex();
  /// Shuffles the rewards: the eight small nodes get the pictures
  /// "LevelUpReward/Smallitems/1.png" .. "8.png" in a random order (each once) and the toy
  /// gets "LevelUpReward/zoominrewards/" + the number of slot 0 + ".png". Each call starts a
  /// fresh shuffle.
  void makeReward();
  /// Replaces the running scene with level n's scene through the 0.5 s fade; any n outside
  /// 1 .. 10 does nothing.
  void runSceneNumber(unsigned n);
  /// For the final level: hides next, gives the caption "LevelUpReward/text2.png", shows the
  /// capture button and returns it (null when the file has none). The level handles taps on
  /// the capture button itself.
  gd::Node* returncapture();
  /// The popup's touch handler: ignored until ready; then a click sound for every touch and
  /// home / replay / next (next only while visible). Never claims the touch.
  bool onTouchBegan(gd::Touch* touch, gd::Event* event);
  /// Called once when one of the popup's buttons leaves the level, before the click sound and
  /// the scene change (the level stops its actions and sounds there).
  void setLeaveHandler(std::function<void()> handler) { onLeave_ = std::move(handler); }

  // --- state, for the level and for tests -----------------------------------------------
  [[nodiscard]] int level() const { return level_; }
  [[nodiscard]] bool isTouchReady() const { return touchReady_; }
  /// The picture index (0 .. 7, or -1 before the shuffle) of small reward node i.
  [[nodiscard]] int pictureIndex(int i) const { return pictureIndex_[size_t(i)]; }
  [[nodiscard]] gd::Sprite* smallReward(int i) const { return smallItems_[size_t(i)]; }
  [[nodiscard]] gd::Sprite* rewardToy() const { return rewardToy_; }
  [[nodiscard]] gd::Node* homeButton() const { return home_; }
  [[nodiscard]] gd::Node* replayButton() const { return replay_; }
  [[nodiscard]] gd::Node* nextButton() const { return next_; }
  [[nodiscard]] gd::Node* captureButton() const { return capture_; }
  [[nodiscard]] gd::Sprite* caption() const { return text_; }
  [[nodiscard]] gd::Node* popupRoot() const { return root_; }
  [[nodiscard]] gd::Timeline* timeline() const { return timeline_; }
  [[nodiscard]] gd::ParticleSystem* starParticle() const { return star_; }
  [[nodiscard]] gd::ParticleSystem* heartParticle(int i) const { return i == 0 ? heart0_ : heart1_; }
  [[nodiscard]] gd::EventListenerTouchOneByOne* touchListener() const { return listener_.get(); }

 private:
  bool init(gd::Menu* menu, gd::Layer* host, int level);
  // Leaves for the map / restarts "sounds/bg.mp3" after the final level.
  void restartMenuMusicAfterFinalLevel();
  void play(const char* animation);

  gd::WeakRef<gd::Layer> host_;
  gd::RefPtr<gd::EventListenerTouchOneByOne> listener_;
  gd::Node* replay_ = nullptr;
  gd::Node* home_ = nullptr;
  gd::Node* next_ = nullptr;
  std::array<gd::Sprite*, kRewardCount> smallItems_{};
  gd::Sprite* rewardToy_ = nullptr;
  gd::Sprite* text_ = nullptr;
  gd::Node* capture_ = nullptr;
  int level_ = 0;
  gd::Node* root_ = nullptr;
  gd::Timeline* timeline_ = nullptr;
  gd::ParticleSystem* heart0_ = nullptr;
  gd::ParticleSystem* heart1_ = nullptr;
  gd::ParticleSystem* star_ = nullptr;
  bool touchReady_ = false;
  std::function<void()> onLeave_;
  std::array<bool, kRewardCount> used_{};
  std::array<int, kRewardCount> pictureIndex_{};
};
