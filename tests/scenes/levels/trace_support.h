#pragma once
// Shared by the levels' script tests: what a trace played (effects, animations and, where
// asked, music) in time order, a check that a step table's groups come in the table's order,
// the writes of a key, and pixel counts on screenshots.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "tests/support/level_fixture.h"
#include "tests/support/script_run.h"

namespace game_test {

// A trace line as the levels' script tests read it.
struct TraceEvent {
  double t = 0;
  std::string ev, what;  // what: "effect FILE" / "anim NODE NAME" / "set KEY" / "scene NAME"
  double value = 0;      // set: the number stored
};

inline std::vector<TraceEvent> traceEvents(const std::vector<TraceLine>& lines) {
  std::vector<TraceEvent> out;
  for (const TraceLine& l : lines) {
    TraceEvent e;
    e.t = l.t();
    e.ev = l.str("ev");
    if (e.ev == "effect") e.what = "effect " + l.str("file");
    if (e.ev == "anim") e.what = "anim " + l.str("node") + " " + l.str("name");
    if (e.ev == "scene") e.what = l.str("name");
    if (e.ev == "set") {
      e.what = l.str("key");
      e.value = l.num("value");
    }
    out.push_back(e);
  }
  return out;
}

// When the scene `name` came on stage (game seconds), or -1 if it did not.
inline double sceneTime(const std::vector<TraceEvent>& events, const std::string& name) {
  for (const TraceEvent& e : events) {
    if (e.ev == "scene" && e.what == name) return e.t;
  }
  return -1;
}

// Effects and animations (and music, with `music`) from `from` on and before `to` (game
// seconds), in the trace's order.
inline std::vector<Happening> playedBetween(const std::vector<TraceLine>& lines, double from,
                                         double to = std::numeric_limits<double>::infinity(),
                                         bool music = false) {
  std::vector<Happening> out;
  for (const TraceLine& l : lines) {
    if (l.t() < from || l.t() >= to) continue;
    const std::string ev = l.str("ev");
    if (ev == "effect") out.push_back({l.t(), "effect " + l.str("file")});
    if (music && ev == "music") out.push_back({l.t(), "music " + l.str("file")});
    if (ev == "anim") out.push_back({l.t(), "anim " + l.str("node") + " " + l.str("name")});
  }
  return out;
}

// Effects, animations and music from `from` on, in the trace's order.
inline std::vector<Happening> playedSince(const std::vector<TraceLine>& lines, double from) {
  return playedBetween(lines, from, std::numeric_limits<double>::infinity(), true);
}

// Each group of what a row plays at one time (its expectations of one `t`) is found, within
// a frame and a half, after the group before it. `Rows` is a level's step table: rows with a
// `step` and an `expect` of `{t, what}`.
template <class Rows>
::testing::AssertionResult inTableOrder(const std::vector<Happening>& played, const Rows& rows) {
  size_t cursor = 0;
  for (const auto& row : rows) {
    std::map<double, std::vector<std::string>> groups;
    for (const auto& x : row.expect) groups[x.t].push_back(x.what);
    for (const auto& [t, whats] : groups) {
      bool found = false;
      for (size_t i = cursor; i < played.size() && !found; ++i) {
        std::vector<std::string> want = whats;
        size_t last = i;
        for (size_t j = i; j < played.size() && played[j].t <= played[i].t + 1.5 * kFrame; ++j) {
          auto it = std::find(want.begin(), want.end(), played[j].what);
          if (it != want.end()) {
            want.erase(it);
            last = j;
          }
        }
        if (want.empty()) {
          found = true;
          cursor = last + 1;
        }
      }
      if (!found)
        return ::testing::AssertionFailure()
               << "step " << row.step << ": '" << whats.front() << "' (+" << t << " s) not found in order";
    }
  }
  return ::testing::AssertionSuccess();
}

// The values the trace's "set" events stored under `key`, in order.
inline std::vector<double> storedUnder(const std::vector<TraceLine>& lines, const std::string& key) {
  std::vector<double> out;
  for (const TraceLine& l : lines) {
    if (l.str("ev") == "set" && l.str("key") == key) out.push_back(l.num("value"));
  }
  return out;
}

// Pixels in the rectangle (image space, top row 0) that `pred` accepts.
template <class Pred>
int countPixels(const gd::Image& img, int x0, int y0, int x1, int y1, Pred pred) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += pred(img.pixel(x, y));
  }
  return n;
}

}  // namespace game_test
