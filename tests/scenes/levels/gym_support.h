#pragma once
// Shared by the tests of the gym level (6) and the gym-cleaning level (7): their step tables
// (what each press, drop or tap plays, and when), the comparison of traced happenings with a
// table row, and fixtures that put each level on stage and play it up to any step.

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/sprite.h"
#include "scenes/levels/GamePlaySceneGym.h"
#include "scenes/levels/GamePlaySceneGymCleaning.h"
#include "tests/support/level_fixture.h"

namespace game_test {

// --- the tables ---------------------------------------------------------------------------------

// The gym level. A station row starts at the press, held until the bar is full (10 s from
// empty). The seated women's animations are left out (they restart every 3.6667 s whatever
// the player does).
inline const std::vector<StepRow>& gymSteps() {
  constexpr double F = kFrame;
  static const std::vector<StepRow> rows = {
      {"intro",
       {{3.0, "effect sounds/gym/speaking/start.mp3"},
        {3.0, "anim girl1 breathing"},
        {3.0, "anim btns btnsCome"},
        {4.4, "anim btns btnAni1"}}},
      {"station1",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim girl1 hulaAni"},
        {0, "anim text text1"},
        {0, "effect sounds/gym/speaking/while-exercise (1).mp3"},
        {F, "effect sounds/party/speaking/hold-it.mp3"},
        {10 + F, "effect sounds/completion.mp3"},
        {10 + F, "effect sounds/expressions/3.mp3"},
        {10 + F, "anim girl1 breathing"},
        {10 + F, "anim btns btnAni2"}}},
      {"station2",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim girl2 exercise"},
        {0, "anim text text1"},
        {0, "effect sounds/gym/speaking/while-exercise (2).mp3"},
        {F, "effect sounds/party/speaking/hold-it.mp3"},
        {10 + F, "effect sounds/completion.mp3"},
        {10 + F, "effect sounds/expressions/5.mp3"},
        {10 + F, "anim girl2 breathing"},
        {10 + F, "anim btns btnAni3"}}},
      // The last station ends in the level-up popup for level 6 (its first animation).
      {"station3",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim girl3 cycleAni"},
        {0, "anim text text1"},
        {0, "effect sounds/gym/speaking/while-exercise (2).mp3"},
        {F, "effect sounds/party/speaking/hold-it.mp3"},
        {10 + F, "effect sounds/completion.mp3"},
        {10 + F, "effect sounds/expressions/7.mp3"},
        {10 + F, "anim girl3 breathing"},
        {11.7 + F, "anim levelUpMenu inComingReward"}}},
  };
  return rows;
}

// The gym-cleaning level. A drag row starts at the move that drops the thing on its target
// (it was picked up one frame before); the duster's row at its pick-up, followed by 236
// sweeps over the spiders, one a frame; a tap row at the tap.
inline const std::vector<StepRow>& cleaningSteps() {
  constexpr double F = kFrame;
  static const std::vector<StepRow> rows = {
      {"intro",
       {{3.0, "effect sounds/cleaning/speaking/start.mp3"},
        {3.0, "anim girl breathing"},
        {3.0, "anim cleaning basketCome"},
        {4.4, "anim cleaning itemAni1"}}},
      {"item1",
       {{-F, "effect sounds/selection.mp3"},
        {F, "anim cleaning itemMove1"},
        {F, "effect sounds/cleaning/dust-bin-items.mp3"},
        {1.5 + F, "anim cleaning itemAni2"}}},
      {"item2",
       {{-F, "effect sounds/selection.mp3"},
        {F, "anim cleaning itemMove2"},
        {F, "effect sounds/cleaning/dust-bin-items.mp3"},
        {1.5 + F, "anim cleaning itemAni3"}}},
      {"item3",
       {{-F, "effect sounds/selection.mp3"},
        {F, "anim cleaning itemMove3"},
        {F, "effect sounds/cleaning/dust-bin-items.mp3"},
        {1.5 + F, "anim cleaning itemAni4"}}},
      // The fourth piece, then the trainer's first walk-in.
      {"item4",
       {{-F, "effect sounds/selection.mp3"},
        {F, "anim cleaning itemMove4"},
        {F, "effect sounds/cleaning/dust-bin-items.mp3"},
        {1.5 + F, "effect sounds/star-particles-2.mp3"},
        {1.5 + F, "effect sounds/cleaning/speaking/drop2.mp3"},
        {1.5 + F, "anim cleaning basketGo"},
        {3.6, "anim girl speak"},
        {7.9, "anim cleaning item1Ani1"}}},
      {"items1",
       {{-F, "effect sounds/selection.mp3"},
        {F, "anim cleaning item1Move1"},
        {F, "effect sounds/cleaning/2.mp3"},
        {1.5 + F, "anim cleaning item1Ani2"}}},
      {"items2",
       {{-F, "effect sounds/selection.mp3"},
        {F, "anim cleaning item1Move2"},
        {F, "effect sounds/cleaning/2.mp3"},
        {1.5 + F, "anim cleaning item1Ani3"}}},
      {"items3",
       {{-F, "effect sounds/selection.mp3"},
        {F, "anim cleaning item1Move3"},
        {F, "effect sounds/cleaning/2.mp3"},
        {1.5 + F, "anim cleaning item1Ani4"}}},
      // The fourth thing, then the second walk-in and the duster.
      {"items4",
       {{-F, "effect sounds/selection.mp3"},
        {F, "anim cleaning item1Move4"},
        {F, "effect sounds/cleaning/2.mp3"},
        {1.5 + F, "effect sounds/star-particles-2.mp3"},
        {1.5 + F, "effect sounds/expressions/5.mp3"},
        {3.1, "anim girl speak"},
        {7.4, "anim cleaning brushCome"},
        {8.9, "anim cleaning brushAni"}}},
      // Picked up, then 236 sweeps over the spiders: the last one sends them away; the third
      // walk-in; the dumbbell.
      {"brush",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim indication handMove8"},
        {F, "effect sounds/cleaning/dust-clean.mp3"},
        {236 * F, "effect sounds/completion.mp3"},
        {236 * F, "effect sounds/expressions/4.mp3"},
        {236 * F + 0.6, "effect sounds/completion.mp3"},
        {236 * F + 3.7, "anim girl speak"},
        {236 * F + 9.1, "anim cleaning dumbleScreenCome"},
        {236 * F + 10.5, "anim cleaning nutAni"},
        {236 * F + 10.5, "effect sounds/cleaning/speaking/join-nuts.mp3"}}},
      {"nut",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim cleaning nutMove"},
        {1.0, "effect sounds/completion.mp3"},
        {2.0, "anim cleaning hammerAni"},
        {2.0, "effect sounds/cleaning/speaking/make-dumb-bells.mp3"}}},
      {"hammer",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim cleaning hamerMove"},
        {6.5, "effect sounds/completion.mp3"},
        {7.5, "anim cleaning musicScreenCome"},
        {9.0, "anim cleaning cdBtnAni"}}},
      {"cdBtn",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim cleaning cdPlaced"},
        {2.3333, "effect sounds/completion.mp3"},
        {3.3333, "anim cleaning playBtnAni"}}},
      {"playBtn",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim cleaning musicOn"},
        {F, "music sounds/music.mp3"},
        {2.6666 + F, "effect sounds/completion.mp3"},
        {4.1666 + F, "anim cleaning flowerScreenCome"},
        {5.6666 + F, "anim cleaning partAni1"}}},
      {"part1",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim cleaning partMove1"},
        {1.5, "effect sounds/completion.mp3"},
        {2.8, "anim cleaning partAni2"}}},
      {"part2",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim cleaning partMove2"},
        {1.5, "effect sounds/completion.mp3"},
        {2.8, "anim cleaning partAni3"}}},
      {"part3",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim cleaning partMove3"},
        {1.5, "effect sounds/completion.mp3"},
        {2.8, "anim cleaning grodCome"}}},
      // A flower flies to the vase; a second one replaces it.
      {"flower2",
       {{0, "effect sounds/selection.mp3"},
        {0.4, "effect sounds/cleaning/flower-join.mp3"},
        {0.4, "effect sounds/expressions/count.mp3"}}},
      {"flower5",
       {{0, "effect sounds/selection.mp3"},
        {0.4, "effect sounds/cleaning/flower-join.mp3"},
        {0.4, "effect sounds/expressions/count.mp3"}}},
      // The tick: the grid goes, the trainer comes and speaks, then the popup for level 7.
      {"tickBtn",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim cleaning gridgo"},
        {F, "effect sounds/hairStyle/when-style-or-colour-done (1).mp3"},
        {4.1 + F, "anim girl speak"},
        {7.5 + F, "anim levelUpMenu inComingReward"}}},
  };
  return rows;
}

// --- fixtures -----------------------------------------------------------------------------------

// The gym levels' tolerance on the times of a step table's rows: two frames.
inline constexpr double kGymSlack = 2 * kFrame;

class GymLevelTest : public LevelTest {
 protected:
  void start() {
    run(GamePlaySceneGym::createScene());
    level = running<GamePlaySceneGym>();
    ASSERT_NE(level, nullptr);
    started = now();
  }
  /// Runs frames until station k (0 .. 2) is enabled; false after `limit` seconds.
  bool waitForStation(int k, double limit = 15.0) {
    return waitUntil([&] { return level->isStationEnabled(k); }, limit);
  }
  gd::Vec2 button(int k) const { return centre(level->stationButton(k)); }
  /// Presses station k's button and holds it for `seconds`; lets go when `release`.
  void hold(int k, double seconds, bool release = true) {
    touchDown(button(k));
    advance(seconds);
    if (release) touchUp(button(k));
  }
  /// Works the stations before station k (each held until full).
  void playUntil(int k) {
    for (int s = 0; s < k; ++s) {
      ASSERT_TRUE(waitForStation(s)) << "station " << s + 1 << " never enabled";
      hold(s, GamePlaySceneGym::kFillTime + 0.2);
    }
    ASSERT_TRUE(waitForStation(k));
  }

  GamePlaySceneGym* level = nullptr;
  double started = 0;
};

class CleaningLevelTest : public LevelDriver<GamePlaySceneGymCleaning, 20> {
 protected:
  using L = GamePlaySceneGymCleaning;
  /// The centre of `n`'s box in the layer (where a finger on it lands, in world space).
  static gd::Vec2 at(const gd::Node* n) { return centre(n); }

  /// Picks `thing` up, moves it to `to` in one move and lets go there when `release`.
  void drag(gd::Node* thing, gd::Vec2 to, bool release = true) {
    touchDown(at(thing));
    frames(1);
    touchMove(to);
    frames(1);
    if (release) {
      touchUp(to);
      frames(1);
    }
  }
  /// Picks the duster up and sweeps it `n` times over the spiders, one move a frame.
  void sweep(int n, bool release = true) {
    touchDown(at(level->brush()));
    frames(1);
    const gd::Vec2 s = at(level->spider(0));
    for (int i = 0; i < n; ++i) {
      touchMove({s.x - 10 + float(i % 2) * 20, s.y + float(i % 3) * 3});
      frames(1);
    }
    if (release) {
      touchUp(s);
      frames(1);
    }
  }
  /// 235 sweeps take the spiders from 255 to 20; the next one sends them away.
  static constexpr int kFullSweep = 236;

  /// The names of the waiting steps in the order the level offers them.
  static constexpr const char* kChain[] = {"item1",   "item2",  "item3", "item4", "items1", "items2",
                                           "items3",  "items4", "brush", "nut",   "hammer", "cdBtn",
                                           "playBtn", "part1",  "part2", "part3"};
  /// Does the step `name` (drags onto their targets, the full sweep, taps).
  void doStep(const std::string& name) {
    const LevelStep* s = level->step(name);
    ASSERT_NE(s, nullptr) << name;
    if (name.rfind("items", 0) == 0) {
      const int i = name.back() - '1';
      drag(level->item1(i), at(level->shadow(i)));
    } else if (name.rfind("item", 0) == 0) {
      drag(s->node(), at(level->basket()));
    } else if (name == "brush") {
      sweep(kFullSweep);
    } else {
      tapNode(s->node());
    }
  }
  /// Plays the chain until `name` waits ("grid": until the flowers are in reach).
  void playUntil(const std::string& name) {
    for (const char* step : kChain) {
      ASSERT_TRUE(waitUntil([&] { return waiting(step); })) << step << " never waits (at " << now() << " s)";
      if (name == step) return;
      doStep(step);
    }
    ASSERT_TRUE(waitForGrid());
  }
  /// Runs frames until the flower grid has come (the flowers in reach).
  bool waitForGrid() {
    return waitUntil([&] {
      const gd::Vec2 p = level->flowerButton(1)->position();
      return std::fabs(p.x - 735) < 0.5f && std::fabs(p.y - 430) < 0.5f;
    });
  }
};

}  // namespace game_test
