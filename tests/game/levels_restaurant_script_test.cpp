// The script scripts/play/level8.script, played by the built glowday program headless: from
// the launch through the map's button 8, all nineteen taps of the restaurant level, its
// level-up popup and the popup's next button. The trace must show every step's sounds and
// animations in the order of the level's table, no write of "HandPointerPosition" by the
// level or the popup, and the stage after it; the screenshots show the halves of the egg on
// the plate only once it is cracked.

#include <map>

#include "levels_restaurant_support.h"
#include "script_run.h"

namespace game_test {
namespace {

class RestaurantScriptTest : public ScriptRunTest {};

// What the trace says a line is: "effect FILE" or "anim NODE NAME" ("" for other events).
std::string what(const TraceLine& l) {
  if (l.str("ev") == "effect") return "effect " + l.str("file");
  if (l.str("ev") == "anim") return "anim " + l.str("node") + " " + l.str("name");
  return "";
}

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
  std::vector<std::pair<double, std::string>> played;
  for (const TraceLine& l : lines) {
    const std::string w = what(l);
    if (!w.empty() && l.t() >= levelIn - 1.0 && l.t() < nextIn) played.push_back({l.t(), w});
  }
  size_t cursor = 0;
  for (const RestaurantRow& row : restaurantSteps()) {
    std::map<double, std::vector<std::string>> groups;
    for (const WakeUpExpect& x : row.expect) groups[x.t].push_back(x.what);
    for (const auto& [t, whats] : groups) {
      bool found = false;
      for (size_t i = cursor; i < played.size() && !found; ++i) {
        std::vector<std::string> want = whats;
        size_t last = i;
        for (size_t j = i; j < played.size() && played[j].first <= played[i].first + 1.5 * kFrame; ++j) {
          auto it = std::find(want.begin(), want.end(), played[j].second);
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
      ASSERT_TRUE(found) << "step " << row.step << ": '" << whats.front() << "' (+" << t
                         << " s) not found in order";
    }
  }

  // Only the main menu writes "HandPointerPosition" (0); the level and the popup's next do not.
  std::vector<double> stored;
  for (const TraceLine& l : events("set")) {
    if (l.str("key") == "HandPointerPosition") stored.push_back(l.num("value"));
  }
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
