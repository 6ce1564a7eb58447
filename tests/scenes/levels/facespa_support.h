#pragma once
// Shared by the tests of the face-spa level: its step table (what each press or drag plays,
// and when), a comparison of what was traced against a row, and a fixture that plays the
// level step by step (taps, and the drags of the rubbing and pointing tools) so a test can
// start from any step.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/timeline/node_lookup.h"
#include "scenes/levels/GamePlaySceneFaceSpa.h"
#include "tests/support/level_fixture.h"

namespace game_test {

struct FaceSpaRow {
  const char* step;  // the step pressed ("intro": the level starting)
  int pimple = 0;    // the remover's rows: the pimple it is dragged to
  std::vector<StepExpect> expect;
};

// Hits a drag needs: the mask rises from 0 to 230 and the next hit completes it; the drops,
// each shadow and the lotion fall from 255 to 30 and the next hit completes them.
inline constexpr int kMaskRubs = 231;
inline constexpr int kRubs = 226;

// What the level plays from each press until the next step waits (the intro: from the
// start until the brush waits), in the order of the level's chain. A drag's moves come one a
// frame from F after the press, so hit n comes at n F; a sequence started by a hit has its
// first call a frame later.
inline const std::vector<FaceSpaRow>& faceSpaSteps() {
  constexpr double F = kFrame;
  constexpr double mask = kMaskRubs * F, rub = kRubs * F;
  static const std::vector<FaceSpaRow> rows = {
      {"intro",
       0,
       {{3.0, "anim girl breathing"},
        {3.0, "effect sounds/faceSpa/speaking/start.mp3"},
        {5.0, "anim spa toolCome"},
        {6.0, "anim spa brushAni"},
        {6.0, "effect sounds/faceSpa/speaking/whenBrusUse.mp3"}}},
      {"brush",
       0,
       {{0, "effect sounds/selection.mp3"},
        {0, "anim indication handMove3"},
        {F, "effect sounds/faceSpa/rubbing-sound.mp3"},
        {mask + F, "effect sounds/star-particles-2.mp3"},
        {mask + F, "effect sounds/faceSpa/speaking/fruit-mask-apply.mp3"},
        {mask + 0.5, "anim girl express"},
        {mask + 0.5, "effect sounds/expressions/3.mp3"},
        {mask + 3.5, "anim girl breathing"},
        {mask + 3.5, "anim spa showerAni"},
        {mask + 3.5, "effect sounds/faceSpa/speaking/shower.mp3"}}},
      {"shower",
       0,
       {{0, "effect sounds/selection.mp3"},
        {0, "anim spa showerMove"},
        {0, "effect sounds/faceSpa/shower.mp3"},
        {10.0, "effect sounds/star-particles-2.mp3"},
        {10.0, "effect sounds/completion.mp3"},
        {10.5, "anim girl express"},
        {10.5, "effect sounds/expressions/6.mp3"},
        {13.5, "anim girl breathing"},
        {13.5, "anim spa towelAni"},
        {13.5, "effect sounds/faceSpa/speaking/towel.mp3"}}},
      {"towel",
       0,
       {{0, "effect sounds/selection.mp3"},
        {0, "anim indication handMove3"},
        {F, "effect sounds/faceSpa/towel.mp3"},
        {rub, "effect sounds/completion.mp3"},
        {rub, "effect sounds/expressions/1.mp3"},
        {rub + F, "effect sounds/star-particles-2.mp3"},
        {rub + 0.2, "anim girl express"},
        {rub + 0.2, "effect sounds/expressions/6.mp3"},
        {rub + 3.2, "anim girl breathing"},
        {rub + 3.2, "anim spa steamerAni"},
        {rub + 3.2, "effect sounds/faceSpa/speaking/steamer.mp3"}}},
      {"steamer",
       0,
       {{0, "effect sounds/selection.mp3"},
        {0, "anim spa stemerMove"},
        {F, "effect sounds/faceSpa/steamer.mp3"},
        {1.0, "effect sounds/faceSpa/speaking/while-using-steamer.mp3"},
        {6.0, "effect sounds/star-particles-2.mp3"},
        {6.5, "anim spa neToolsCome"},
        {8.7, "anim spa pRemoverAni"}}},
      // The pimples in the order 3, 1, 2: the trainer breathes again after pimples 1 and 2.
      {"remover",
       3,
       {{0, "effect sounds/selection.mp3"}, {2 * F, "anim spa remove3"}, {F + 2.3, "anim spa pRemoverAni"}}},
      {"remover",
       1,
       {{0, "effect sounds/selection.mp3"},
        {2 * F, "anim spa remove1"},
        {F + 1.9, "anim girl breathing"},
        {F + 1.9, "anim spa pRemoverAni"}}},
      {"remover",
       2,
       {{0, "effect sounds/selection.mp3"},
        {2 * F, "anim spa remove2"},
        {F + 2.3, "anim girl breathing"},
        {F + 2.3, "anim spa brushAni2"}}},
      // Shadow 1, then shadow 2: the rub sound and the "yay" start again on the second.
      {"brush2",
       0,
       {{0, "effect sounds/selection.mp3"},
        {0, "anim indication handMove4"},
        {F, "effect sounds/faceSpa/rub.mp3"},
        {F, "effect sounds/expressions/3.mp3"},
        {rub + F, "effect sounds/faceSpa/rub.mp3"},
        {rub + F, "effect sounds/expressions/3.mp3"},
        {2 * rub, "effect sounds/completion.mp3"},
        {2 * rub, "effect sounds/hospital/speaking/4.mp3"},
        {2 * rub + F, "effect sounds/star-particles-2.mp3"},
        {2 * rub + 0.4, "anim girl breathing"},
        {2 * rub + 0.4, "anim spa lotionAni"}}},
      {"lotion",
       0,
       {{0, "effect sounds/selection.mp3"},
        {0, "anim spa lotionAPply"},
        {1.0, "effect sounds/faceSpa/drops.mp3"},
        {4.0, "effect sounds/star-particles-2.mp3"},
        {4.9, "anim spa handAni"}}},
      {"hand",
       0,
       {{0, "effect sounds/selection.mp3"},
        {F, "effect sounds/faceSpa/towel.mp3"},
        {rub, "effect sounds/completion.mp3"},
        {rub, "effect sounds/expressions/1.mp3"},
        {rub + F, "effect sounds/star-particles-2.mp3"},
        {rub + 0.4, "anim girl express"},
        {rub + 0.4, "effect sounds/expressions/6.mp3"},
        {rub + 3.4, "anim girl breathing"},
        {rub + 3.4, "anim spa cocumberAni1"},
        {rub + 3.4, "effect sounds/faceSpa/speaking/cocum.mp3"}}},
      {"cocumber1",
       0,
       {{0, "effect sounds/faceSpa/cocumber.mp3"},
        {0, "anim spa cocumberMove1"},
        {1.5, "anim spa cocumberAni2"}}},
      {"cocumber2",
       0,
       {{0, "effect sounds/faceSpa/cocumber.mp3"},
        {0, "anim spa cocumberMove2"},
        {4.5, "anim spa cocumbergo"},
        {5.5, "anim girl breathing"},
        {5.5, "effect sounds/star-particles-2.mp3"},
        {6.4, "anim spa pluckerAni1"}}},
      {"pluck1",
       0,
       {{0, "effect sounds/selection.mp3"},
        {0, "anim indication handMove5"},
        {2 * F, "anim spa pluck1"},
        {F + 3.2, "effect sounds/star-particles-2.mp3"},
        {F + 3.9, "anim spa pluckerAni2"}}},
      // The last step ends in the level-up popup for level 2 (its first animation).
      {"pluck2",
       0,
       {{0, "effect sounds/selection.mp3"},
        {0, "anim indication handMove6"},
        {2 * F, "anim spa pluck2"},
        {F + 3.3, "anim levelUpMenu inComingReward"}}},
  };
  return rows;
}

class FaceSpaTest : public LevelDriver<GamePlaySceneFaceSpa, 16> {
 protected:
  using Tool = GamePlaySceneFaceSpa::Tool;

  /// The finger down on `tool` (a step's node), then `moves` moves one a frame, over the
  /// centres of `targets` in turn (shaken by a point or two), then let go when `release`.
  void drag(gd::Node* tool, const std::vector<gd::Node*>& targets, int moves, bool release = true) {
    touchDown(centre(tool));
    frames(1);
    gd::Vec2 last = centre(tool);
    for (int i = 0; i < moves; ++i) {
      const gd::Vec2 c = centre(targets[size_t(i) % targets.size()]);
      last = {c.x + float(i % 2) * 2, c.y + float(i % 3)};
      touchMove(last);
      frames(1);
    }
    if (release) {
      touchUp(last);
      frames(1);
    }
  }
  std::vector<gd::Node*> face() const { return {level->headDummy()}; }

  /// Plays the chain until `name` waits (its `pimple`th wait for the remover: 3, 1, 2).
  void playUntil(const char* name, int pimple = 0) {
    for (const FaceSpaRow& row : faceSpaSteps()) {
      if (std::string(row.step) == "intro") continue;
      ASSERT_TRUE(waitFor(row.step)) << "step " << row.step << " never waits (at " << now() << " s)";
      if (std::string(row.step) == name && row.pimple == pimple) return;
      doStep(row);
    }
  }
  void doStep(const FaceSpaRow& row) {
    const std::string step = row.step;
    if (step == "brush") {
      drag(stepNode("brush"), face(), kMaskRubs);
    } else if (step == "towel" || step == "hand") {
      drag(stepNode(row.step), face(), kRubs);
    } else if (step == "remover") {
      drag(stepNode("remover"), {level->pimpleBox(row.pimple)}, 1);
    } else if (step == "brush2") {
      touchDown(centre(stepNode("brush2")));
      frames(1);
      for (int k = 1; k <= 2; ++k) {
        for (int i = 0; i < kRubs; ++i) {
          touchMove(centre(level->shadowBox(k)));
          frames(1);
        }
      }
      touchUp(centre(level->shadowBox(2)));
      frames(1);
    } else if (step == "pluck1" || step == "pluck2") {
      drag(stepNode(row.step), {level->browBox(step == "pluck1" ? 1 : 2)}, 1);
    } else {
      tapNode(stepNode(row.step));
    }
  }
};

}  // namespace game_test
