// The script scripts/play/level1.script, played by the built glowday program headless with
// a trace: from the launch through the map's button 1, every step of the wake-up level (both
// rubbing drags, the brush let go half-way), its level-up popup and the popup's next button.
// The trace must show every step's sounds and animations in the order of the level's table,
// every stop of a timeline at a frame that a step makes, nothing written to
// "HandPointerPosition" by the level or by next, and the level after it; the screenshots must
// show the dirt and the untidy hair before and not after. Played with only the screenshots
// drawn, and once more with every frame drawn: the two runs must leave the same trace and the
// same screenshots, byte for byte.

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "levels_support.h"
#include "levels_trace_support.h"
#include "scenes/front/LevelTable.h"
#include "script_run.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

class LevelScriptTest : public ScriptRunTest {
 protected:
  // The banner is reported 0 px high: the banner messages run as on a phone, and the level,
  // fitted below the banner once its loading screen ends, keeps the full height that the
  // script's rubbing points and the screenshots' rectangles are written for.
  int play(const char* draw = "shots") {
    const int status =
        playScript("level1.script", std::string("--promo-host none --banner-height 0 --draw ") + draw);
    events = traceEvents(lines);
    return status;
  }
  double sceneTime(const std::string& name) const { return game_test::sceneTime(events, name); }

  std::vector<TraceEvent> events;
};

// The dirt's browns (not the red of the mouth, the skin or the white of the teeth).
bool brownish(gd::Color4B c) {
  return c.r > 60 && c.r < 200 && c.g > 0.45 * c.r && c.g < 0.8 * c.r && c.b < 0.4 * c.r;
}

TEST_F(LevelScriptTest, PlaysLevelOneFromTheMapToItsLevelUpPopupAndOnToTheNextLevel) {
  ASSERT_EQ(play(), 0) << stderrText();

  // The scenes: the map, the wake-up level, then level 2 through the popup's next.
  const LevelTable::Level* two = LevelTable::level(2);
  const std::string second = two->className;
  std::vector<std::string> scenes;
  for (const TraceEvent& e : events) {
    if (e.ev == "scene") scenes.push_back(e.what);
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                              "GamePlaySceneWakeUp", second}));
  const double levelIn = sceneTime("GamePlaySceneWakeUp");
  const double nextIn = sceneTime(second);
  ASSERT_GT(levelIn, 0);
  ASSERT_GT(nextIn, levelIn);

  // Every step's sounds and animations, in the order of the table: each group of what a row
  // plays at one time is found, in a frame and a half, after the group before it.
  const std::vector<Played> played = playedBetween(lines, levelIn - 1.0, nextIn);
  ASSERT_TRUE(inTableOrder(played, wakeUpSteps()));

  // The steps' stops at frames: each step that stops a timeline shows it as a "pause" of the
  // timeline's node at the step's frame, in the order of the steps, in the frame of the
  // step's touch (with what the step plays at once). The hint's stops while rubbing are the
  // level's own, not a step's: frame 0 of "indication" each time.
  struct Stop {
    const char* step;
    const char* node;
    double frame;
  };
  const Stop stops[] = {
      {"clock", "clock", 70},     {"button1", "btns", 50},    {"tube", "wakeUp", 190},
      {"brush", "wakeUp", 280},   {"brush", "wakeUp", 280},  // picked up again after the let-go
      {"button2", "btns", 50},    {"comb", "wakeUp", 540},    {"button3", "btns", 50},
      {"button4", "btns", 50},    {"cereal", "wakeUp", 1020}, {"milk", "wakeUp", 1220},
      {"spoon1", "wakeUp", 1330}, {"spoon2", "wakeUp", 1700}, {"spoon3", "wakeUp", 1830},
      {"button5", "btns", 50},    {"glass", "wakeUp", 2060},  {"pen", "wakeUp", 2330},
  };
  // (The nodes the level's timelines run on: the next level's set-up stops its own.)
  const std::set<std::string> levelNodes = {"wakeUp", "girl", "clock", "btns", "popUp", "indication"};
  std::vector<TraceLine> pauses, hintStops;
  for (const TraceLine& l : ScriptRunTest::events("pause")) {
    if (l.t() < levelIn || l.t() >= nextIn || !levelNodes.count(l.str("node"))) continue;
    (l.str("node") == "indication" ? hintStops : pauses).push_back(l);
  }
  ASSERT_EQ(pauses.size(), std::size(stops));
  for (size_t i = 0; i < pauses.size(); ++i) {
    const Stop& want = stops[i];
    SCOPED_TRACE(std::string("step ") + want.step);
    EXPECT_EQ(pauses[i].str("node"), want.node);
    EXPECT_EQ(pauses[i].num("frame"), want.frame);
    if (i > 0) {
      EXPECT_GT(pauses[i].t(), pauses[i - 1].t());
    }
    const auto row = std::find_if(wakeUpSteps().begin(), wakeUpSteps().end(),
                                  [&](const StepRow& r) { return std::string(r.step) == want.step; });
    ASSERT_NE(row, wakeUpSteps().end());
    for (const StepExpect& x : row->expect) {
      if (x.t != 0) continue;
      const bool there = std::any_of(played.begin(), played.end(), [&](const Played& e) {
        return e.what == x.what && std::abs(e.t - pauses[i].t()) < 1e-6;
      });
      EXPECT_TRUE(there) << "'" << x.what << "' not in the frame of the stop (t = " << pauses[i].t() << ")";
    }
  }
  ASSERT_FALSE(hintStops.empty());
  for (const TraceLine& l : hintStops) EXPECT_EQ(l.num("frame"), 0) << l.t();

  // Neither the level nor the popup's next wrote "HandPointerPosition" (the main menu's 0
  // is the only write of the run).
  const std::vector<double> stored = storedUnder(lines, "HandPointerPosition");
  EXPECT_EQ(stored, (std::vector<double>{0}));

  // The screenshots: every one at the frame size; the dirt on the teeth and the untidy hair
  // show while the panel waits and are gone once rubbed away.
  for (const char* name :
       {"01_map.png", "03_clock_ringing.png", "05_panel.png", "07_brushing.png", "09_teeth_clean.png",
        "11_combing.png", "12_perfume.png", "13_breakfast.png", "17_spoonful.png", "19_drink.png",
        "21_pen_writes.png", "23_level_up_ready.png", "24_next_level.png"}) {
    auto img = shot(name);
    ASSERT_TRUE(img) << name;
    EXPECT_EQ(img->width(), 960) << name;
    EXPECT_EQ(img->height(), 640) << name;
  }
  auto dirt = [](const gd::Image& img) { return countPixels(img, 366, 200, 414, 218, brownish); };
  auto strands = [](const gd::Image& img) {
    return countPixels(img, 300, 68, 480, 104, [](gd::Color4B c) {
      return std::abs(c.r - 107) < 14 && std::abs(c.g - 62) < 14 && std::abs(c.b - 38) < 14;
    });
  };
  const gd::Image panel = *shot("05_panel.png");
  const gd::Image clean = *shot("09_teeth_clean.png");
  const gd::Image perfume = *shot("12_perfume.png");
  EXPECT_GT(dirt(panel), 20);
  EXPECT_EQ(dirt(clean), 0);
  EXPECT_GT(strands(clean), 40);
  EXPECT_EQ(strands(perfume), 0);
}

TEST_F(LevelScriptTest, DrawingOnlyTheShotsLeavesTheSameTraceAndScreenshotsAsDrawingEveryFrame) {
  // The level rubs through the game's pixel tests (render textures), starts and stops
  // particles and timelines every few frames; none of it may depend on the frames drawn.
  ASSERT_EQ(play("all"), 0) << stderrText();
  const std::string traceAll = fileText("trace.jsonl");
  std::vector<std::pair<std::string, std::string>> shotsAll;
  for (const auto& f : fs::directory_iterator(dir / "shots"))
    shotsAll.emplace_back(f.path().filename().string(), fileText("shots/" + f.path().filename().string()));
  std::sort(shotsAll.begin(), shotsAll.end());

  ASSERT_EQ(play("shots"), 0) << stderrText();
  EXPECT_GT(traceAll.size(), 10000u);
  EXPECT_TRUE(fileText("trace.jsonl") == traceAll) << "the traces differ";
  ASSERT_EQ(shotsAll.size(), 24u);
  for (const auto& [name, bytes] : shotsAll) EXPECT_TRUE(fileText("shots/" + name) == bytes) << name;
}

}  // namespace
}  // namespace game_test
