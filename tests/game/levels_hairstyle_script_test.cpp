// The script scripts/play/level3.script, played by the built glowday program headless with a
// trace: from the launch through the map's button 3, every step of the hair-style level (the
// hand and the brush let go half-way, two styles from the grid, a picture and a failed one),
// its level-up popup and the popup's next button. The trace must show every step's sounds and
// animations in the order of the level's table, the two captures, nothing written to
// "HandPointerPosition" by the level or by next, and level 4 after it; the screenshots must
// show the long strands before the scissors and not after, the colour on her hair only once
// brushed, and the preview of the picture.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "levels_hairstyle_support.h"
#include "levels_trace_support.h"
#include "scenes/front/LevelTable.h"
#include "script_run.h"

namespace game_test {
namespace {

class HairStyleScriptTest : public ScriptRunTest {};

bool near(gd::Color4B c, int r, int g, int b, int tol = 14) {
  return std::abs(c.r - r) < tol && std::abs(c.g - g) < tol && std::abs(c.b - b) < tol;
}

TEST_F(HairStyleScriptTest, PlaysLevelThreeFromTheMapToItsLevelUpPopupAndOnToLevelFour) {
  ASSERT_EQ(playScript("level3.script", "--promo-host none --draw shots"), 0) << stderrText();

  // The scenes: the map, the hair-style level, then level 4 through the popup's next.
  const LevelTable::Level* four = LevelTable::level(4);
  const std::string fourth = four->className;
  std::vector<std::string> scenes;
  double levelIn = -1, nextIn = -1;
  for (const TraceLine& l : events("scene")) {
    scenes.push_back(l.str("name"));
    if (l.str("name") == "GamePlaySceneHairStyle") levelIn = l.t();
    if (l.str("name") == fourth) nextIn = l.t();
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                              "GamePlaySceneHairStyle", fourth}));
  ASSERT_GT(levelIn, 0);
  ASSERT_GT(nextIn, levelIn);

  // Every step's sounds and animations, in the order of the table: each group of what a row
  // plays at one time is found, within a frame and a half, after the group before it.
  const std::vector<Played> played = playedBetween(lines, levelIn - 1.0, nextIn);
  ASSERT_TRUE(inTableOrder(played, hairStyleSteps()));

  // Neither the level nor the popup's next wrote "HandPointerPosition" (the main menu's 0
  // is the only write of the run).
  const std::vector<double> stored = storedUnder(lines, "HandPointerPosition");
  EXPECT_EQ(stored, (std::vector<double>{0}));

  // The two pictures: the first written, the second failed as the script asked.
  const std::vector<TraceLine> captures = events("capture");
  ASSERT_EQ(captures.size(), 2u);
  EXPECT_TRUE(json_is_true(json_object_get(captures[0].json, "ok")));
  EXPECT_TRUE(json_is_false(json_object_get(captures[1].json, "ok")));
  EXPECT_TRUE(std::filesystem::exists(dir / "w" / "GalleryImageName.png"));

  // The line said after the tick has blanks in its name, which the asset list cannot hold:
  // it is built, and an MP3.
  {
    std::ifstream in(std::string(GLOWDAY_ASSET_DIR) + "/sounds/hairStyle/when-style-or-colour-done (1).mp3",
                     std::ios::binary);
    char head[3] = {};
    ASSERT_TRUE(in.read(head, 3));
    EXPECT_TRUE(std::string(head, 3) == "ID3" ||
                (uint8_t(head[0]) == 0xFF && (uint8_t(head[1]) & 0xE0) == 0xE0));
  }

  // The screenshots: every one at the frame size.
  for (const char* name :
       {"03_shampoo_offered.png", "06_lather_half.png", "10_towel_offered.png", "13_drying.png",
        "15_steaming.png", "17_cutting.png", "18_style_button.png", "19_grid.png", "21_ponytail.png",
        "22_picture_preview.png", "25_dye_poured.png", "26_brush_offered.png", "28_colour_done.png",
        "30_level_up_ready.png", "31_next_level.png"}) {
    auto img = shot(name);
    ASSERT_TRUE(img) << name;
    EXPECT_EQ(img->width(), 960) << name;
    EXPECT_EQ(img->height(), 640) << name;
  }
  // The long strands hang left of her cape until the scissors cut them.
  auto strands = [](const gd::Image& img) {
    return countPixels(img, 290, 370, 396, 445, [](gd::Color4B c) { return near(c, 107, 62, 38); });
  };
  EXPECT_GT(strands(*shot("10_towel_offered.png")), 40);
  EXPECT_EQ(strands(*shot("18_style_button.png")), 0);
  // The dye's magenta is on her hair once brushed, not before.
  auto dyed = [](const gd::Image& img) {
    return countPixels(img, 350, 150, 590, 330, [](gd::Color4B c) { return near(c, 194, 24, 155); });
  };
  EXPECT_EQ(dyed(*shot("26_brush_offered.png")), 0);
  EXPECT_GT(dyed(*shot("28_colour_done.png")), 2000);
  // The preview shows the picture, taken with the gold photo frame round it.
  auto gold = [](const gd::Image& img) {
    return countPixels(img, 200, 200, 760, 540, [](gd::Color4B c) { return near(c, 232, 185, 35, 10); });
  };
  EXPECT_EQ(gold(*shot("21_ponytail.png")), 0);
  EXPECT_GT(gold(*shot("22_picture_preview.png")), 300);
}

}  // namespace
}  // namespace game_test
