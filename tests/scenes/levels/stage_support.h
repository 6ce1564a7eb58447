#pragma once
// Shared by the tests of the stage dance level (level 9): the level on stage and drivers for
// its parts (a category and a thumbnail, the whole decoration and its confirm button, moves
// into slots, the start button), each waiting out the busy window it opens.

#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/node_lookup.h"
#include "scenes/levels/GamePlaySceneStage.h"
#include "tests/support/level_fixture.h"

namespace game_test {

class StageTest : public LevelTest {
 protected:
  using Stage = GamePlaySceneStage;

  /// The level on stage, past the exit dialog's busy time (the gate open, the decoration
  /// panel in).
  void start() {
    run(Stage::createScene());
    level = running<Stage>();
    ASSERT_NE(level, nullptr);
    pastExitDialogBusyTime();
  }
  /// Waits out a busy window of `seconds` (and a frame more).
  void pastBusy(double seconds) { advance(seconds + 2 * kFrame); }

  void selectCategory(int c) {
    tapNode(level->stageTab(c));
    pastBusy(Stage::kGridBusy);
  }
  /// Category c's thumbnail k chosen (after selecting the category).
  void choose(int c, int k) {
    selectCategory(c);
    tapNode(level->thumbnail(c, k));
    pastBusy(Stage::kGridBusy);
  }
  /// Every category decorated with its thumbnail 0, then the confirm button: the dancer and
  /// the routine panel are in.
  void decorate() {
    for (int c = 0; c < Stage::kCategoryCount; ++c) choose(c, 0);
    tapNode(level->stageTick());
    pastBusy(Stage::kPanelBusy);
    advance(0.6);  // the routine panel's "inComing"
  }
  void addMove(int c) {
    tapNode(level->danceButton(c));
    advance(0.4);  // the slot's picture grows in 0.3 s
  }
  void startShow() {
    tapNode(level->startButton());
    pastBusy(Stage::kPanelBusy);
  }
  /// The picture file of a sprite ("" for another node).
  static std::string picture(gd::Node* n) {
    auto* s = dynamic_cast<gd::Sprite*>(n);
    return s ? s->fileName() : "";
  }
  static gd::Node* child(gd::Node* n, const char* name) { return n ? n->getChildByName(name) : nullptr; }
  /// The times of the dancer's animations `name` since `from` (game seconds).
  std::vector<double> danced(const std::string& name, double from = 0) const {
    std::vector<double> out;
    for (const TraceEntry& e : anims("mainChar", name)) {
      if (e.t >= from) out.push_back(e.t);
    }
    return out;
  }

  Stage* level = nullptr;
};

}  // namespace game_test
