#pragma once
// GamePlaySceneGymCleaning: level 7, tidying the gym after the work-out ("cleaning.csb").
// Six tasks in a fixed order: drag four pieces of rubbish into the basket, drag four gym
// things onto their outlined places on the shelf, rub the two spiders away with the duster,
// put the dumbbell together (nut, then hammer), put on music (disc, then play) and build a
// vase from three parts with one of six flowers, confirmed with the tick. Between the larger
// tasks the trainer walks in, speaks and walks out again. Then the level-up popup for level 7.
//
// One task object is enabled at a time (the flowers carry no flag: they are out of reach
// until the grid has come, and react no more once the tick was pressed). A held item or the
// duster glides back to its home on release; nothing else is undone. Physics-world variant
// of LevelBase. Main thread only.

#include <array>

#include "engine/base/ref.h"
#include "scenes/levels/LevelBase.h"

namespace gd {
class ParticleSystem;
class PhysicsWorld;
class Scene;
class Sprite;
class Timeline;
}  // namespace gd

class GamePlaySceneGymCleaning : public LevelBase {
 public:
  static constexpr int kLevel = 7;
  static constexpr int kItems = 4;
  static constexpr int kParts = 3;
  static constexpr int kFlowers = 6;
  /// Home positions of the two item sets (design points) and the timeline frames shown while
  /// each item is held.
  static constexpr std::array<gd::Vec2, kItems> kItemHome{
      {{325.94f, 100.72f}, {491.83f, 127.93f}, {647.8f, 99.97f}, {637.23f, 170.51f}}};
  static constexpr std::array<gd::Vec2, kItems> kItem1Home{
      {{548.94f, 216.99f}, {772.59f, 202.74f}, {67.56f, 117.74f}, {117.57f, 54.1f}}};
  static constexpr std::array<int, kItems> kItemHeldFrame{70, 170, 270, 370};
  static constexpr std::array<int, kItems> kItem1HeldFrame{520, 620, 720, 820};
  static constexpr int kBrushHeldFrame = 970;
  static constexpr gd::Vec2 kBrushHome{575.91f, 73.66f};
  static constexpr gd::Vec2 kBrushGone{-213, 213};
  /// Where the hand pointer shows the basket while a piece of rubbish is held.
  static constexpr gd::Vec2 kBasketHint{900, 201};
  static constexpr gd::Vec2 kTrainerIn{859, 293};
  static constexpr gd::Vec2 kTrainerOut{1159, 293};
  static constexpr gd::Vec2 kVase{480, 287.88f};
  static constexpr float kWalkTime = 0.9f;
  static constexpr float kGlideTime = HeldTool::kGlideTime;
  /// A dropped-short item's hint loops again this long after the release.
  static constexpr float kHintAgain = 0.5f;
  /// The spiders fade one opacity step per overlapping move while above this opacity.
  static constexpr int kSpiderDoneOpacity = 20;
  static constexpr int kTrainerZ = 3;

  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<GamePlaySceneGymCleaning> create(gd::PhysicsWorld* world);

  GamePlaySceneGymCleaning();
  ~GamePlaySceneGymCleaning() override;

  // --- state, for tests and scripts (i = 0 .. 3 for items 1 .. 4) ------------------------------
  [[nodiscard]] gd::Node* item(int i) const { return item_[size_t(i)]; }
  [[nodiscard]] gd::Node* item1(int i) const { return items_[size_t(i)]; }
  [[nodiscard]] gd::Node* shadow(int i) const { return shadow_[size_t(i)]; }
  [[nodiscard]] bool isItemEnabled(int i) const { return itemEnabled_[size_t(i)]; }
  [[nodiscard]] bool isItemHeld(int i) const {
    return itemTool_[size_t(i)] && itemTool_[size_t(i)]->isHeld();
  }
  [[nodiscard]] bool isItem1Enabled(int i) const { return item1Enabled_[size_t(i)]; }
  [[nodiscard]] bool isItem1Held(int i) const {
    return item1Tool_[size_t(i)] && item1Tool_[size_t(i)]->isHeld();
  }
  [[nodiscard]] gd::Node* basket() const { return basket_; }
  [[nodiscard]] gd::Node* girl() const { return girl_; }
  [[nodiscard]] gd::Node* brush() const { return brush_; }
  [[nodiscard]] bool isBrushEnabled() const { return brushEnabled_; }
  [[nodiscard]] bool isBrushHeld() const { return brushTool_ && brushTool_->isHeld(); }
  [[nodiscard]] gd::Node* spider(int i) const { return i == 0 ? spider1_ : spider2_; }
  [[nodiscard]] gd::ParticleSystem* dust() const { return dust_; }
  [[nodiscard]] gd::Node* flowerButton(int n) const { return flowerBtn_[size_t(n - 1)]; }
  [[nodiscard]] gd::Sprite* vase() const { return vase_; }
  [[nodiscard]] gd::Sprite* flyingFlower() const { return selecFlower_; }
  [[nodiscard]] gd::Node* tick() const { return tick_; }
  [[nodiscard]] bool isTickEnabled() const { return tickEnabled_; }
  [[nodiscard]] int chosenFlower() const { return flower_; }
  [[nodiscard]] gd::Timeline* trainerTimeline() const { return characterTimeline(0); }
  [[nodiscard]] gd::Timeline* hintTimeline() const { return hintTimeline_.get(); }

 protected:
  bool setUpLevel() override;
  gd::Node* characterNode(int) override { return girl_; }
  gd::RefPtr<gd::ActionInterval> introSequence() override;
  bool touchBeganLevel(gd::Vec2 p) override;

 private:
  void addSteps();
  void dropItem(int i);
  void dropItem1(int i);
  void rub();
  void spidersGone();
  void chooseFlower(int n, gd::Vec2 p);
  void finish();
  // The trainer's walk-in and walk-out, and the three interludes between the tasks.
  gd::RefPtr<gd::ActionInterval> walkIn() const;
  gd::RefPtr<gd::ActionInterval> walkOut() const;
  void firstInterlude();
  void secondInterlude();
  void thirdInterlude();
  // "sounds/completion.mp3" and the burst.
  void cue() { success(); }
  void level(const std::string& animation, bool loop) { play(timeline(), animation, loop); }

  std::array<gd::Node*, kItems> item_{};
  std::array<gd::Node*, kItems> items_{};
  std::array<gd::Node*, kItems> shadow_{};
  gd::Node* basket_ = nullptr;
  gd::Node* girl_ = nullptr;
  gd::Node* brush_ = nullptr;
  gd::Node* spider1_ = nullptr;
  gd::Node* spider2_ = nullptr;
  gd::ParticleSystem* dust_ = nullptr;
  gd::Node* nut_ = nullptr;
  gd::Node* hammer_ = nullptr;
  gd::Node* cdBtn_ = nullptr;
  gd::Node* playBtn_ = nullptr;
  std::array<gd::Node*, kParts> part_{};
  std::array<gd::Node*, kFlowers> flowerBtn_{};
  gd::Sprite* selecFlower_ = nullptr;
  gd::Sprite* vase_ = nullptr;  // "flower": the finished vase
  gd::Node* tick_ = nullptr;
  gd::Node* indication_ = nullptr;
  gd::RefPtr<gd::Timeline> hintTimeline_;
  gd::RefPtr<gd::Sprite> arrow_;  // made, never shown

  std::array<bool, kItems> itemEnabled_{};
  std::array<HeldTool*, kItems> itemTool_{};
  std::array<bool, kItems> item1Enabled_{};
  std::array<HeldTool*, kItems> item1Tool_{};
  bool brushEnabled_ = false;
  HeldTool* brushTool_ = nullptr;
  bool nutEnabled_ = false;
  bool hammerEnabled_ = false;
  bool cdEnabled_ = false;
  bool playEnabled_ = false;
  std::array<bool, kParts> partEnabled_{};
  int lastPart_ = 0;
  int flower_ = 0;  // 1 .. 6 once chosen
  bool tickEnabled_ = false;
  bool finished_ = false;  // the tick was pressed: the flowers react no more
};
