// The script scripts/play/day.script, played by the built glowday program headless with a
// trace: the launch, the map, then the ten levels of the day in order, each entered from the
// one before, every step of each, and the final party's picture leading to the photo scene.
// Per level: it ran as its own class, reached its level-up popup (the item-grid levels 4 and
// 5 have none and leave through their own next button), and led to the following level; the
// day ends on the photo scene with the picture written; every screenshot of the script was
// taken.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/front/LevelTable.h"
#include "script_run.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

class DayScriptTest : public ScriptRunTest {};

TEST_F(DayScriptTest, PlaysTheWholeDayFromTheLaunchThroughTheTenLevelsToThePhotoScene) {
  ASSERT_EQ(playScript("day.script", "--promo-host none --draw shots"), 0) << stderrText();

  // The scenes in order: the front, the ten levels as their own classes, the photo scene.
  struct Entered {
    std::string name;
    double t;
  };
  std::vector<Entered> scenes;
  for (const TraceLine& l : events("scene")) scenes.push_back({l.str("name"), l.t()});
  std::vector<std::string> want = {"Policy", "Splash", "MainMenu", "GamePlaySceneSelection"};
  for (int n = 1; n <= 10; ++n) {
    const LevelTable::Level* row = LevelTable::level(n);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->create, nullptr) << "level " << n << " is not plugged into the level table";
    want.push_back(row->className);
  }
  want.push_back("GamePlaySceneSnapShot");
  std::vector<std::string> got;
  for (const Entered& e : scenes) got.push_back(e.name);
  ASSERT_EQ(got, want);

  // Per level, from its entry to the next scene: its popup's reward animation, except in the
  // item-grid levels, which have no popup.
  const std::vector<TraceLine> anims = events("anim");
  for (int n = 1; n <= 10; ++n) {
    const double from = scenes[size_t(3 + n)].t, to = scenes[size_t(4 + n)].t;
    const bool popup = std::any_of(anims.begin(), anims.end(), [&](const TraceLine& a) {
      return a.t() >= from && a.t() < to && a.str("node") == "levelUpMenu" &&
             a.str("name") == "inComingReward";
    });
    EXPECT_EQ(popup, n != 4 && n != 5) << "level " << n;
  }

  // The day ends on the photo scene, with the final party's picture written just before it.
  const double partyIn = scenes[size_t(3 + 10)].t, photoIn = scenes.back().t;
  std::vector<TraceLine> partyCaptures;
  for (const TraceLine& c : events("capture")) {
    if (c.t() >= partyIn && c.t() < photoIn) partyCaptures.push_back(c);
  }
  ASSERT_EQ(partyCaptures.size(), 1u);
  EXPECT_TRUE(json_is_true(json_object_get(partyCaptures[0].json, "ok")));
  EXPECT_TRUE(fs::exists(dir / "w" / "GalleryImageName.png"));
  EXPECT_EQ(lines.back().str("ev"), "end");

  // Every screenshot the script asks for was taken.
  std::ifstream script(std::string(GLOWDAY_SOURCE_DIR) + "/scripts/play/day.script");
  int asked = 0;
  for (std::string line; std::getline(script, line);) {
    if (line.rfind("shot ", 0) != 0) continue;
    ++asked;
    EXPECT_TRUE(fs::exists(dir / "shots" / line.substr(5))) << line;
  }
  EXPECT_GT(asked, 150);
}

}  // namespace
}  // namespace game_test
