#pragma once
// GamePlaySceneMakeUp: level 4, the heroine at her mirror ("MakeUp.csb"). Five kinds of
// make-up stand on the dressing table (lips, eye lenses, eyebrows, eye shade, eye shine); the
// player picks a kind, pages through its twelve items on the grid at the left and taps one:
// the picture flies to her face, replaces that part of the make-up and she reacts. No goal and
// no popup: the player leaves through next (the dress-up level) or home. The item grid and
// the press handler are ItemGrid's; this level names the nodes, folders, targets and
// reactions. Plain variant of LevelBase. Main thread only.

#include "engine/base/ref.h"
#include "scenes/levels/ItemGrid.h"

namespace gd {
class Scene;
}

class GamePlaySceneMakeUp : public ItemGrid {
 public:
  static constexpr int kLevel = 4;

  /// A plain scene holding a new level; null when the set-up fails.
  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<GamePlaySceneMakeUp> create();

  GamePlaySceneMakeUp();
  ~GamePlaySceneMakeUp() override;

  [[nodiscard]] gd::Node* girl() const { return girl_; }

 protected:
  bool setUpLevel() override;
  gd::Node* characterNode(int i) override { return girl_; }
  void enterLevel() override;
  gd::RefPtr<gd::ActionInterval> introSequence() override;

 private:
  gd::Node* girl_ = nullptr;
};
