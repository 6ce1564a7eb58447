#pragma once
// A level's step table, shared by the tests of every activity level: for each step the
// test touches, what the level plays from then on and when.

#include <vector>

namespace game_test {

/// One thing a step plays: an "effect FILE" or "anim NODE NAME", `t` seconds after the
/// touch (a drag: after the finger went down on the tool).
struct StepExpect {
  double t;
  const char* what;
};

/// A row of a step table.
struct StepRow {
  const char* step;  // the step touched ("intro": the level starting)
  std::vector<StepExpect> expect;
};

}  // namespace game_test
