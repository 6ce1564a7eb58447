#pragma once
// Shared by the tests of the restaurant level (level 8): its step table (what each of the
// nineteen taps plays, and when), a comparison of what was traced against a row, and a
// fixture that plays the chain tap by tap so a test can start from any step.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "scenes/levels/GamePlaySceneRestaurant.h"
#include "tests/support/level_fixture.h"

namespace game_test {

// What the level plays from each tap until the next step waits (the intro: from the start
// until the plate waits; the last tap: until the level-up popup begins).
inline const std::vector<StepRow>& restaurantSteps() {
  static const char* S = "effect sounds/selection.mp3";
  static const char* DONE = "effect sounds/completion.mp3";
  static const char* SPEECH = "effect sounds/restaurant/speaking/make-dumb-bells.mp3";
  static const char* EAT = "effect sounds/wakeUp/eating.mp3";
  static const char* DRINK = "effect sounds/wakeUp/drink.mp3";
  static const char* BITE = "anim girl eat";
  static const char* BREATHE = "anim girl breathing";
  static const std::vector<StepRow> rows = {
      {"intro",
       {{3.0, "effect sounds/restaurant/speaking/start.mp3"},
        {3.0, BREATHE},
        {3.0, "anim restaurant plateCome"},
        {4.4, "anim restaurant plateAni"}}},
      {"plate",
       {{0, S},
        {0, "anim restaurant plateMove"},
        {1.0, "effect sounds/expressions/5.mp3"},
        {1.0, DONE},
        {3.3, "anim restaurant eggAni"},
        {3.3, SPEECH}}},
      {"egg1",
       {{0, S}, {0, "anim restaurant eggMove"}, {1.0, "effect sounds/restaurant/speaking/egg-breaking.mp3"}}},
      {"egg2",
       {{0, S},
        {0, "anim restaurant eggBreak"},
        {0, "effect sounds/restaurant/egg-cracking.mp3"},
        {2.1677, "effect sounds/expressions/8.mp3"},
        {2.1677, DONE},
        {4.4677, "anim restaurant eggAni1"},
        {4.4677, SPEECH}}},
      {"eggHalf1",
       {{0, S},
        {0, "anim restaurant eggEat1"},
        {1.0, EAT},
        {1.0, BITE},
        {4.333, "effect sounds/expressions/7.mp3"},
        {4.333, DONE},
        {5.633, BREATHE},
        {5.633, "anim restaurant eggAni2"},
        {5.633, SPEECH}}},
      {"eggHalf2",
       {{0, S},
        {0, "anim restaurant eggEat2"},
        {1.0, EAT},
        {1.0, BITE},
        {4.333, "effect sounds/expressions/9.mp3"},
        {4.333, DONE},
        {5.633, BREATHE},
        {5.633, "anim restaurant juiceCome"},
        {7.033, "anim restaurant jugAni"}}},
      {"jug",
       {{0, S},
        {0, "anim restaurant pourJuice"},
        {1.0, "effect sounds/restaurant/pouring-liquid.mp3"},
        {4.666, "effect sounds/expressions/3.mp3"},
        {4.666, DONE},
        {5.966, "anim restaurant glassAni"},
        {5.966, SPEECH}}},
      {"glass",
       {{0, S},
        {0, "anim restaurant glassMove"},
        {1.0, DRINK},
        {1.0, BITE},
        {4.333, "effect sounds/expressions/9.mp3"},
        {4.333, DONE},
        {5.633, BREATHE},
        {5.633, "anim restaurant appleCome"},
        {7.033, "anim restaurant knifeAni1"}}},
      {"knife1",
       {{0, S},
        {0, "anim restaurant cut1"},
        {3.333, DONE},
        {4.633, "anim restaurant knifeAni2"},
        {4.633, SPEECH}}},
      {"knife2",
       {{0, S},
        {0, "anim restaurant cut2"},
        {3.333, "effect sounds/expressions/2.mp3"},
        {3.333, DONE},
        {4.633, "anim restaurant appleAni1"},
        {4.633, SPEECH}}},
      {"apple1",
       {{0, S},
        {0, "anim restaurant appleEat1"},
        {1.0, EAT},
        {1.0, BITE},
        {4.333, BREATHE},
        {4.333, DONE},
        {5.633, "anim restaurant appleAni2"},
        {5.633, SPEECH}}},
      {"apple2",
       {{0, S},
        {0, "anim restaurant appleEat2"},
        {1.0, EAT},
        {1.0, BITE},
        {4.333, BREATHE},
        {4.333, DONE},
        {5.633, "anim restaurant teaCome"},
        {7.033, "anim restaurant cattleAni"}}},
      {"kettle1",
       {{0, S}, {0, "anim restaurant cattleMove"}, {1.333, "anim restaurant milkAni"}, {1.333, SPEECH}}},
      {"milk", {{0, S}, {0, "anim restaurant milkMove"}, {4.0, "anim restaurant spoonAni"}, {4.0, SPEECH}}},
      {"spoon",
       {{0, S},
        {0, "anim restaurant spoonMove"},
        {2.666, DONE},
        {3.966, "effect sounds/expressions/1.mp3"},
        {3.966, "anim restaurant cupCome"},
        {5.366, "anim restaurant cattleAni1"},
        {5.366, "effect sounds/restaurant/speaking/tea-making-done.mp3"}}},
      {"kettle2", {{0, S}, {0, "anim restaurant pourTea"}, {3.3333, "anim restaurant cupAni"}}},
      {"cup",
       {{0, S},
        {0, "anim restaurant takeTea"},
        {1.0, DRINK},
        {1.0, BITE},
        {4.333, BREATHE},
        {4.333, DONE},
        {5.633, "anim restaurant teaGo"},
        {7.033, "anim restaurant knifeAni3"}}},
      {"sandwichKnife",
       {{0, S},
        {0, "anim restaurant sandwichCut"},
        {2.83333, "effect sounds/expressions/5.mp3"},
        {2.83333, DONE},
        {4.13333, "anim restaurant forkAni1"}}},
      {"fork1",
       {{0, S},
        {0, "anim restaurant forkMove1"},
        {1.0, EAT},
        {1.0, BITE},
        {4.333, BREATHE},
        {4.333, "anim restaurant forkAni2"}}},
      {"fork2",
       {{0, S},
        {0, "anim restaurant forkMove2"},
        {1.0, EAT},
        {1.0, BITE},
        {4.333, "effect sounds/expressions/6.mp3"},
        {4.333, DONE},
        {5.633, BREATHE},
        {7.333, "anim levelUpMenu inComingReward"}}},
  };
  return rows;
}

class RestaurantTest : public LevelDriver<GamePlaySceneRestaurant, 10> {
 protected:
  /// The waiting steps in the order the level tests them.
  static constexpr const char* kChain[] = {"plate",  "egg1",          "egg2",   "eggHalf1", "eggHalf2",
                                           "jug",    "glass",         "knife1", "knife2",   "apple1",
                                           "apple2", "kettle1",       "milk",   "spoon",    "kettle2",
                                           "cup",    "sandwichKnife", "fork1",  "fork2"};

  /// Taps through the chain until `name` waits.
  void playUntil(const char* name) {
    playChain(kChain, name, [&](const char* step) { tapNode(stepNode(step)); });
  }
};

}  // namespace game_test
