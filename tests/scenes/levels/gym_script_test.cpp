// The script scripts/play/level6.script, played by the built glowday program headless with a
// trace: from the launch through the map's button 6, the three stations of the gym level
// (the hula hoop let go at about 0.4 and pressed again), its level-up popup and the popup's
// next button. The trace must show every station's sounds and animations in the order of
// the level's table, nothing written to "HandPointerPosition", the popup and then level 7;
// the screenshots must show the hold bar's progress while it fills and after a let-go.

#include <filesystem>

#include "gym_script_support.h"

namespace game_test {
namespace {

class GymScriptTest : public ScriptRunTest {};

bool green(gd::Color4B c) { return c.g > c.r + 50 && c.g > c.b + 50; }

TEST_F(GymScriptTest, PlaysLevelSixFromTheMapToItsLevelUpPopupAndOnToTheGymCleaning) {
  ASSERT_EQ(playScript("level6.script", "--promo-host none --draw shots"), 0) << stderrText();

  std::vector<std::string> scenes;
  double levelIn = -1, nextIn = -1;
  for (const TraceLine& l : events("scene")) {
    scenes.push_back(l.str("name"));
    if (l.str("name") == "GamePlaySceneGym") levelIn = l.t();
    if (l.str("name") == "GamePlaySceneGymCleaning") nextIn = l.t();
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                              "GamePlaySceneGym", "GamePlaySceneGymCleaning"}));
  ASSERT_GT(levelIn, 0);
  ASSERT_GT(nextIn, levelIn);

  std::vector<Happening> played;
  for (const Happening& p : playedSince(lines, levelIn - 1.0)) {
    if (p.t < nextIn) played.push_back(p);
  }
  EXPECT_TRUE(inTableOrder(played, gymSteps()));
  // The let-go: the caption asks to press again.
  EXPECT_TRUE(
      std::any_of(played.begin(), played.end(), [](const Happening& p) { return p.what == "anim text text2"; }));

  // Only the main menu's 0 is written to "HandPointerPosition".
  const std::vector<double> stored = storedUnder(lines, "HandPointerPosition");
  EXPECT_EQ(stored, (std::vector<double>{0}));

  // The two station voices with blanks in their names are in the asset tree.
  for (const char* f : {"while-exercise (1).mp3", "while-exercise (2).mp3"}) {
    EXPECT_TRUE(std::filesystem::exists(std::string(GLOWDAY_ASSET_DIR) + "/sounds/gym/speaking/" + f)) << f;
  }

  // The screenshots: the bar's filling shows how far it got. After the let-go at about 0.4
  // the left part of the bar is green and the right part not; once the hoop is done the bar
  // is gone; while the bike fills it is half way.
  for (const char* name :
       {"01_map.png", "03_panel.png", "04_hula_hoop.png", "05_let_go.png", "07_hoop_done.png",
        "08_jumping_jacks.png", "10_cycling.png", "12_level_up.png", "14_next_level.png"}) {
    auto img = shot(name);
    ASSERT_TRUE(img) << name;
    EXPECT_EQ(img->width(), 960) << name;
    EXPECT_EQ(img->height(), 640) << name;
  }
  auto left = [](const gd::Image& img) { return countPixels(img, 260, 130, 420, 158, green); };
  auto right = [](const gd::Image& img) { return countPixels(img, 460, 130, 700, 158, green); };
  const gd::Image letGo = *shot("05_let_go.png"), done = *shot("07_hoop_done.png"),
                  bike = *shot("10_cycling.png");
  EXPECT_GT(left(letGo), 2000);
  EXPECT_EQ(right(letGo), 0);
  EXPECT_EQ(left(done) + right(done), 0);
  EXPECT_GT(left(bike), 2000);
  EXPECT_GT(right(bike), 0);
}

}  // namespace
}  // namespace game_test
