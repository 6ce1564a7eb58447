#pragma once
// GamePlaySceneHairStyle: level 3, the hair salon ("hairStyle.csb"). The heroine's hair is
// washed, dried, cut, restyled and coloured: the shampoo pours, the hand works up the lather
// (rubbing), the shower rinses it, the towel dries the hair (rubbing), the dryer and the
// steamer work by themselves, the scissors cut five strands; then the style button brings in
// a grid of six styles, a press on one puts that style on her head and shows the tick, the
// tick brings the colour bottle, the bottle pours the dye and the brush mixes it, and the
// player brushes the colour onto her hair (rubbing). Then the level-up popup for level 3.
//
// The chain of waiting steps, one flag set at a time: shampoo -> hand -> shower -> towel ->
// dryer -> steamer -> scissor -> colorBtn -> (a style) -> tickBtn -> colorBottle -> brush ->
// complete. The six style buttons stand outside the chain: a press on one always chooses it,
// and the choice is the only way to the tick. The hand, the towel and the brush have a held
// state inside their step (finger down); a release glides the tool back and keeps what the
// rubbing reached. The camera button takes a picture at any time (the skeleton's capture with
// its photo preview). Physics-world variant of LevelBase. Main thread only.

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

class GamePlaySceneHairStyle : public LevelBase {
 public:
  static constexpr int kLevel = 3;
  static constexpr int kStyleCount = 6;
  static constexpr int kStrandCount = 5;
  /// Where the held tools glide back to on a release, and where the towel and the hand go
  /// when their step is done.
  static constexpr gd::Vec2 kHandRest{458.2f, 440.19f};
  static constexpr gd::Vec2 kTowelRest{410.18f, 166.07f};
  static constexpr gd::Vec2 kBrushRest{278, 150};
  static constexpr gd::Vec2 kTowelDone{368, 126};
  static constexpr gd::Vec2 kHandGone{1168, 126};
  /// Where a chosen style flies to (the centre of her front hair) and where the level puts
  /// the front hair and its colour layer.
  static constexpr gd::Vec2 kStyleLanding{465.51f, 459.05f};
  static constexpr gd::Vec2 kHairPlace{110.72f, 15.47f};
  static constexpr float kGlideTime = HeldTool::kGlideTime;
  /// Rubbing: the lather is done at this opacity of "foam", the colour at this opacity of the
  /// colour layer; the hair is dry below kDryBelow of "waterDrops".
  static constexpr int kLatherDone = 240;
  static constexpr int kColourDone = 240;
  static constexpr int kDryBelow = 31;

  /// A scene with a physics world holding a new level; null when the set-up fails.
  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<GamePlaySceneHairStyle> create(gd::PhysicsWorld* world);

  GamePlaySceneHairStyle();
  ~GamePlaySceneHairStyle() override;

  // --- state, for tests and scripts -----------------------------------------------------
  [[nodiscard]] bool isTowelHeld() const { return towelTool_ && towelTool_->isHeld(); }
  [[nodiscard]] bool isBrushHeld() const { return brushTool_ && brushTool_->isHeld(); }
  [[nodiscard]] bool isTickEnabled() const { return tickFlag_; }
  [[nodiscard]] gd::Node* girl() const { return girl_; }
  [[nodiscard]] gd::Node* headDummy() const { return headDummy_; }
  [[nodiscard]] gd::Node* hand() const { return hand_; }
  [[nodiscard]] gd::Node* towel() const { return towel_; }
  [[nodiscard]] gd::Node* towel1() const { return towel1_; }
  [[nodiscard]] gd::Node* brush() const { return brush_; }
  [[nodiscard]] gd::Node* brush1() const { return brush1_; }
  [[nodiscard]] gd::Node* tickBtn() const { return tickBtn_; }
  [[nodiscard]] gd::Sprite* selecHair() const { return selecHair_; }
  /// Style button k (1 .. 6) under the root.
  [[nodiscard]] gd::Node* styleButton(int k) const { return styleBtn_[size_t(k - 1)]; }
  /// Strand k (1 .. 5) under "hairBone"; strand 1 is also the colour layer of the front hair.
  [[nodiscard]] gd::Node* strand(int k) const { return strand_[size_t(k - 1)]; }
  [[nodiscard]] gd::Sprite* frontHair() const { return hair_; }
  [[nodiscard]] gd::Sprite* colourLayer() const { return hairColour_; }
  [[nodiscard]] gd::Sprite* backColourLayer() const { return hairBack1_; }
  [[nodiscard]] gd::Node* foam() const { return foam_; }
  [[nodiscard]] gd::Node* waterDrops() const { return waterDrops_; }
  [[nodiscard]] gd::ParticleSystem* bubble() const { return bubble_; }
  [[nodiscard]] gd::ParticleSystem* shineStars() const { return shineStars_; }
  [[nodiscard]] gd::Timeline* hintTimeline() const { return hintTimeline_.get(); }

 protected:
  bool setUpLevel() override;
  gd::Node* characterNode(int i) override { return girl_; }
  void enterLevel() override;
  gd::RefPtr<gd::ActionInterval> introSequence() override;
  bool touchBeganLevel(gd::Vec2 p) override;

 private:
  void addSteps();
  void chooseStyle(int k);
  void lather(gd::Vec2 p);
  void latherDone();
  void dry(gd::Vec2 p);
  void hairDry();
  void colour(gd::Vec2 p);
  void colourDone();
  // The trainer timeline plays `animation`; the hint stops; a sparkle; the star sound.
  void character(const char* animation, bool loop);
  void hintOff();
  void sparkle();
  void starSound();
  // The heroine's happy reaction: "express" and a reaction sound; 3 s later, breathing.
  gd::RefPtr<gd::ActionInterval> express(const char* sound);

  // Nodes of "hairStyle.csb".
  gd::Node* girl_ = nullptr;
  gd::Node* indication_ = nullptr;
  gd::Node* headDummy_ = nullptr;
  gd::Node* shampoo_ = nullptr;
  gd::Node* hand_ = nullptr;
  gd::Node* shower_ = nullptr;
  gd::Node* towel_ = nullptr;
  gd::Node* towel1_ = nullptr;
  gd::Node* dryer_ = nullptr;
  gd::Node* steamer_ = nullptr;
  gd::Node* scissor_ = nullptr;
  gd::Node* colorBtn_ = nullptr;
  std::array<gd::Node*, kStyleCount> styleBtn_{};
  gd::Sprite* selecHair_ = nullptr;
  gd::Node* tickBtn_ = nullptr;
  gd::Node* colorBottle_ = nullptr;
  gd::Node* brush_ = nullptr;
  gd::Node* brush1_ = nullptr;
  gd::ParticleSystem* bubble_ = nullptr;
  gd::ParticleSystem* shineStars_ = nullptr;
  // In the heroine.
  gd::Sprite* hair_ = nullptr;
  std::array<gd::Node*, kStrandCount> strand_{};
  gd::Sprite* hairColour_ = nullptr;  // strand 1 as the colour layer
  gd::Node* foam_ = nullptr;
  gd::Node* waterDrops_ = nullptr;
  gd::Sprite* hairBack1_ = nullptr;

  gd::RefPtr<gd::Timeline> hintTimeline_;

  // Step flags: true while that step waits for its touch.
  bool shampooFlag_ = false;
  bool handFlag_ = false;
  bool showerFlag_ = false;
  bool towelFlag_ = false;
  bool dryerFlag_ = false;
  bool steamerFlag_ = false;
  bool scissorFlag_ = false;
  bool colorBtnFlag_ = false;
  bool tickFlag_ = false;
  bool bottleFlag_ = false;
  bool brushFlag_ = false;
  // The style buttons have no flag of their own: they take every press.
  bool styleButtonsOpen_ = false;
  // The finger has the tool.
  HeldTool* handTool_ = nullptr;
  HeldTool* towelTool_ = nullptr;
  HeldTool* brushTool_ = nullptr;
};
