#pragma once
// GamePlaySceneDressUp: level 5, the heroine dresses for the gym ("DressUp.csb"). Five kinds
// in the wardrobe at the right (tops, trousers, shoes, dumbbells, hula hoops); the player
// picks a kind, pages through its twelve items on the grid at the left and taps one: the
// picture flies to her, the clothes change on every part of the body they cover, and she
// shows them off. No goal and no popup: the player leaves through next (the gym level) or
// home. The item grid is ItemGrid's; this level names its nodes, the body targets with their
// extra parts and the reactions. Plain variant of LevelBase. Main thread only.

#include "engine/base/ref.h"
#include "scenes/levels/ItemGrid.h"

namespace gd {
class Scene;
}

class GamePlaySceneDressUp : public ItemGrid {
 public:
  static constexpr int kLevel = 5;

  /// A plain scene holding a new level; null when the set-up fails.
  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<GamePlaySceneDressUp> create();

  GamePlaySceneDressUp();
  ~GamePlaySceneDressUp() override;

  [[nodiscard]] gd::Node* girl() const { return girl_; }

 protected:
  bool setUpLevel() override;
  gd::Node* characterNode(int i) override { return girl_; }
  void enterLevel() override;
  gd::RefPtr<gd::ActionInterval> introSequence() override;

 private:
  gd::Node* girl_ = nullptr;
};
