#pragma once
// GamePlaySceneEnd: level 10, the last of the day, the evening at home ("lastScene.csb"). A
// panel of five task buttons leads through five tasks in a fixed order: choose a medal for
// the wall and confirm it with the tick, make and drink a glass of milk (bottle, sugar,
// glass), play the piano and confirm with the tick, choose a new dress and confirm it, put
// four batteries into the remote and switch the television on; then the lamp goes off and
// she falls asleep. The level-up popup for level 10 then offers a capture button in place of
// next; the picture leads to the photo scene.
//
// One step waits at a time (its flag), except the choices: the medals, the dresses and the
// piano keys answer from their task button until their tick is pressed (one flag per
// grid), so a choice can be repeated until then and never after. The one tick button serves the three
// confirmations through three flags of its own, and answers only while it is shown. Physics-world variant of
// LevelBase, with its own completion (the popup's capture button) and its own ending of the picture (the
// photo scene). No next button. Main thread only.

#include <array>
#include <string>

#include "engine/base/ref.h"
#include "scenes/levels/LevelBase.h"

namespace gd {
class ParticleSystem;
class PhysicsWorld;
class Scene;
class Sprite;
class Timeline;
}  // namespace gd

class GamePlaySceneEnd : public LevelBase {
 public:
  static constexpr int kLevel = 10;
  static constexpr int kMedalCount = 6;
  static constexpr int kDressCount = 6;
  /// The piano has six keys; the first five play a note.
  static constexpr int kKeyCount = 6;
  static constexpr int kPlayedKeys = 5;
  static constexpr int kBatteryCount = 4;
  /// The television's cartoon: "screen/0.png" .. "screen/18.png", kScreenFrameTime a frame.
  static constexpr int kScreenFrames = 19;
  static constexpr float kScreenFrameTime = 0.2f;

  /// Where the tick waits for the medal and the dress, and for the piano.
  static constexpr gd::Vec2 kTickPlace{718.45f, 136.83f};
  static constexpr gd::Vec2 kTickPianoPlace{663.68f, 270.1f};
  /// Where the chosen medal flies (its place on the wall) and the chosen dress (onto her).
  static constexpr gd::Vec2 kMedalWall{853, 505};
  static constexpr gd::Vec2 kDressTarget{218.44f, 253.89f};
  static constexpr float kChoiceFlight = 0.4f;
  /// The flying dress: its scale at the touch, and on the way.
  static constexpr float kDressStartScale = 0.11f;
  static constexpr float kDressFlightScale = 0.34f;
  /// The hand pointer at the remote and at the lamp.
  static constexpr gd::Vec2 kRemoteHint{642, 280};
  static constexpr gd::Vec2 kLampHint{90, 383};
  /// The level timeline's frame with the piano ready (where a key stops it), the panel's
  /// rest frame and its frame outside the screen.
  static constexpr int kPianoFrame = 820;
  static constexpr int kPanelRestFrame = 50;
  static constexpr int kPanelAwayFrame = 0;
  /// Local z-order of "home" in the root.
  static constexpr int kHomeZ = 1;

  /// A scene with a physics world holding a new level; null when the set-up fails.
  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<GamePlaySceneEnd> create(gd::PhysicsWorld* world);

  GamePlaySceneEnd();
  ~GamePlaySceneEnd() override;

  // --- state, for tests and scripts -----------------------------------------------------
  [[nodiscard]] gd::Node* girl1() const { return girl1_; }
  [[nodiscard]] gd::Node* girl2() const { return girl2_; }
  [[nodiscard]] gd::Sprite* newDress() const { return newDress_; }
  [[nodiscard]] gd::Sprite* rightSleeve() const { return rightSleve_; }
  [[nodiscard]] gd::Sprite* leftSleeve() const { return leftSleve_; }
  [[nodiscard]] gd::Node* button(int k) const { return btn_[size_t(k - 1)]; }   // 1 .. 5
  [[nodiscard]] gd::Node* medal(int n) const { return medal_[size_t(n - 1)]; }  // 1 .. 6
  [[nodiscard]] gd::Sprite* wallMedal() const { return wallMedal_; }
  [[nodiscard]] gd::Sprite* flyingMedal() const { return selecMedal_; }
  [[nodiscard]] gd::Node* key(int k) const { return dummy_[size_t(k - 1)]; }    // 1 .. 6
  [[nodiscard]] gd::Node* dress(int n) const { return dress_[size_t(n - 1)]; }  // 1 .. 6
  [[nodiscard]] gd::Sprite* flyingDress() const { return selecDress_; }
  [[nodiscard]] gd::Node* tick() const { return tickBtn_; }
  [[nodiscard]] gd::Node* battery(int i) const { return tvBtn_[size_t(i - 1)]; }  // 1 .. 4
  [[nodiscard]] gd::Node* remote() const { return remote_; }
  [[nodiscard]] gd::Node* lamp() const { return lamp_; }
  [[nodiscard]] gd::Sprite* screen() const { return screen1_; }
  [[nodiscard]] gd::Node* milkBottle() const { return milkBottle_; }
  [[nodiscard]] gd::Node* sugarBox() const { return sugarBox_; }
  [[nodiscard]] gd::Node* glass() const { return glass_; }
  [[nodiscard]] gd::ParticleSystem* musicParticle() const { return musicParticle_; }
  [[nodiscard]] gd::Sprite* arrow() const { return arrow_.get(); }
  [[nodiscard]] gd::Timeline* panelTimeline() const { return btnsTimeline_.get(); }
  /// The three flags of the shared tick.
  [[nodiscard]] bool isMedalTickEnabled() const { return medalTick_; }
  [[nodiscard]] bool isPianoTickEnabled() const { return pianoTick_; }
  [[nodiscard]] bool isDressTickEnabled() const { return dressTick_; }

 protected:
  bool setUpLevel() override;
  gd::Node* characterNode(int i) override { return i == 0 ? girl1_ : girl2_; }
  void enterLevel() override;
  void introStart() override;
  gd::RefPtr<gd::ActionInterval> introSequence() override;
  /// The steps in their order (none ends the handler; the tick answers only while shown).
  bool touchBeganLevel(gd::Vec2 p) override;
  /// Home and the sound button hide; the popup for level 10 comes with its capture button
  /// (returncapture) in the camera slot, shown.
  void showCompletion() override;
  /// The popup's layer leaves the picture too.
  void beforePicture() override;
  void afterPicture(bool succeeded) override;
  /// A good picture leads to the photo scene; after a failed one the popup, its capture
  /// button and the level come back as they were before the picture.
  void onScreenShot(bool succeeded, const std::string& path) override;

 private:
  void addSteps();
  void showPopupLayer(bool shown);
  void chooseMedal(int n, gd::Vec2 p);
  void chooseDress(int n, gd::Vec2 p);
  void pressKey(int k);
  /// The tick pressed: its grid of `choices` closes (the flag cleared) and the tick goes
  /// (its actions stopped, scaled to 0, hidden).
  void putTickAway(bool& choices);
  /// "sounds/completion.mp3" and the burst.
  void completionCue();
  void panel(const char* animation, bool loop);

  // Nodes of "lastScene.csb".
  gd::Node* girl1_ = nullptr;
  gd::Node* girl2_ = nullptr;
  gd::Sprite* newDress_ = nullptr;
  gd::Sprite* rightSleve_ = nullptr;
  gd::Sprite* leftSleve_ = nullptr;
  gd::Node* btns_ = nullptr;
  std::array<gd::Node*, 5> btn_{};
  std::array<gd::Node*, kMedalCount> medal_{};
  gd::Sprite* wallMedal_ = nullptr;
  gd::Sprite* selecMedal_ = nullptr;
  gd::Node* milkBottle_ = nullptr;
  gd::Node* sugarBox_ = nullptr;
  gd::Node* glass_ = nullptr;
  std::array<gd::Node*, kKeyCount> dummy_{};
  std::array<gd::Node*, kDressCount> dress_{};
  gd::Sprite* selecDress_ = nullptr;
  gd::Node* tickBtn_ = nullptr;
  std::array<gd::Node*, kBatteryCount> tvBtn_{};
  gd::Node* remote_ = nullptr;
  gd::Sprite* screen1_ = nullptr;
  gd::Node* lamp_ = nullptr;
  gd::ParticleSystem* musicParticle_ = nullptr;
  gd::RefPtr<gd::Sprite> arrow_;

  gd::RefPtr<gd::Timeline> btnsTimeline_;

  // Step flags: true while that object waits for its touch.
  std::array<bool, 5> buttonFlag_{};
  bool milkBottleFlag_ = false;
  bool sugarBoxFlag_ = false;
  bool glassFlag_ = false;
  std::array<bool, kBatteryCount> batteryFlag_{};
  bool remoteFlag_ = false;
  bool lampFlag_ = false;
  // The shared tick's three flags.
  bool medalTick_ = false;
  bool pianoTick_ = false;
  bool dressTick_ = false;
  // The choices' flags (medals, piano keys, dresses): their steps wait on them and keep them,
  // so a choice answers again and again from its task button until its tick is pressed.
  bool medalsOpen_ = false;
  bool keysOpen_ = false;
  bool dressesOpen_ = false;
};
