#pragma once
// GamePlaySceneRestaurant: level 8, a meal at a restaurant table ("restaurant.csb"). The
// player serves the heroine one course after another by tapping the item that is offered:
// the plate is set down, an egg is boiled and cracked and eaten in two bites, juice is poured
// and drunk, an apple is cut twice and eaten in two bites, tea is made (kettle, milk, spoon,
// kettle again) and drunk, and a sandwich is cut and eaten in two forkfuls. Then the
// level-up popup for level 8. Every step is a tap; nothing is dragged.
//
// The chain of nineteen waiting steps, one flag set at a time: plate -> egg1 -> egg2 ->
// eggHalf1 -> eggHalf2 -> jug -> glass -> knife1 -> knife2 -> apple1 -> apple2 -> kettle1 ->
// milk -> spoon -> kettle2 -> cup -> sandwichKnife -> fork1 -> fork2 -> complete. The egg,
// the knife, the kettle and the fork each serve two successive steps. Physics-world variant
// of LevelBase. Main thread only.

#include "engine/base/ref.h"
#include "scenes/levels/LevelBase.h"

namespace gd {
class PhysicsWorld;
class Scene;
}  // namespace gd

class GamePlaySceneRestaurant : public LevelBase {
 public:
  static constexpr int kLevel = 8;
  /// Where the hand pointer points at the boiled egg until it is cracked.
  static constexpr gd::Vec2 kEggHint{817, 567};

  /// A scene with a physics world holding a new level; null when the set-up fails.
  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<GamePlaySceneRestaurant> create(gd::PhysicsWorld* world);

  GamePlaySceneRestaurant();
  ~GamePlaySceneRestaurant() override;

  [[nodiscard]] gd::Node* girl() const { return girl_; }

 protected:
  bool setUpLevel() override;
  gd::Node* characterNode(int) override { return girl_; }
  gd::RefPtr<gd::ActionInterval> introSequence() override;

 private:
  void addSteps();
  // The character plays `animation`.
  void character(const char* animation, bool loop);
  // The timeline plays `animation`.
  void scene(const char* animation, bool loop);
  // The trainer's prompt for the next item.
  void speech();
  // A bite: "sounds/wakeUp/eating.mp3" and the character's "eat".
  void bite();
  // A sip: "sounds/wakeUp/drink.mp3" and the character's "eat".
  void sip();

  // Nodes of "restaurant.csb".
  gd::Node* girl_ = nullptr;
  gd::Node* plate_ = nullptr;
  gd::Node* egg_ = nullptr;
  gd::Node* eggBoiled1_ = nullptr;
  gd::Node* eggBoiled2_ = nullptr;
  gd::Node* jug_ = nullptr;
  gd::Node* glass_ = nullptr;
  gd::Node* knife_ = nullptr;
  gd::Node* apple1_ = nullptr;
  gd::Node* apple2_ = nullptr;
  gd::Node* cattle_ = nullptr;
  gd::Node* milk_ = nullptr;
  gd::Node* spoon_ = nullptr;
  gd::Node* cup_ = nullptr;
  gd::Node* knife1_ = nullptr;
  gd::Node* fork_ = nullptr;

  // Step flags: true while that step waits for its touch.
  bool plateFlag_ = false;
  bool egg1Flag_ = false;
  bool egg2Flag_ = false;
  bool eggHalf1Flag_ = false;
  bool eggHalf2Flag_ = false;
  bool jugFlag_ = false;
  bool glassFlag_ = false;
  bool knife1Flag_ = false;
  bool knife2Flag_ = false;
  bool apple1Flag_ = false;
  bool apple2Flag_ = false;
  bool kettle1Flag_ = false;
  bool milkFlag_ = false;
  bool spoonFlag_ = false;
  bool kettle2Flag_ = false;
  bool cupFlag_ = false;
  bool sandwichKnifeFlag_ = false;
  bool fork1Flag_ = false;
  bool fork2Flag_ = false;
};
