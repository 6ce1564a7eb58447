#pragma once
// Shared by the tests of the activity levels: the wake-up level's step table (what each touch
// plays, and when), the level on stage, touches on its nodes, and a driver that plays the
// wake-up level step by step (taps, and the rubbing drags of the brush and the comb) so a test
// can start from any step.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/timeline/node_lookup.h"
#include "scenes/front/LevelUp.h"
#include "scenes/levels/GamePlaySceneWakeUp.h"
#include "tests/support/front_map.h"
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

class LevelTest : public FrontMapTest {
 protected:
  /// The centre of `n`'s world bounding box (where a finger on it lands).
  static gd::Vec2 centre(const gd::Node* n) {
    const gd::Rect r = n->worldBoundingBox();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
  }
  void tapNode(const gd::Node* n) { tap(centre(n)); }

  /// How many effects and animations have been traced so far.
  struct Mark {
    size_t effects = 0, anims = 0;
  };
  Mark mark() const { return {traced("effect").size(), traced("anim").size()}; }
  /// The effects and animations traced since `m`, as "effect FILE" / "anim NODE NAME" with
  /// their times, in time order.
  struct Happening {
    double t;
    std::string what;
  };
  std::vector<Happening> happeningsSince(Mark m) const {
    std::vector<Happening> out;
    const std::vector<TraceEntry> fx = traced("effect"), an = traced("anim");
    for (size_t i = m.effects; i < fx.size(); ++i) out.push_back({fx[i].t, "effect " + fx[i].str("file")});
    for (size_t i = m.anims; i < an.size(); ++i) {
      out.push_back({an[i].t, "anim " + an[i].str("node") + " " + an[i].str("name")});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Happening& a, const Happening& b) { return a.t < b.t; });
    return out;
  }
};

/// The step driver of a level fixture: puts `Level` on stage and runs frames until one of its
/// steps waits. `kWaitSeconds` is how long `waitFor` waits unless told.
template <class Level, int kWaitSeconds = 15>
class LevelDriver : public LevelTest {
 protected:
  void start() {
    run(Level::createScene());
    level = running<Level>();
    ASSERT_NE(level, nullptr);
  }
  bool waiting(std::string_view name) const {
    const LevelStep* s = level->step(name);
    return s && s->isWaiting();
  }
  /// The waiting step's name, or "" while none waits.
  std::string waitingStep() const {
    for (const LevelStep& s : level->steps()) {
      if (s.isWaiting()) return s.name();
    }
    return "";
  }
  /// Runs frames until `name` waits; false after `limit` seconds.
  bool waitFor(std::string_view name, double limit = kWaitSeconds) {
    for (int i = 0; i < int(limit * 30); ++i) {
      if (waiting(name)) return true;
      frames(1);
    }
    return waiting(name);
  }
  gd::Node* node(const char* name) const { return gd::findNode(level->root(), name); }
  gd::Node* stepNode(std::string_view name) const { return level->step(name)->node(); }
  /// Plays `chain` (step names) in order until `name` waits: each step is waited for (a
  /// fatal failure if it never waits), then done by `act`.
  template <class Chain, class Act>
  void playChain(const Chain& chain, std::string_view name, Act act) {
    for (const auto& step : chain) {
      ASSERT_TRUE(waitFor(step)) << "step " << step << " never waits (at " << now() << " s)";
      if (std::string_view(step) == name) return;
      act(step);
    }
  }

  Level* level = nullptr;
};

using Happenings = std::vector<std::pair<double, std::string>>;

// Sorted by time, and by name among those at nearly the same time (within a frame and a
// half), so the order inside one frame does not matter.
inline Happenings canonicalHappenings(Happenings list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < list.size();) {
    size_t j = i + 1;
    while (j < list.size() && list[j].first - list[j - 1].first <= 1.5 * kFrame) ++j;
    std::sort(list.begin() + long(i), list.begin() + long(j),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    i = j;
  }
  return list;
}

// Whether `got` and `want` hold the same happenings at the same times (within `within`
// seconds), whatever their order inside one frame; if not, both lists in canonical order.
inline ::testing::AssertionResult sameHappenings(const Happenings& got, const Happenings& want,
                                                 double within = 1.5 * kFrame) {
  const Happenings g = canonicalHappenings(got), w = canonicalHappenings(want);
  bool same = g.size() == w.size();
  for (size_t i = 0; same && i < g.size(); ++i)
    same = g[i].second == w[i].second && std::fabs(g[i].first - w[i].first) <= within;
  if (same) return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << "got:\n";
  for (const auto& [t, what] : g) out << "  " << t << " " << what << "\n";
  out << "expected:\n";
  for (const auto& [t, what] : w) out << "  " << t << " " << what << "\n";
  return ::testing::AssertionFailure() << out.str();
}

/// A step's happenings as a row of its table holds them: times from `t0` (the step's touch);
/// of the level-up popup's animations only its coming in ("inComingReward").
/// `list` is what LevelTest::happeningsSince returns.
template <class List>
Happenings rowHappenings(const List& list, double t0) {
  Happenings out;
  for (const auto& h : list) {
    if (h.what.rfind("anim levelUpMenu", 0) == 0 && h.what != "anim levelUpMenu inComingReward") continue;
    out.push_back({h.t - t0, h.what});
  }
  return out;
}
/// What a row of a step table expects (rows with an `expect` of `{t, what}`).
template <class Row>
Happenings expectedOf(const Row& row) {
  Happenings out;
  for (const auto& e : row.expect) out.push_back({e.t, e.what});
  return out;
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
