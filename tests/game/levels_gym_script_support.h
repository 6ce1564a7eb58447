#pragma once
// Shared by the script tests of the gym and gym-cleaning levels: the played effects,
// animations and music of a trace in time order, a check that a step table's groups come in
// the table's order, and pixel counts on screenshots.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "levels_gym_support.h"
#include "script_run.h"

namespace game_test {

struct Played {
  double t;
  std::string what;
};

// Effects, animations and music from `from` on (game seconds), in the trace's order.
inline std::vector<Played> playedSince(const std::vector<TraceLine>& lines, double from) {
  std::vector<Played> out;
  for (const TraceLine& l : lines) {
    if (l.t() < from) continue;
    const std::string ev = l.str("ev");
    if (ev == "effect") out.push_back({l.t(), "effect " + l.str("file")});
    if (ev == "music") out.push_back({l.t(), "music " + l.str("file")});
    if (ev == "anim") out.push_back({l.t(), "anim " + l.str("node") + " " + l.str("name")});
  }
  return out;
}

// Each group of what a row plays at one time is found, within a frame and a half, after the
// group before it.
inline ::testing::AssertionResult inTableOrder(const std::vector<Played>& played,
                                               const std::vector<WakeUpRow>& rows) {
  size_t cursor = 0;
  for (const WakeUpRow& row : rows) {
    std::map<double, std::vector<std::string>> groups;
    for (const WakeUpExpect& x : row.expect) groups[x.t].push_back(x.what);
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
