#pragma once
// Shared by the tests of the final party level (level 10): its step table (what each touch
// plays, and when) and a fixture that puts the level on stage and plays it step by step, so
// a test can start from any step. The medals, the dresses and the piano keys are choices
// without a flag: the driver waits until the grid or the piano has brought them in.

#include <string>
#include <vector>

#include "scenes/levels/GamePlaySceneEnd.h"
#include "tests/support/level_fixture.h"

namespace game_test {

// What the level plays from each touch until the next step waits (the intro: from the start
// until button 1 waits; a choice: until the tick waits). "0:" calls of a sequence run in the
// frame after the touch (F); a choice's flight ends 0.4 s after its first frame.
inline const std::vector<StepRow>& endSteps() {
  constexpr double F = kFrame;
  constexpr double kLanded = F + 0.4;
  static const std::vector<StepRow> rows = {
      {"intro",
       {{3.0, "effect sounds/last-level/speaking/start.mp3"},
        {3.0, "anim girl1 breathing"},
        {3.0, "anim girl2 breathing"},
        {3.0, "anim btns btnCome"},
        {4.3, "anim btns btnAni1"}}},
      {"button1", {{0, "effect sounds/selection.mp3"}, {0, "anim lastScene medalGridCome"}}},
      {"medal1",
       {{0, "effect sounds/selection.mp3"},
        {kLanded, "effect sounds/star-particles-2.mp3"},
        {kLanded, "effect sounds/expressions/count.mp3"}}},
      {"medalTick",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim lastScene tickPress"},
        {F, "effect sounds/completion.mp3"},
        {1.0, "anim btns btnAni2"}}},
      {"button2",
       {{0, "effect sounds/selection.mp3"},
        {F, "anim lastScene milkScreenCome"},
        {1.0, "anim lastScene milkAni"},
        {1.0, "effect sounds/last-level/speaking/milk.mp3"}}},
      {"milkBottle",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim lastScene milkPour"},
        {1.0, "effect sounds/restaurant/pouring-liquid.mp3"},
        {3.8333, "effect sounds/completion.mp3"},
        {4.8333, "anim lastScene sugarAni"}}},
      {"sugarBox",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim lastScene sugarDrop"},
        {3.3333, "effect sounds/completion.mp3"},
        {4.3333, "anim lastScene glasssAni"}}},
      {"glass",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim lastScene glassMove"},
        {1.0, "effect sounds/wakeUp/drink.mp3"},
        {1.0, "anim girl1 eat"},
        {4.333, "anim girl1 breathing"},
        {4.333, "effect sounds/completion.mp3"},
        {5.033, "anim lastScene milkTableGo"},
        {6.233, "anim btns btnAni3"}}},
      {"button3",
       {{0, "effect sounds/selection.mp3"},
        {F, "anim lastScene pianoScreeCome"},
        {1.2, "anim lastScene handMove"},
        {1.2, "effect sounds/last-level/piano-music/.mp3"}}},
      {"key1", {{0, "effect sounds/piano/1.mp3"}}},
      {"pianoTick",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim lastScene pianoScreeGo"},
        {F, "effect sounds/completion.mp3"},
        {1.0, "anim btns btnAni4"}}},
      {"button4", {{0, "effect sounds/selection.mp3"}, {0, "anim lastScene dressGridCome"}}},
      {"dress1",
       {{0, "effect sounds/selection.mp3"},
        {kLanded, "effect sounds/star-particles-2.mp3"},
        {kLanded, "effect sounds/hairStyle/select-hair-design.mp3"},
        {kLanded, "effect sounds/expressions/count.mp3"}}},
      {"dressTick",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim lastScene tickPress1"},
        {F, "effect sounds/completion.mp3"},
        {1.0, "anim btns btnAni5"}}},
      {"button5",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim lastScene remoteScreenCome"},
        {1.0, "anim lastScene partAni1"}}},
      {"battery1",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim lastScene partMove1"},
        {1.5, "effect sounds/last-level/cells-inserted.mp3"},
        {2.8, "anim lastScene partAni2"}}},
      {"battery2",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim lastScene partMove2"},
        {1.5, "effect sounds/last-level/cells-inserted.mp3"},
        {2.8, "anim lastScene partAni3"}}},
      {"battery3",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim lastScene partMove3"},
        {1.5, "effect sounds/last-level/cells-inserted.mp3"},
        {2.8, "anim lastScene partAni4"}}},
      {"battery4",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim lastScene partMove4"},
        {1.5, "effect sounds/last-level/cells-inserted.mp3"},
        {2.8, "anim lastScene remoteCome"},
        {2.8, "effect sounds/last-level/speaking/cell-added.mp3"}}},
      {"remote",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim lastScene tvAnimation"},
        {4.0, "anim lastScene tvOn"},
        {9.0, "anim lastScene bg2Come"}}},
      // The last step ends in the level-up popup for level 10 (its first animation).
      {"lamp",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim lastScene girlSleep"},
        {2.5, "anim levelUpMenu inComingReward"}}},
  };
  return rows;
}

class EndTest : public LevelDriver<GamePlaySceneEnd> {
 protected:
  /// A choice (a medal, a dress, a piano key): a step that always waits.
  static bool isChoice(const std::string& name) {
    auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    if (name == "medalTick" || name == "dressTick") return false;
    return starts("medal") || starts("dress") || starts("key");
  }
  /// The waiting step's name (choices left out), or "" while none waits.
  std::string waitingStep() const {
    for (const LevelStep& s : level->steps()) {
      if (s.isWaiting() && !isChoice(s.name())) return s.name();
    }
    return "";
  }
  /// Runs frames until `name` waits (a choice: until its node has come to rest on the
  /// screen); false after `limit` seconds.
  bool waitFor(const std::string& name, double limit = 15.0) {
    if (isChoice(name)) return settled(level->step(name)->node(), limit);
    // A waiting step can be touched once its node has a size (the tick grows from scale 0).
    auto ready = [&] {
      const LevelStep* s = level->step(name);
      if (!waiting(name) || !s->node()) return waiting(name);
      const gd::Rect box = s->node()->boundingBox();
      return box.size.width > 0 && box.size.height > 0;
    };
    for (int i = 0; i < int(limit * 30); ++i) {
      if (ready()) return true;
      frames(1);
    }
    return ready();
  }
  /// Runs frames until `n` stands still inside the design area.
  bool settled(gd::Node* n, double limit = 5.0) {
    gd::Vec2 last = n->position();
    for (int i = 0; i < int(limit * 30); ++i) {
      frames(1);
      const gd::Rect box = n->worldBoundingBox();
      const bool inside = box.origin.x >= 0 && box.origin.x + box.size.width <= 960;
      if (inside && n->position() == last) return true;
      last = n->position();
    }
    return false;
  }

  /// The chain of the table, touched in order (a choice of each kind once).
  static std::vector<std::string> chain() {
    std::vector<std::string> out;
    for (const StepRow& r : endSteps()) {
      if (std::string(r.step) != "intro") out.push_back(r.step);
    }
    return out;
  }
  /// Plays the chain until `name` waits, from where the level is: a step that waits (or
  /// the step where the last call stopped) and on.
  void playUntil(const std::string& name) {
    const std::vector<std::string> steps = chain();
    size_t from = cursor_;
    const std::string w = waitingStep();
    for (size_t i = 0; i < steps.size(); ++i) {
      if (steps[i] == w && i > from) from = i;
    }
    for (size_t i = from; i < steps.size(); ++i) {
      const std::string& step = steps[i];
      ASSERT_TRUE(waitFor(step)) << "step " << step << " never waits (at " << now() << " s)";
      if (step == name) {
        cursor_ = i;
        return;
      }
      doStep(step);
    }
    FAIL() << "no step " << name << " after " << steps[from];
  }
  void doStep(const std::string& step) { tapNode(level->step(step)->node()); }
  /// Plays the whole chain and waits until the popup's buttons answer.
  void playToThePopup() {
    playUntil("lamp");
    doStep("lamp");
    advance(2.5 + LevelUp::kReadyTime + 0.2);
  }

 private:
  size_t cursor_ = 0;
};

}  // namespace game_test
