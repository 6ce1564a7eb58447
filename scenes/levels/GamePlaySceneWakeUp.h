#pragma once
// GamePlaySceneWakeUp: level 1, the morning at home ("wakeUp.csb"). The player stops the
// alarm clock so the heroine wakes up, then works through the panel of five buttons: paste
// and brush (the teeth are brushed by rubbing), the comb (the hair is combed by rubbing),
// perfume, breakfast (cereal, milk, three spoonfuls) and a drink, and last the pen that
// crosses the day off on the calendar. Then the level-up popup for level 1.
//
// The chain of waiting steps, one flag set at a time: clock -> button 1 -> tube -> brush ->
// button 2 -> comb -> button 3 -> perfume -> button 4 -> cereal -> milk -> spoon 1 -> spoon 2
// -> spoon 3 -> button 5 -> glass -> pen -> complete. The brush and the comb have a held
// state inside their step (finger down); a release glides the tool back and keeps what the
// rubbing reached. Physics-world variant of LevelBase. Main thread only.

#include <array>

#include "engine/base/ref.h"
#include "scenes/levels/LevelBase.h"

namespace gd {
class ParticleSystem;
class PhysicsWorld;
class Scene;
class Timeline;
}  // namespace gd

class GamePlaySceneWakeUp : public LevelBase {
 public:
  static constexpr int kLevel = 1;
  static constexpr int kStrandCount = 5;
  /// Where the brush and the comb rest (they glide back here in kGlideTime).
  static constexpr gd::Vec2 kBrushRest{751.05f, 128.46f};
  static constexpr gd::Vec2 kCombRest{840.32f, 99.76f};
  static constexpr gd::Vec2 kClockHint{635, 517};
  static constexpr float kGlideTime = HeldTool::kGlideTime;
  /// Rubbing: below this opacity of "dust" (or "hair1") the target is done; "paste1" goes
  /// when "dust" reaches kPasteGoneOpacity.
  static constexpr int kCleanBelow = 21;
  static constexpr int kPasteGoneOpacity = 200;

  /// A scene with a physics world holding a new level; null when the set-up fails.
  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<GamePlaySceneWakeUp> create(gd::PhysicsWorld* world);

  GamePlaySceneWakeUp();
  ~GamePlaySceneWakeUp() override;

  // --- state, for tests and scripts -----------------------------------------------------
  [[nodiscard]] bool isBrushHeld() const { return brushTool_ && brushTool_->isHeld(); }
  [[nodiscard]] bool isCombHeld() const { return combTool_ && combTool_->isHeld(); }
  [[nodiscard]] gd::Node* girl() const { return girl_; }
  [[nodiscard]] gd::Node* dust() const { return dust_; }
  [[nodiscard]] gd::Node* dust1() const { return dust1_; }
  [[nodiscard]] gd::Node* hairStrand(int i) const { return hair_[size_t(i)]; }
  [[nodiscard]] gd::Node* brush() const { return brush_; }
  [[nodiscard]] gd::Node* brush1() const { return brush1_; }
  [[nodiscard]] gd::Node* paste1() const { return paste1_; }
  [[nodiscard]] gd::Node* comb() const { return comb_; }
  [[nodiscard]] gd::ParticleSystem* pasteBubbles() const { return pasteBubbles_; }
  [[nodiscard]] gd::ParticleSystem* hairFall() const { return hairFall_; }
  [[nodiscard]] gd::Timeline* clockTimeline() const { return clockTimeline_.get(); }
  [[nodiscard]] gd::Timeline* panelTimeline() const { return btnsTimeline_.get(); }
  [[nodiscard]] gd::Timeline* popUpTimeline() const { return popUpTimeline_.get(); }
  [[nodiscard]] gd::Timeline* hintTimeline() const { return hintTimeline_.get(); }

 protected:
  bool setUpLevel() override;
  gd::Node* characterNode(int i) override { return girl_; }
  gd::RefPtr<gd::ActionInterval> introSequence() override;

 private:
  void addSteps();
  void brushTeeth();
  void teethClean();
  void combHair();
  void hairDone();
  // The character timeline plays `animation`.
  void character(const char* animation, bool loop);
  void panel(const char* animation, bool loop);

  // Nodes of "wakeUp.csb".
  gd::Node* girl_ = nullptr;
  gd::Node* dust_ = nullptr;
  gd::Node* dust1_ = nullptr;
  std::array<gd::Node*, kStrandCount> hair_{};
  gd::Node* clock_ = nullptr;
  gd::Node* btns_ = nullptr;
  std::array<gd::Node*, 5> btn_{};
  gd::Node* popUp_ = nullptr;
  gd::Node* indication_ = nullptr;
  gd::Node* tube_ = nullptr;
  gd::Node* brush_ = nullptr;
  gd::Node* brush1_ = nullptr;
  gd::Node* paste1_ = nullptr;
  gd::Node* teethDummy_ = nullptr;
  gd::Node* comb_ = nullptr;
  gd::Node* headDummy_ = nullptr;
  gd::Node* perfume_ = nullptr;
  gd::Node* cereal_ = nullptr;
  gd::Node* milk_ = nullptr;
  gd::Node* spoon_ = nullptr;
  gd::Node* glass_ = nullptr;
  gd::Node* pen_ = nullptr;
  gd::ParticleSystem* pasteBubbles_ = nullptr;
  gd::ParticleSystem* hairFall_ = nullptr;
  gd::ParticleSystem* shineStars_ = nullptr;
  gd::ParticleSystem* waterSPlash_ = nullptr;

  gd::RefPtr<gd::Timeline> clockTimeline_;
  gd::RefPtr<gd::Timeline> btnsTimeline_;
  gd::RefPtr<gd::Timeline> popUpTimeline_;
  gd::RefPtr<gd::Timeline> hintTimeline_;

  // Step flags: true while that step waits for its touch.
  bool clockFlag_ = false;
  std::array<bool, 5> buttonFlag_{};
  bool tubeFlag_ = false;
  bool brushFlag_ = false;
  bool combFlag_ = false;
  bool perfumeFlag_ = false;
  bool cerealFlag_ = false;
  bool milkFlag_ = false;
  bool spoon1Flag_ = false;
  bool spoon2Flag_ = false;
  bool spoon3Flag_ = false;
  bool glassFlag_ = false;
  bool penFlag_ = false;
  // The finger has the tool.
  HeldTool* brushTool_ = nullptr;
  HeldTool* combTool_ = nullptr;
};
