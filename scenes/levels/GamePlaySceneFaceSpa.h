#pragma once
// GamePlaySceneFaceSpa: level 2, the face spa ("spa.csb"). The heroine's face gets twelve
// treatments with tools that the spa timeline brings in: the brush paints on a fruit mask,
// the shower rinses it off, the towel dries the face, the steamer steams it, the remover
// takes off three pimples (in any order), a second brush rubs away two dark shadows, the
// lotion drips onto the cheeks, the hand massages it in, two cucumber slices are laid on
// the eyes and taken off, and the tweezers pluck both eyebrows. Then the level-up popup for
// level 2. The camera button takes a picture at any time (the skeleton's capture with the
// photo preview).
//
// The chain, one tool enabled at a time: brush -> shower -> towel -> steamer -> remover (x3)
// -> second brush -> lotion -> hand -> cucumber 1 -> cucumber 2 -> plucking 1 -> plucking 2
// -> complete. Dragged tools are waiting, held (finger down, the spa timeline paused at
// their frame) or done; a release before the target glides the tool back and restarts its
// invitation, and what the rubbing reached stays. Physics-world variant of LevelBase. Main
// thread only.

#include <array>

#include "engine/base/ref.h"
#include "scenes/levels/LevelBase.h"

namespace gd {
class ParticleSystem;
class PhysicsWorld;
class Scene;
class Timeline;
}  // namespace gd

class GamePlaySceneFaceSpa : public LevelBase {
 public:
  static constexpr int kLevel = 2;
  static constexpr int kPimples = 3;
  static constexpr int kShadows = 2;
  static constexpr int kBrowHairs = 4;

  /// Where the tools rest (a released tool glides back here in kGlideTime).
  static constexpr gd::Vec2 kBrushRest{284.02f, 334.23f};
  static constexpr gd::Vec2 kTowelRest{368, 126};
  static constexpr gd::Vec2 kRemoverRest{355.85f, 134.55f};
  static constexpr gd::Vec2 kBrush2Rest{226.16f, 123.42f};
  static constexpr gd::Vec2 kHandRest{778, 316};
  static constexpr gd::Vec2 kPluckerRest{459.08f, 61.51f};
  /// Where the hand goes when the massage is done (off the right edge), in kHandOutTime.
  static constexpr gd::Vec2 kHandOut{1168, 126};
  static constexpr float kGlideTime = HeldTool::kGlideTime;
  static constexpr float kHandOutTime = 0.4f;

  /// Rubbing on the 8-bit opacities: the mask rises by one a hit until it reaches
  /// kMaskFull (then the next hit completes it and sets it to 255); the drops, each shadow
  /// and the lotion fall by one a hit from 255 and are done once below kRubbedBelow.
  static constexpr int kMaskFull = 230;
  static constexpr int kRubbedBelow = 31;
  /// What a massage hit adds to the scale of each lotion spot.
  static constexpr float kLotionGrowth = 0.005f;

  /// A scene with a physics world holding a new level; null when the set-up fails.
  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<GamePlaySceneFaceSpa> create(gd::PhysicsWorld* world);

  GamePlaySceneFaceSpa();
  ~GamePlaySceneFaceSpa() override;

  // --- state, for tests and scripts -----------------------------------------------------
  enum class Tool { Brush, Towel, Remover, Brush2, Hand, Pluck1, Pluck2 };
  [[nodiscard]] bool isHeld(Tool t) const { return toolRow(t) && toolRow(t)->isHeld(); }
  [[nodiscard]] bool isPimpleRemoved(int k) const { return pimpleRemoved_[size_t(k - 1)]; }
  [[nodiscard]] bool isShadowCleared(int k) const { return shadowCleared_[size_t(k - 1)]; }
  [[nodiscard]] gd::Node* girl() const { return girl_; }
  [[nodiscard]] gd::Node* mask() const { return mask_; }
  [[nodiscard]] gd::Node* waterDrops() const { return waterDrops_; }
  [[nodiscard]] gd::Node* pimple(int k) const { return pimp_[size_t(k - 1)]; }
  [[nodiscard]] gd::Node* pimpleBox(int k) const { return dummy_[size_t(k - 1)]; }
  [[nodiscard]] gd::Node* ring(int k) const { return circle_[size_t(k - 1)]; }
  [[nodiscard]] gd::Node* shadow(int k) const { return shadow_[size_t(k - 1)]; }
  [[nodiscard]] gd::Node* shadowBox(int k) const { return sDummy_[size_t(k - 1)]; }
  [[nodiscard]] gd::Node* lotionSpot(int k) const { return lotionSpot_[size_t(k - 1)]; }
  [[nodiscard]] gd::Node* dryPatch(int k) const { return dry_[size_t(k - 1)]; }
  [[nodiscard]] gd::Node* browHair(int k) const { return browHair_[size_t(k - 1)]; }
  [[nodiscard]] gd::Node* headDummy() const { return headDummy_; }
  /// The eyebrow boxes: phase 1 ("sDummy1_1") and phase 2 ("sDummy1_0").
  [[nodiscard]] gd::Node* browBox(int phase) const { return phase == 1 ? browFirst_ : browSecond_; }
  [[nodiscard]] gd::Node* tool(Tool t) const;
  [[nodiscard]] gd::Node* towelAtRest() const { return towel_; }
  [[nodiscard]] gd::ParticleSystem* bubble() const { return bubble_; }
  [[nodiscard]] gd::ParticleSystem* shineStars() const { return shineStars_; }
  [[nodiscard]] gd::Timeline* hintTimeline() const { return hintTimeline_.get(); }

 protected:
  bool setUpLevel() override;
  gd::Node* characterNode(int i) override { return girl_; }
  void enterLevel() override;
  gd::RefPtr<gd::ActionInterval> introSequence() override;

 private:
  void addSteps();
  // The drags, one per tool (the tool follows `p`, then its target test).
  void paintMask();
  void dryFace();
  void removePimple();
  void brushShadows();
  void massage();
  void pluck(int phase);
  // What a reached target starts.
  void maskDone();
  void faceDry();
  void pimpleRemoved(int k);
  void shadowsDone();
  void massageDone();
  // Sequences of the chain that run on the layer.
  gd::RefPtr<gd::ActionInterval> showerSequence();
  gd::RefPtr<gd::ActionInterval> steamerSequence();
  gd::RefPtr<gd::ActionInterval> lotionSequence();
  gd::RefPtr<gd::ActionInterval> cucumbersSequence();
  gd::RefPtr<gd::ActionInterval> pluckSequence(int phase);

  [[nodiscard]] const HeldTool* toolRow(Tool t) const;
  void addTools();
  void spa(const char* animation, bool loop);
  void trainer(const char* animation, bool loop);
  void sparkle();
  void hintStops();
  void hideRings();

  // Nodes of "spa.csb".
  gd::Node* girl_ = nullptr;
  gd::Node* indication_ = nullptr;
  gd::Node* headDummy_ = nullptr;
  gd::Node* brush_ = nullptr;
  gd::Node* shower_ = nullptr;
  gd::Node* towel_ = nullptr;
  gd::Node* towel1_ = nullptr;
  gd::Node* stamer_ = nullptr;
  gd::Node* pRemover_ = nullptr;
  std::array<gd::Node*, kPimples> dummy_{};
  std::array<gd::Node*, kPimples> circle_{};
  gd::Node* brush2_ = nullptr;
  std::array<gd::Node*, kShadows> sDummy_{};
  gd::Node* lotion_ = nullptr;
  gd::Node* hand_ = nullptr;
  gd::Node* cocumber1_ = nullptr;
  gd::Node* cocumber2_ = nullptr;
  gd::Node* plucker_ = nullptr;
  gd::Node* browFirst_ = nullptr;   // "sDummy1_1"
  gd::Node* browSecond_ = nullptr;  // "sDummy1_0"
  gd::ParticleSystem* bubble_ = nullptr;
  gd::ParticleSystem* shineStars_ = nullptr;
  // Face nodes of the heroine.
  gd::Node* mask_ = nullptr;
  gd::Node* waterDrops_ = nullptr;
  std::array<gd::Node*, kPimples> pimp_{};
  std::array<gd::Node*, kShadows> shadow_{};
  std::array<gd::Node*, 2> lotionSpot_{};
  std::array<gd::Node*, 2> dry_{};
  std::array<gd::Node*, kBrowHairs> browHair_{};

  gd::RefPtr<gd::Timeline> hintTimeline_;

  // Enabled flags: true while that tool reacts to a press.
  bool brushFlag_ = false;
  bool showerFlag_ = false;
  bool towelFlag_ = false;
  bool steamerFlag_ = false;
  bool removerFlag_ = false;
  bool brush2Flag_ = false;
  bool lotionFlag_ = false;
  bool handFlag_ = false;
  bool cocumber1Flag_ = false;
  bool cocumber2Flag_ = false;
  bool pluck1Flag_ = false;
  bool pluck2Flag_ = false;
  // Held flags: the player's finger has the tool.
  HeldTool* brushTool_ = nullptr;
  HeldTool* towelTool_ = nullptr;
  HeldTool* removerTool_ = nullptr;
  HeldTool* brush2Tool_ = nullptr;
  HeldTool* handTool_ = nullptr;
  HeldTool* pluck1Tool_ = nullptr;
  HeldTool* pluck2Tool_ = nullptr;
  std::array<bool, kPimples> pimpleRemoved_{};
  std::array<bool, kShadows> shadowCleared_{};
};
