// The script scripts/play/level8.script, played by the built glowday program headless: from
// the launch through the map's button 8, all nineteen taps of the restaurant level, its
// level-up popup and the popup's next button. The trace must show every step's sounds and
// animations in the order of the level's table, no write of "HandPointerPosition" by the
// level or the popup, and the stage after it; the screenshots show the halves of the egg on
// the plate only once it is cracked.

#include <map>

#include "restaurant_support.h"
#include "tests/support/script_run.h"
#include "trace_support.h"

namespace game_test {
namespace {

class RestaurantScriptTest : public ScriptRunTest {};

// Yolk yellow in the rectangle (image space, top row 0).
int yolkPixels(const gd::Image& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const gd::Color4B c = img.pixel(x, y);
      n += c.r > 230 && c.g > 170 && c.g < 215 && c.b < 60;
    }
  }
  return n;
}

TEST_F(RestaurantScriptTest, PlaysTheMealFromTheMapToItsLevelUpPopupAndOnToTheStage) {
  ASSERT_EQ(playScript("level8.script", "--promo-host none --draw shots"), 0) << stderrText();

  std::vector<std::string> scenes;
  double levelIn = -1, nextIn = -1;
  for (const TraceLine& l : events("scene")) {
    scenes.push_back(l.str("name"));
    if (l.str("name") == "GamePlaySceneRestaurant") levelIn = l.t();
    if (l.str("name") == "GamePlaySceneStage") nextIn = l.t();
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                              "GamePlaySceneRestaurant", "GamePlaySceneStage"}));
  ASSERT_GT(levelIn, 0);
  ASSERT_GT(nextIn, levelIn);

  // Every row's sounds and animations in the table's order: each group of what a row plays
  // at one time is found, within a frame and a half, after the group before it.
  const std::vector<Happening> played = playedBetween(lines, levelIn - 1.0, nextIn);
  ASSERT_TRUE(inTableOrder(played, restaurantSteps()));

  // Only the main menu writes "HandPointerPosition" (0); the level and the popup's next do not.
  const std::vector<double> stored = storedUnder(lines, "HandPointerPosition");
  EXPECT_EQ(stored, (std::vector<double>{0}));

  for (const char* name :
       {"01_map.png", "02_plate_offered.png", "04_egg_in_pot.png", "06_egg_halves.png", "09_pouring.png",
        "10_drinking.png", "13_apple_cut.png", "15_milk_poured.png", "18_tea_poured.png",
        "20_sandwich_cut.png", "21_forkful.png", "23_level_up_ready.png", "24_next_level.png"}) {
    auto img = shot(name);
    ASSERT_TRUE(img) << name;
    EXPECT_EQ(img->width(), 960) << name;
    EXPECT_EQ(img->height(), 640) << name;
  }
  // The plate in front of her (the layer fitted below the banner): no yolk before the egg is
  // cracked, two after.
  auto yolks = [](const gd::Image& img) { return yolkPixels(img, 270, 455, 390, 510); };
  EXPECT_EQ(yolks(*shot("04_egg_in_pot.png")), 0);
  EXPECT_GT(yolks(*shot("06_egg_halves.png")), 150);
}

}  // namespace
}  // namespace game_test
