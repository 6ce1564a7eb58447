// The script scripts/play/menu_map_level.script, played by the built glowday program
// headless: launch to the main menu, the map, a level, home back to the map (the hand now at
// the next level) and home to the main menu; the scenes follow each other, the level's home
// stores its number, and each screenshot shows its scene.

#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "harness.h"
#include "scenes/front/LevelTable.h"
#include "script_run.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

using Line = TraceLine;

class MenuMapLevelScriptTest : public ScriptRunTest {
 protected:
  int play() { return playScript("menu_map_level.script", "--promo-host none --draw shots"); }
  std::vector<Line> probes(const std::string& name) const {
    std::vector<Line> out;
    for (const Line& l : events("probe")) {
      if (l.str("name") == name) out.push_back(l);
    }
    return out;
  }
};

bool near(gd::Color4B a, gd::Color4B b) {
  return std::abs(a.r - b.r) < 10 && std::abs(a.g - b.g) < 10 && std::abs(a.b - b.b) < 10;
}

TEST_F(MenuMapLevelScriptTest, PlaysFromTheMenuThroughTheMapIntoALevelAndHomeAgain) {
  ASSERT_EQ(play(), 0) << stderrText();

  // Level 6, the gym.
  const LevelTable::Level* gym = LevelTable::level(6);
  const std::string level = gym->className;
  std::vector<std::string> names;
  for (const Line& l : events("scene")) names.push_back(l.str("name"));
  EXPECT_EQ(names, (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection", level,
                                             "GamePlaySceneSelection", "MainMenu"}));

  // The level's home stored its number before the map came back; the menu then stored 0.
  std::vector<double> stored;
  for (const Line& l : events("set")) {
    if (l.str("key") == "HandPointerPosition") stored.push_back(l.num("value"));
  }
  EXPECT_EQ(stored, (std::vector<double>{0, 6, 0}));

  // The hand and the indicator: at level 1 first, at level 7 after leaving level 6.
  auto hand = probes("HandPointer");
  auto indicator = probes("IndiPart");
  ASSERT_EQ(hand.size(), 2u);
  ASSERT_EQ(indicator.size(), 2u);
  EXPECT_EQ(hand[0].num("x"), 872);
  EXPECT_EQ(hand[0].num("y"), 200);
  EXPECT_EQ(indicator[0].num("x"), 835);
  EXPECT_EQ(indicator[0].num("y"), 89);
  EXPECT_EQ(hand[1].num("x"), 536);
  EXPECT_EQ(hand[1].num("y"), 562);
  EXPECT_EQ(indicator[1].num("x"), 431);
  EXPECT_EQ(indicator[1].num("y"), 498);

  // Each tap that led somewhere clicked.
  int clicks = 0;
  for (const Line& l : events("effect")) clicks += l.str("file") == "sounds/selection.mp3";
  EXPECT_GE(clicks, 4);

  // Every screenshot is there at the frame size; the maps show the title board, the level
  // its own background.
  for (const char* name :
       {"1_menu.png", "2_map.png", "3_level.png", "4_map_after_level.png", "5_menu_again.png"}) {
    auto img = shot(name);
    ASSERT_TRUE(img) << name;
    EXPECT_EQ(img->width(), 960) << name;
    EXPECT_EQ(img->height(), 640) << name;
  }
  const gd::Color4B boardPink{255, 95, 162, 255};
  EXPECT_TRUE(near(shot("2_map.png")->pixel(30, 30), boardPink));
  EXPECT_TRUE(near(shot("4_map_after_level.png")->pixel(30, 30), boardPink));
  if (!gym->create) {
    EXPECT_TRUE(near(shot("3_level.png")->pixel(480, 620), gd::Color4B{255, 236, 214, 255}));
  }
  EXPECT_FALSE(near(shot("1_menu.png")->pixel(30, 30), boardPink));
}

// An asset tree without misc/home.png: links to every other file of the built one.
std::string assetsWithout(const fs::path& at, const std::string& missing) {
  const fs::path built = GLOWDAY_ASSET_DIR;
  for (const auto& e : fs::recursive_directory_iterator(built)) {
    const fs::path rel = fs::relative(e.path(), built);
    if (e.is_directory()) {
      fs::create_directories(at / rel);
    } else if (rel != missing) {
      fs::create_symlink(e.path(), at / rel);
    }
  }
  return at.string();
}

TEST_F(MenuMapLevelScriptTest, AMissingHomePictureLeavesTheMapOpenWithTheErrorInTheTrace) {
  const std::string assets = assetsWithout(dir / "assets", "misc/home.png");
  playScript("menu_map_level.script", "--promo-host none --draw shots --assets " + assets);
  std::vector<std::string> scenes;
  for (const Line& l : events("scene")) scenes.push_back(l.str("name"));
  ASSERT_GE(scenes.size(), 5u) << stderrText();
  EXPECT_EQ(scenes[3], "GamePlaySceneSelection");
  EXPECT_EQ(scenes[4], LevelTable::level(6)->className);
  int errors = 0;
  for (const Line& l : events("log")) {
    errors += l.str("level") == "error" && l.str("msg").find("'home.png' is missing") != std::string::npos;
  }
  EXPECT_GE(errors, 1) << stderrText();
}

}  // namespace
}  // namespace game_test
