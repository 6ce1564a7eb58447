#pragma once
// Shared by the wake-up level's tests: its step table (what each touch plays, and when), and
// a driver that plays the level step by step (taps, and the rubbing drags of the brush and the
// comb) so a test can start from any step.

#include <string>
#include <vector>

#include "scenes/levels/GamePlaySceneWakeUp.h"
#include "tests/support/level_fixture.h"
#include "tests/support/step_table.h"

namespace game_test {

// What the level plays from each touch until the next step waits (the intro: from the start
// until the clock waits). "0:" calls of a sequence run in the frame after the touch (F).
inline const std::vector<StepRow>& wakeUpSteps() {
  constexpr double F = kFrame;
  static const std::vector<StepRow> rows = {
      {"intro",
       {{3.0, "effect sounds/wakeUp/speaking/start.mp3"},
        {3.0, "anim girl breathing"},
        {3.0, "anim clock clockAni1"},
        {4.0, "anim clock clockAni2"}}},
      {"clock",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim wakeUp girlWakeUp"},
        {2.0, "effect sounds/wakeUp/speaking/when-girl-wake-up.mp3"},
        {2.0, "effect sounds/completion.mp3"},
        {2.5, "anim popUp popCome"},
        {3.0, "effect sounds/popUp.mp3"},
        {3.0, "anim girl eat"},
        {3.0, "effect sounds/popUp/1.mp3"},
        {8.0, "anim popUp popGo"},
        {8.5, "anim girl breathing1"},
        {8.5, "anim btns btnCome"},
        {10.0, "anim btns btnAni1"},
        {10.0, "effect sounds/wakeUp/speaking/when-brushing-start.mp3"}}},
      {"button1",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim wakeUp pasteCome"},
        {1.3, "anim wakeUp tubeAni"},
        {1.3, "effect sounds/wakeUp/speaking/tube.mp3"}}},
      {"tube",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim wakeUp pasteDrop"},
        {F, "effect sounds/wakeUp/paste-apply.mp3"},
        {2.333, "effect sounds/completion.mp3"},
        {2.833, "anim wakeUp brushAni"},
        {2.833, "effect sounds/wakeUp/speaking/brush.mp3"}}},
      // Picked up, then 236 moves over the mouth (one a frame): the last cleans the teeth.
      {"brush",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim indication handMove1"},
        {F, "effect sounds/wakeUp/teeth-brush.mp3"},
        {236 * F, "effect sounds/completion.mp3"},
        {236 * F, "effect sounds/expressions/4.mp3"},
        {236 * F + 0.6, "anim girl breathing"},
        {236 * F + 0.6, "effect sounds/completion.mp3"},
        {236 * F + 0.6, "anim btns btnAni2"},
        {236 * F + 0.6, "effect sounds/wakeUp/speaking/comb.mp3"}}},
      {"button2",
       {{0, "effect sounds/selection.mp3"},
        {F, "anim wakeUp comBCome"},
        {2.3, "anim wakeUp combAni"},
        {2.3, "effect sounds/wakeUp/speaking/comb.mp3"}}},
      {"comb",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim indication handMove2"},
        {F, "effect sounds/wakeUp/comb-sound.mp3"},
        {236 * F, "effect sounds/completion.mp3"},
        {236 * F, "effect sounds/expressions/4.mp3"},
        {236 * F + 0.6, "anim wakeUp combMoveOut"},
        {236 * F + 1.6, "anim btns btnAni3"},
        {236 * F + 1.6, "effect sounds/wakeUp/speaking/perfume.mp3"}}},
      {"button3",
       {{0, "effect sounds/selection.mp3"}, {F, "anim wakeUp perfumeCome"}, {1.3, "anim wakeUp perfumeAni"}}},
      {"perfume",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim wakeUp perfumeAPply"},
        {F, "effect sounds/wakeUp/spray-sound.mp3"},
        {5.3333, "effect sounds/completion.mp3"},
        {5.3333, "anim btns btnAni4"},
        {5.3333, "effect sounds/wakeUp/speaking/food.mp3"}}},
      {"button4",
       {{0, "effect sounds/selection.mp3"}, {F, "anim wakeUp foodCome"}, {1.3, "anim wakeUp cerealAni"}}},
      {"cereal",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim wakeUp cerealDrop"},
        {F, "effect sounds/wakeUp/suger.mp3"},
        {4.3333, "effect sounds/completion.mp3"},
        {4.3333, "anim wakeUp milkAni"},
        {4.3333, "effect sounds/wakeUp/speaking/milk-added.mp3"}}},
      {"milk",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim wakeUp milkDrop"},
        {F, "effect sounds/wakeUp/milkDrop.mp3"},
        {3.16666, "effect sounds/completion.mp3"},
        {3.16666, "anim wakeUp spoonAni"}}},
      {"spoon1",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim wakeUp spoonMove"},
        {4.16666, "effect sounds/completion.mp3"},
        {4.16666, "anim wakeUp spoonAni2"}}},
      {"spoon2",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim wakeUp eat1"},
        {2.0, "effect sounds/wakeUp/eating.mp3"},
        {2.0, "anim girl eat"},
        {4.333, "anim girl breathing"},
        {4.333, "effect sounds/completion.mp3"},
        {4.333, "anim wakeUp spoonAni3"}}},
      {"spoon3",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim wakeUp eat2"},
        {2.0, "effect sounds/wakeUp/eating.mp3"},
        {2.0, "anim girl eat"},
        {4.333, "anim girl breathing"},
        {4.333, "effect sounds/completion.mp3"},
        {4.633, "anim btns btnAni5"}}},
      {"button5",
       {{0, "effect sounds/selection.mp3"}, {F, "anim wakeUp foodGo"}, {1.5, "anim wakeUp juiceAni"}}},
      {"glass",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim wakeUp drink"},
        {2.0, "effect sounds/wakeUp/drink.mp3"},
        {2.0, "anim girl eat"},
        {4.6666, "anim girl breathing"},
        {4.6666, "effect sounds/completion.mp3"},
        {4.6666, "anim wakeUp glassout"},
        {5.9666, "anim wakeUp penAni"},
        {5.9666, "effect sounds/wakeUp/speaking/calender-click.mp3"}}},
      // The last step ends in the level-up popup for level 1 (its first animation).
      {"pen",
       {{0, "effect sounds/wakeUp/click-on-pen.mp3"},
        {0, "anim wakeUp write1"},
        {3.5, "effect sounds/completion.mp3"},
        {5.5, "anim levelUpMenu inComingReward"}}},
  };
  return rows;
}

class WakeUpTest : public LevelDriver<GamePlaySceneWakeUp> {
 protected:
  /// The names of the waiting steps in the order the level tests them.
  static constexpr const char* kChain[] = {"clock",   "button1", "tube",    "brush",  "button2", "comb",
                                           "button3", "perfume", "button4", "cereal", "milk",    "spoon1",
                                           "spoon2",  "spoon3",  "button5", "glass",  "pen"};

  /// The mouth and the head as the drags reach them (design points).
  static constexpr gd::Vec2 kMouth{390, 420};
  static constexpr gd::Vec2 kHead{390, 495};
  static constexpr gd::Vec2 kAway{650, 300};

  /// Picks up `tool` and makes `rubs` moves over `target`, one a frame, then lets go when
  /// `release`.
  void rub(gd::Node* tool, gd::Vec2 target, int rubs, bool release = true) {
    touchDown(centre(tool));
    frames(1);
    for (int i = 0; i < rubs; ++i) {
      touchMove({target.x + float(i % 2) * 8, target.y + float(i % 3) * 2});
      frames(1);
    }
    if (release) {
      touchUp(target);
      frames(1);
    }
  }

  /// Plays the chain until `name` waits (taps on tools and buttons, the full rubs of the
  /// brush and the comb).
  void playUntil(const char* name) {
    playChain(kChain, name, [&](const char* step) { doStep(step); });
  }
  void doStep(const std::string& step) {
    if (step == "brush") {
      rub(level->brush(), kMouth, kFullRub);
    } else if (step == "comb") {
      rub(level->comb(), kHead, kFullRub);
    } else {
      tapNode(level->step(step)->node());
    }
  }

  /// Rubs from full opacity to done: 235 lower it to 20, the 236th finishes.
  static constexpr int kFullRub = 236;
};

}  // namespace game_test
