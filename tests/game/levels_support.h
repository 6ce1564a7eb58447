#pragma once
// Shared by the tests of the activity levels: the level on stage, touches on its nodes, and a
// driver that plays the wake-up level step by step (taps, and the rubbing drags of the brush
// and the comb) so a test can start from any step.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/timeline/node_lookup.h"
#include "front_map_support.h"
#include "scenes/front/LevelUp.h"
#include "scenes/levels/GamePlaySceneWakeUp.h"

namespace game_test {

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

class WakeUpTest : public LevelTest {
 protected:
  /// The names of the waiting steps in the order the level tests them.
  static constexpr const char* kChain[] = {"clock",   "button1", "tube",    "brush",  "button2", "comb",
                                           "button3", "perfume", "button4", "cereal", "milk",    "spoon1",
                                           "spoon2",  "spoon3",  "button5", "glass",  "pen"};

  void start() {
    run(GamePlaySceneWakeUp::createScene());
    level = running<GamePlaySceneWakeUp>();
    ASSERT_NE(level, nullptr);
  }
  bool waiting(const char* name) const {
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
  bool waitFor(const char* name, double limit = 15.0) {
    for (int i = 0; i < int(limit * 30); ++i) {
      if (waiting(name)) return true;
      frames(1);
    }
    return waiting(name);
  }
  gd::Node* node(const char* name) const { return gd::findNode(level->root(), name); }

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
    for (const char* step : kChain) {
      ASSERT_TRUE(waitFor(step)) << "step " << step << " never waits (at " << now() << " s)";
      if (std::string(step) == name) return;
      doStep(step);
    }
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

  GamePlaySceneWakeUp* level = nullptr;
};

}  // namespace game_test
