// The launch script scripts/play/launch_to_menu.script, played by the built glowday program
// headless (the embedded promotion server answering): the scenes follow each other at their
// times, every screenshot is written and shows its scene, and the drag from the title turns
// the heroine's eyes until the finger lifts.

#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "tests/support/front_scene.h"
#include "tests/support/script_run.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

using Line = TraceLine;

class LaunchScriptTest : public ScriptRunTest {
 protected:
  int play() { return playScript("launch_to_menu.script", "--draw shots"); }
};

TEST_F(LaunchScriptTest, PlaysFromThePolicyThroughTheSplashToTheMenuAndTheEyesFollowTheDrag) {
  ASSERT_EQ(play(), 0) << stderrText();

  // Policy at once, the splash once its fade is over, the menu after 5 s + 1 s + the fades.
  auto scenes = events("scene");
  ASSERT_EQ(scenes.size(), 3u);
  const char* names[] = {"Policy", "Splash", "MainMenu"};
  const double times[] = {0.0, 0.9, 7.15};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(scenes[i].str("name"), names[i]);
    EXPECT_TRUE(nearTime(scenes[i].t(), times[i], 2 * kFrame)) << names[i];
  }

  // Each screenshot shows its scene: the policy shows nothing; the splash's sky, the
  // menu's green play button at the centre.
  struct Shot {
    const char* file;
    int x, y;  // pixels from the top left
    bool green;
  };
  for (const Shot& s : {Shot{"2_splash.png", 480, 40, false}, Shot{"3_menu.png", 480, 300, true},
                        Shot{"5_menu_eyes.png", 480, 300, true}}) {
    SCOPED_TRACE(s.file);
    auto img = gd::Image::loadPng((dir / "shots" / s.file).string());
    ASSERT_TRUE(img.has_value());
    ASSERT_EQ(img->width(), 960);
    gd::Color4B c = img->pixel(s.x, s.y);
    if (s.green) {
      EXPECT_GT(c.g, c.r + 60);
      EXPECT_GT(c.g, c.b + 60);
    } else {
      EXPECT_GT(c.r + c.g + c.b, 600);  // the splash's pale sky, not a black frame
    }
  }
  EXPECT_TRUE(fs::exists(dir / "shots" / "1_policy.png"));
  EXPECT_TRUE(fs::exists(dir / "shots" / "4_menu_promotion.png"));

  // The logo and the jingle played; the menu's title was replayed.
  bool logo = false, jingle = false, titleClick = false;
  for (const Line& l : events("anim")) {
    logo |= l.str("node") == "splashLandQUBO" && l.str("name") == "timeLineSN";
    titleClick |= l.str("node") == "title" && l.str("name") == "titleClick";
  }
  for (const Line& l : events("effect")) jingle |= l.str("file") == "allPubSounds/qubo.mp3";
  EXPECT_TRUE(logo);
  EXPECT_TRUE(jingle);
  EXPECT_TRUE(titleClick);

  // The heroine's lens leaned towards the finger during the drag, and is home after it.
  auto lens = events("probe");
  std::vector<Line> lensProbes;
  for (const Line& l : lens) {
    if (l.str("name") == "lens") lensProbes.push_back(l);
  }
  ASSERT_EQ(lensProbes.size(), 2u);
  EXPECT_GT(lensProbes[0].num("x"), 1.0);   // the finger went right
  EXPECT_LT(lensProbes[0].num("y"), -1.0);  // and down
  EXPECT_EQ(lensProbes[1].num("x"), 0.0);
  EXPECT_EQ(lensProbes[1].num("y"), 0.0);
}

}  // namespace
}  // namespace game_test
