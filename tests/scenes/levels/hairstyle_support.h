#pragma once
// Shared by the tests of the hair-style level: its step table (what each press or drag plays,
// and when), a comparison of traced happenings with a row, and a fixture that plays the
// level step by step (taps, the rubbing drags of the hand, the towel and the brush, a style
// from the grid) so a test can start from any step.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/timeline/node_lookup.h"
#include "scenes/levels/GamePlaySceneHairStyle.h"
#include "tests/support/level_fixture.h"

namespace game_test {

// Hits a rubbing drag needs: the lather and the colour rise from 0 to 240 and the next hit
// completes them; the drops fall from 255 to 30 and the next hit dries the hair.
inline constexpr int kLatherRubs = 241;
inline constexpr int kTowelRubs = 226;
inline constexpr int kColourRubs = 241;
// The style the chain chooses.
inline constexpr int kChainStyle = 4;

// What the level plays from each press until the next step waits (the intro: from the start
// until the shampoo waits), in the order of the level's chain. A drag's moves come one a
// frame from F after the press, so hit n comes at n F; the sequence that a hit starts on a
// tool has its first call a frame later. The hair timeline runs on the scene file's root,
// "hairStyle".
inline const std::vector<StepRow>& hairStyleSteps() {
  constexpr double F = kFrame;
  constexpr double L = kLatherRubs * F, D = kTowelRubs * F, C = kColourRubs * F;
  static const std::vector<StepRow> rows = {
      {"intro",
       {{3.0, "anim girl breathing"},
        {3.0, "effect sounds/hairStyle/speaking/start.mp3"},
        {3.0, "anim hairStyle toolCome"},
        {5.0, "anim hairStyle shampoAni"},
        {5.0, "effect sounds/hairStyle/speaking/shampoo.mp3"}}},
      {"shampoo",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim hairStyle shampoMove"},
        {1.0, "effect sounds/faceSpa/mask-drop.mp3"},
        {7.8333, "effect sounds/star-particles-2.mp3"},
        {7.8333, "effect sounds/spa/speaking/shampoo.mp3"},
        {8.5333, "anim hairStyle handAni"}}},
      {"hand",
       {{0, "effect sounds/selection.mp3"},
        {F, "effect sounds/faceSpa/rubbing-sound.mp3"},
        {L, "effect sounds/completion.mp3"},
        {L, "effect sounds/makeup/1.mp3"},
        {L + F, "effect sounds/star-particles-2.mp3"},
        {L + F + 0.4, "anim girl express"},
        {L + F + 0.4, "effect sounds/expressions/6.mp3"},
        {L + F + 3.4, "anim girl breathing"},
        {L + F + 3.4, "anim hairStyle showerAni"},
        {L + F + 3.4, "effect sounds/hairStyle/speaking/shower.mp3"}}},
      {"shower",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim hairStyle showerMove"},
        {0, "effect sounds/faceSpa/shower.mp3"},
        {8.1, "effect sounds/star-particles-2.mp3"},
        {8.1, "anim girl express"},
        {8.1, "effect sounds/expressions/4.mp3"},
        {11.1, "anim girl breathing"},
        {11.1, "anim hairStyle towelAni"},
        {11.1, "effect sounds/hairStyle/speaking/towel.mp3"}}},
      {"towel",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim indication handMove7"},
        {F, "effect sounds/faceSpa/towel.mp3"},
        {D, "effect sounds/completion.mp3"},
        {D, "effect sounds/makeup/1.mp3"},
        {D + F, "effect sounds/star-particles-2.mp3"},
        {D + F + 0.2, "anim girl express"},
        {D + F + 0.2, "effect sounds/expressions/6.mp3"},
        {D + F + 3.2, "anim girl breathing"},
        {D + F + 3.2, "anim hairStyle dryerAni"},
        {D + F + 3.2, "effect sounds/hairStyle/speaking/dryer.mp3"}}},
      {"dryer",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim hairStyle dryerMove"},
        {F, "effect sounds/hairStyle/dryer.mp3"},
        {9.5, "effect sounds/star-particles-2.mp3"},
        {9.5, "anim girl express"},
        {9.5, "effect sounds/expressions/5.mp3"},
        {12.5, "anim girl breathing"},
        {12.5, "anim hairStyle steamerCome"},
        {12.5, "effect sounds/hairStyle/speaking/steamer.mp3"}}},
      {"steamer",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim hairStyle steamerApply"},
        {F, "effect sounds/faceSpa/steamer.mp3"},
        {5.4666, "effect sounds/star-particles-2.mp3"},
        {5.4666, "anim girl express"},
        {5.4666, "effect sounds/expressions/1.mp3"},
        {8.4666, "anim girl breathing"},
        {8.4666, "effect sounds/hairStyle/speaking/cut-hairs.mp3"},
        {8.4666, "anim hairStyle scissorAni"}}},
      {"scissor",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim hairStyle scissorMove"},
        {F, "effect sounds/hairStyle/scissor.mp3"},
        {7.1667, "effect sounds/star-particles-2.mp3"},
        {7.1667, "anim girl express"},
        {7.1667, "effect sounds/expressions/6.mp3"},
        {10.1667, "anim girl breathing"},
        {10.1667, "anim hairStyle hairBtnAni"},
        {10.1667, "effect sounds/hairStyle/speaking/dryer.mp3"}}},
      // Nothing waits after the style button but the grid, which comes in 1 s.
      {"colorBtn", {{0, "effect sounds/selection.mp3"}, {0, "anim hairStyle gridCome"}}},
      // The chosen style flies to her head in 0.4 s; then the tick waits.
      {"hair4",
       {{0, "effect sounds/selection.mp3"},
        {F + 0.4, "effect sounds/hairStyle/select-hair-design.mp3"},
        {F + 0.4, "effect sounds/expressions/count.mp3"}}},
      {"tickBtn",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim hairStyle tickBtnPress"},
        {F, "effect sounds/hairStyle/when-style-or-colour-done (1).mp3"},
        {1.5, "anim hairStyle bottlwAni"}}},
      {"colorBottle",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim hairStyle dropWater"},
        {1.0, "effect sounds/wakeUp/milkDrop.mp3"},
        {3.8333, "anim hairStyle mix"},
        {3.8333, "effect sounds/wakeUp/milkDrop.mp3"},
        {6.3333, "anim hairStyle brushAni"}}},
      // The last step ends in the level-up popup for level 3 (its first animation).
      {"brush",
       {{0, "effect sounds/selection.mp3"},
        {0, "anim indication handMove7"},
        {F, "effect sounds/hairStyle/brush_hair.mp3"},
        {C + F, "effect sounds/expressions/4.mp3"},
        {C + F, "effect sounds/star-particles-2.mp3"},
        {C + F, "effect sounds/hairStyle/speaking/face-mask-apply.mp3"},
        {C + F + 0.2, "anim hairStyle colorGo"},
        {C + F + 0.6, "anim girl express"},
        {C + F + 0.6, "effect sounds/expressions/3.mp3"},
        {C + F + 3.6, "anim girl breathing"},
        {C + F + 5.6, "anim levelUpMenu inComingReward"}}},
  };
  return rows;
}

class HairStyleTest : public LevelDriver<GamePlaySceneHairStyle, 16> {
 protected:
  using Level = GamePlaySceneHairStyle;

  static bool isStyleButton(const std::string& step) {
    return step.size() == 5 && step.rfind("hair", 0) == 0 && step[4] >= '1' && step[4] <= '6';
  }
  /// The waiting step of the chain (the style buttons, which always take a press, left
  /// out), or "" while none waits.
  std::string waitingStep() const {
    for (const LevelStep& s : level->steps()) {
      if (s.isWaiting() && !isStyleButton(s.name())) return s.name();
    }
    return "";
  }
  /// Runs frames until `name` waits (a style button: until the grid has come in); false
  /// after `limit` seconds.
  bool waitFor(const std::string& name, double limit = 16.0) {
    if (isStyleButton(name)) {
      advance(1.0 + 2 * kFrame);
      return true;
    }
    return LevelDriver::waitFor(name, limit);
  }
  /// The point of the layer `p` on the screen (design points).
  gd::Vec2 onScreen(gd::Vec2 p) const { return level->convertToWorldSpace(p); }

  /// The finger down on `tool` (a step's node), then `hits` moves one a frame over her head
  /// (shaken by a point or two), then let go when `release`.
  void rub(gd::Node* tool, int hits, bool release = true) {
    touchDown(centre(tool));
    frames(1);
    const gd::Vec2 head = centre(level->headDummy());
    gd::Vec2 last = head;
    for (int i = 0; i < hits; ++i) {
      last = {head.x + float(i % 2) * 3, head.y + float(i % 3) * 2};
      touchMove(last);
      frames(1);
    }
    if (release) {
      touchUp(last);
      frames(1);
    }
  }

  /// Plays the chain on from where it is until `name` waits (a style button: until the grid
  /// is in). A step the test did itself is found again by what waits next.
  void playUntil(const std::string& name) {
    const auto& rows = hairStyleSteps();
    sync();
    for (; cursor_ < rows.size(); ++cursor_) {
      const std::string step = rows[cursor_].step;
      ASSERT_TRUE(waitFor(step)) << "step " << step << " never waits (at " << now() << " s)";
      if (step == name || (isStyleButton(name) && isStyleButton(step))) return;
      doStep(step);
    }
    FAIL() << name << " is not in the chain";
  }
  /// The chain's row of the step that waits, once one waits (at most 20 s); the style row
  /// stays where it is, since the style buttons always wait.
  void sync() {
    const auto& rows = hairStyleSteps();
    if (isStyleButton(rows[cursor_].step)) return;
    for (int i = 0; i < 20 * 30 && waitingStep().empty(); ++i) frames(1);
    const std::string w = waitingStep();
    for (size_t i = 1; i < rows.size(); ++i) {
      if (rows[i].step == w) cursor_ = i;
    }
  }
  void doStep(const std::string& step) {
    if (step == "hand") {
      rub(level->hand(), kLatherRubs);
    } else if (step == "towel") {
      rub(level->towel(), kTowelRubs);
    } else if (step == "brush") {
      rub(level->brush(), kColourRubs);
    } else {
      tapNode(stepNode(step));
    }
  }
  size_t cursor_ = 1;  // the chain's next row (row 0 is the intro)
};

}  // namespace game_test
