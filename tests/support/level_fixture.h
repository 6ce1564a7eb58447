#pragma once
// Shared by the tests of the activity levels (and of the host's checks over them): the level
// on stage, touches on its nodes, what it played since a mark, and a step driver that runs
// frames until one of a level's steps waits; the comparison of a step with its row of a step
// table.

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/timeline/node_lookup.h"
#include "scenes/front/LevelUp.h"
#include "scenes/levels/LevelBase.h"
#include "tests/support/front_map.h"
#include "tests/support/step_table.h"

namespace game_test {

/// Something a level played and when (game seconds): "effect FILE", "anim NODE NAME" or
/// "music FILE".
struct Happening {
  double t;
  std::string what;
};
using Happenings = std::vector<Happening>;

/// A step's happenings as a row of its table holds them: times from `t0` (the step's touch);
/// of the level-up popup's animations only its coming in ("inComingReward").
inline Happenings rowHappenings(const Happenings& list, double t0) {
  Happenings out;
  for (const auto& h : list) {
    if (h.what.rfind("anim levelUpMenu", 0) == 0 && h.what != "anim levelUpMenu inComingReward") continue;
    out.push_back({h.t - t0, h.what});
  }
  return out;
}

class LevelTest : public FrontMapTest {
 protected:
  void tapNode(const gd::Node* n) { tap(centre(n)); }

  /// How many effects, animations and music starts have been traced so far, and when.
  struct Mark {
    size_t effects = 0, anims = 0, music = 0;
    double t0 = 0;
  };
  Mark mark() const {
    return {traced("effect").size(), traced("anim").size(), traced("music").size(), now()};
  }
  /// The effects and animations (with `music`, music starts too) traced since `m`, as
  /// "effect FILE" / "anim NODE NAME" / "music FILE" with their times, in time order;
  /// animations of the nodes in `skip` left out.
  Happenings happeningsSince(Mark m, bool music = false, const std::vector<std::string>& skip = {}) const {
    Happenings out;
    const std::vector<TraceEntry> fx = traced("effect"), an = traced("anim");
    for (size_t i = m.effects; i < fx.size(); ++i) out.push_back({fx[i].t, "effect " + fx[i].str("file")});
    if (music) {
      const std::vector<TraceEntry> mu = traced("music");
      for (size_t i = m.music; i < mu.size(); ++i) out.push_back({mu[i].t, "music " + mu[i].str("file")});
    }
    for (size_t i = m.anims; i < an.size(); ++i) {
      const std::string node = an[i].str("node");
      if (std::find(skip.begin(), skip.end(), node) != skip.end()) continue;
      out.push_back({an[i].t, "anim " + node + " " + an[i].str("name")});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Happening& a, const Happening& b) { return a.t < b.t; });
    return out;
  }
  /// The happenings since `m`, music included, as a row of a step table holds them (times
  /// from m's time; see rowHappenings).
  Happenings rowHappeningsSince(const Mark& m, const std::vector<std::string>& skip = {}) const {
    return rowHappenings(happeningsSince(m, true, skip), m.t0);
  }
  /// Runs frames until `ready`; false after `limit` seconds.
  bool waitUntil(const std::function<bool()>& ready, double limit = 20.0) {
    for (int i = 0; i < int(limit * 30) && !ready(); ++i) frames(1);
    return ready();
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
  /// How many of the level's steps wait, those that `skip` names left out.
  int waitingCount(bool (*skip)(const std::string&) = nullptr) const {
    int n = 0;
    for (const LevelStep& s : level->steps()) n += s.isWaiting() && !(skip && skip(s.name()));
    return n;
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
    return waitUntil([&] { return waiting(name); }, limit);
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

// Sorted by time, and by name among those at nearly the same time (within a frame and a
// half), so the order inside one frame does not matter.
inline Happenings canonicalHappenings(Happenings list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.t < b.t; });
  for (size_t i = 0; i < list.size();) {
    size_t j = i + 1;
    while (j < list.size() && list[j].t - list[j - 1].t <= 1.5 * kFrame) ++j;
    std::sort(list.begin() + long(i), list.begin() + long(j),
              [](const auto& a, const auto& b) { return a.what < b.what; });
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
    same = g[i].what == w[i].what && std::fabs(g[i].t - w[i].t) <= within;
  if (same) return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << "got:\n";
  for (const auto& [t, what] : g) out << "  " << t << " " << what << "\n";
  out << "expected:\n";
  for (const auto& [t, what] : w) out << "  " << t << " " << what << "\n";
  return ::testing::AssertionFailure() << out.str();
}

/// What a row of a step table expects (rows with an `expect` of `{t, what}`).
template <class Row>
Happenings expectedOf(const Row& row) {
  Happenings out;
  for (const auto& e : row.expect) out.push_back({e.t, e.what});
  return out;
}

}  // namespace game_test
