// The script scripts/play/level9.script, played by the built glowday program headless: from
// the launch through the map's button 9, the stage decorated in all five kinds, a routine of
// three moves composed (one taken out and put back), the particle switch on, off and on,
// the show started, stopped and started again, the finish after a whole pass, the result
// and level-up popups and the popup's next button to the final party. The trace must show
// the pictures the choices put up, the routine danced in the slots' order every 4.6667 s,
// the switch, the popups in order and no write of "HandPointerPosition"; the screenshots must
// show the speakers, the decoration's confirm button and the show's start button in their own
// colours.

#include <cstdlib>
#include <map>

#include "stage_support.h"
#include "tests/support/script_run.h"
#include "trace_support.h"

namespace game_test {
namespace {

class StageScriptTest : public ScriptRunTest {};

TEST_F(StageScriptTest, DecoratesComposesDancesAndFinishesFromTheMapToTheFinalParty) {
  ASSERT_EQ(playScript("level9.script", "--promo-host none --draw shots"), 0) << stderrText();

  std::vector<std::string> scenes;
  for (const TraceLine& l : events("scene")) scenes.push_back(l.str("name"));
  EXPECT_EQ(scenes, (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                              "GamePlaySceneStage", "GamePlaySceneEnd"}));

  // The six stage places after the choices: the backdrop's second choice replaced its first,
  // and the speakers' picture is on both of their places.
  std::map<std::string, std::string> pictures;
  for (const TraceLine& l : events("probe")) pictures[l.str("name")] = l.str("picture");
  EXPECT_EQ(pictures, (std::map<std::string, std::string>{{"item_0", "stage/item_0/0.png"},
                                                          {"item_1", "stage/item_1/3.png"},
                                                          {"item_2", "stage/item_2/0.png"},
                                                          {"item_3", "stage/item_3/5.png"},
                                                          {"item_4", "stage/item_4/1.png"},
                                                          {"item_5", "stage/item_4/1.png"}}));
  int chosen = 0;
  for (const TraceLine& l : events("effect")) chosen += l.str("file") == "completion.mp3";
  EXPECT_EQ(chosen, 6);

  // The particle switch: on, off, on.
  std::vector<bool> fall;
  for (const TraceLine& l : events("particles")) {
    if (l.str("node") == "partFall_0") fall.push_back(json_is_true(json_object_get(l.json, "on")));
  }
  EXPECT_EQ(fall, (std::vector<bool>{true, false, true}));

  // The show: the first start is stopped by replay (the other music, breathing); the second
  // start dances slots 0, 1, 2 (moves 0, 2, 1) 4.6667 s apart and starts again; the finish
  // brings the result popup, and the level-up popup 3.5 s later.
  double lastStart = -1, finish = -1, levelUp = -1;
  std::vector<std::pair<double, std::string>> dances;
  for (const TraceLine& l : lines) {
    if (l.str("ev") == "music" && l.str("file") == "sounds/stage-dancing-bg.mp3") lastStart = l.t();
    if (l.str("ev") == "anim" && l.str("node") == "popUp" && l.str("name") == "popCome") finish = l.t();
    if (l.str("ev") == "anim" && l.str("name") == "inComingReward" && levelUp < 0) levelUp = l.t();
  }
  ASSERT_GT(lastStart, 0);
  ASSERT_GT(finish, lastStart);
  for (const TraceLine& l : events("anim")) {
    if (l.str("node") == "mainChar" && l.t() >= lastStart && l.t() < finish)
      dances.push_back({l.t(), l.str("name")});
  }
  ASSERT_EQ(dances.size(), 4u);
  const char* order[] = {"dance_0", "dance_2", "dance_1", "dance_0"};
  for (size_t i = 0; i < dances.size(); ++i) {
    EXPECT_EQ(dances[i].second, order[i]) << i;
    EXPECT_NEAR(dances[i].first, lastStart + GamePlaySceneStage::kMoveTime * double(i), 1.5 * kFrame) << i;
  }
  int replays = 0;
  for (const TraceLine& l : events("music"))
    replays += l.str("file") == "sounds/bg.mp3" && l.t() < lastStart && l.t() > 20;
  EXPECT_EQ(replays, 1);
  EXPECT_NEAR(levelUp - finish, 3.5, 2 * kFrame);
  // The finish flag pressed before a whole pass brought no popup: popCome only once.
  int pops = 0;
  for (const TraceLine& l : events("anim")) pops += l.str("name") == "popCome";
  EXPECT_EQ(pops, 1);

  const std::vector<double> stored = storedUnder(lines, "HandPointerPosition");
  EXPECT_EQ(stored, (std::vector<double>{0}));

  // The screenshots: the bare stage, then the pink speakers of choice 1 on both sides.
  auto pink = [](const gd::Image& img, int x0, int x1) {
    int n = 0;
    for (int y = 400; y < 500; ++y) {
      for (int x = x0; x < x1; ++x) {
        const gd::Color4B c = img.pixel(x, y);
        n += c.r > 240 && c.g > 80 && c.g < 110 && c.b > 145 && c.b < 180;
      }
    }
    return n;
  };
  const gd::Image bare = *shot("02_stage.png");
  const gd::Image dressed = *shot("10_speakers.png");
  EXPECT_LT(pink(bare, 140, 240), 50);
  EXPECT_GT(pink(dressed, 140, 240), 1000);
  EXPECT_GT(pink(dressed, 740, 840), 1000);
  // The confirm button of the decoration (bottom left) and the start button of the show (right
  // of the slots), in image space (the banner squashes the layer below the top 100 pixels). The
  // confirm button is a round green tick that sits whole on the screen, nothing of it in the
  // leftmost columns; the start button is magenta, so it never looks like the green next button.
  auto near = [](gd::Color4B c, int r, int g, int b) {
    return std::abs(c.r - r) < 16 && std::abs(c.g - g) < 16 && std::abs(c.b - b) < 16;
  };
  auto confirmGreen = [&](const gd::Image& img, int x0, int x1) {
    return countPixels(img, x0, 530, x1, 640, [&](gd::Color4B c) { return near(c, 0x22, 0xb3, 0x5e); });
  };
  auto startMagenta = [&](const gd::Image& img) {
    return countPixels(img, 640, 530, 800, 640, [&](gd::Color4B c) { return near(c, 0xe0, 0x21, 0x8a); });
  };
  auto nextGreen = [&](const gd::Image& img) {
    return countPixels(img, 668, 560, 772, 615, [&](gd::Color4B c) { return near(c, 0x5c, 0xb8, 0x5c); });
  };
  const gd::Image routine = *shot("12_routine.png");
  const gd::Image showing = *shot("15_show_move_0.png");
  EXPECT_LT(confirmGreen(bare, 0, 160), 50);
  EXPECT_GT(confirmGreen(dressed, 0, 160), 1500);
  EXPECT_EQ(confirmGreen(dressed, 0, 8), 0);
  EXPECT_GT(startMagenta(routine), 2500);
  EXPECT_LT(nextGreen(routine), 50);
  EXPECT_LT(startMagenta(showing), 50);
  for (const char* name : {"11_routine_panel.png", "12_routine.png", "14_sparkles_on.png",
                           "17_show_move_0.png", "18_show_move_2.png", "19_show_move_1.png", "20_result.png",
                           "22_level_up_ready.png", "23_next_level.png"}) {
    auto img = shot(name);
    ASSERT_TRUE(img) << name;
    EXPECT_EQ(img->width(), 960) << name;
  }
}

}  // namespace
}  // namespace game_test
