// The script scripts/play/level7.script, played by the built glowday program headless with a
// trace: from the launch through the map's button 7, every task of the gym-cleaning level
// (the first piece of rubbish dropped short once, the duster let go half-way, two flowers one
// after the other), its level-up popup and the popup's next button. The trace must show
// every task's sounds, animations and the music in the order of the level's table, nothing
// written to "HandPointerPosition", then level 8; the screenshots must show the spiders
// before, faded after the let-go and gone after, and the vase with each chosen flower.

#include "levels_gym_script_support.h"
#include "scenes/front/LevelTable.h"

namespace game_test {
namespace {

class CleaningScriptTest : public ScriptRunTest {};

bool near(gd::Color4B c, int r, int g, int b, int tol) {
  return std::abs(c.r - r) < tol && std::abs(c.g - g) < tol && std::abs(c.b - b) < tol;
}

TEST_F(CleaningScriptTest, PlaysLevelSevenFromTheMapToItsLevelUpPopupAndOnToTheNextLevel) {
  ASSERT_EQ(playScript("level7.script", "--promo-host none --draw shots"), 0) << stderrText();

  const LevelTable::Level* eight = LevelTable::level(8);
  const std::string next = eight->className;
  std::vector<std::string> scenes;
  double levelIn = -1, nextIn = -1;
  for (const TraceLine& l : events("scene")) {
    scenes.push_back(l.str("name"));
    if (l.str("name") == "GamePlaySceneGymCleaning") levelIn = l.t();
    if (l.str("name") == next) nextIn = l.t();
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                              "GamePlaySceneGymCleaning", next}));
  ASSERT_GT(levelIn, 0);
  ASSERT_GT(nextIn, levelIn);

  std::vector<Played> played;
  for (const Played& p : playedSince(lines, levelIn - 1.0)) {
    if (p.t < nextIn) played.push_back(p);
  }
  EXPECT_TRUE(inTableOrder(played, cleaningSteps()));
  auto count = [&](const std::string& what) {
    return std::count_if(played.begin(), played.end(), [&](const Played& p) { return p.what == what; });
  };
  // The short drop: the paper's hint looped again before it went into the basket.
  EXPECT_GE(count("anim cleaning itemAni1"), 2);
  EXPECT_EQ(count("anim levelUpMenu inComingReward"), 1);

  const std::vector<double> stored = storedUnder(lines, "HandPointerPosition");
  EXPECT_EQ(stored, (std::vector<double>{0}));

  for (const char* name :
       {"01_map.png", "03_rubbish.png", "05_held_over_basket.png", "08_outline_shows.png", "10_duster.png",
        "12_let_go.png", "13_spiders_gone.png", "14_dumbbell.png", "18_music_on.png", "20_vase_built.png",
        "23_first_flower.png", "24_second_flower.png", "26_level_up.png", "28_next_level.png"}) {
    auto img = shot(name);
    ASSERT_TRUE(img) << name;
    EXPECT_EQ(img->width(), 960) << name;
    EXPECT_EQ(img->height(), 640) << name;
  }
  // The spiders: there, still there (faded) after the let-go, gone after the last sweep.
  auto spiders = [](const gd::Image& img) {
    return countPixels(img, 690, 140, 840, 230,
                       [](gd::Color4B c) { return c.r < 180 && c.g < 180 && c.b < 200; });
  };
  EXPECT_GT(spiders(*shot("10_duster.png")), 1000);
  EXPECT_GT(spiders(*shot("12_let_go.png")), 1000);
  EXPECT_EQ(spiders(*shot("13_spiders_gone.png")), 0);
  // The vase's flower: yellow (flower 2) first, then blue (flower 5) in its place.
  auto blue = [](const gd::Image& img) {
    return countPixels(img, 440, 280, 520, 340, [](gd::Color4B c) { return near(c, 61, 139, 253, 20); });
  };
  auto yellow = [](const gd::Image& img) {
    return countPixels(img, 440, 280, 520, 340, [](gd::Color4B c) { return near(c, 255, 210, 63, 25); });
  };
  const gd::Image first = *shot("23_first_flower.png"), second = *shot("24_second_flower.png");
  EXPECT_GT(yellow(first), 1000);
  EXPECT_EQ(blue(first), 0);
  EXPECT_GT(blue(second), 1000);
  EXPECT_EQ(yellow(second), 0);
}

}  // namespace
}  // namespace game_test
