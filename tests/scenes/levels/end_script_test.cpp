// The script scripts/play/level10.script, played by the built glowday program headless with
// a trace: from the launch through the map's button 10, every task of the final party level
// (a medal and a dress each chosen twice, piano keys, four batteries, the remote, the lamp),
// its level-up popup with the capture button, the picture and the photo scene. The trace must
// show every step's sounds and animations in the order of the level's table, the panel and
// the piano stopping at their frames, nothing written to "HandPointerPosition" by the level,
// the capture written, and the photo scene last; the screenshots must show the chosen medal
// on the wall and the chosen dress on her, the second choice replacing the first.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "end_support.h"
#include "engine/render/image.h"
#include "tests/support/script_run.h"
#include "trace_support.h"

namespace game_test {
namespace {

class EndScriptTest : public ScriptRunTest {
 protected:
  int play() {
    const int status = playScript("level10.script", "--promo-host none --draw shots");
    events_ = traceEvents(lines);
    return status;
  }
  double sceneTime(const std::string& name) const { return game_test::sceneTime(events_, name); }

  std::vector<TraceEvent> events_;
};

// Pixels near (x, y) (image space, top row 0, a square of 2r + 1) within 40 of `c` per channel.
int near(const gd::Image& img, int x, int y, int r, gd::Color4B c) {
  int n = 0;
  for (int j = y - r; j <= y + r; ++j) {
    for (int i = x - r; i <= x + r; ++i) {
      const gd::Color4B p = img.pixel(i, j);
      n += std::abs(p.r - c.r) < 40 && std::abs(p.g - c.g) < 40 && std::abs(p.b - c.b) < 40;
    }
  }
  return n;
}

TEST_F(EndScriptTest, PlaysTheFinalPartyFromTheMapThroughEveryTaskToThePhotoScene) {
  ASSERT_EQ(play(), 0) << stderrText();

  std::vector<std::string> scenes;
  for (const TraceEvent& e : events_) {
    if (e.ev == "scene") scenes.push_back(e.what);
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                              "GamePlaySceneEnd", "GamePlaySceneSnapShot"}));
  const double levelIn = sceneTime("GamePlaySceneEnd");
  const double photoIn = sceneTime("GamePlaySceneSnapShot");
  ASSERT_GT(levelIn, 0);
  ASSERT_GT(photoIn, levelIn);

  // Every step's sounds and animations in the order of the table: each group of what a row
  // plays at one time is found, in a frame and a half, after the group before it.
  const std::vector<Happening> played = playedBetween(lines, levelIn - 1.0, photoIn);
  ASSERT_TRUE(inTableOrder(played, endSteps()));
  // Each key played its note, the one pressed twice twice.
  std::vector<std::string> notes;
  for (const Happening& e : played) {
    if (e.what.rfind("effect sounds/piano/", 0) == 0)
      notes.push_back(e.what.substr(std::string("effect ").size()));
  }
  EXPECT_EQ(notes, (std::vector<std::string>{"sounds/piano/1.mp3", "sounds/piano/3.mp3", "sounds/piano/5.mp3",
                                             "sounds/piano/3.mp3"}));

  // The stops at frames: the panel at rest for buttons 1 to 4, away for button 5; the piano
  // ready at each of the four keys.
  std::vector<std::pair<std::string, double>> stops;
  for (const TraceLine& l : ScriptRunTest::events("pause")) {
    if (l.t() < levelIn || l.t() >= photoIn) continue;
    if (l.str("node") == "btns" || l.str("node") == "lastScene")
      stops.emplace_back(l.str("node"), l.num("frame"));
  }
  using S = std::pair<std::string, double>;
  EXPECT_EQ(stops, (std::vector<S>{{"btns", 50},
                                   {"btns", 50},
                                   {"btns", 50},
                                   {"lastScene", 820},
                                   {"lastScene", 820},
                                   {"lastScene", 820},
                                   {"lastScene", 820},
                                   {"btns", 50},
                                   {"btns", 0}}));

  // The level wrote nothing to "HandPointerPosition" (the main menu's 0 is the only write).
  const std::vector<double> stored = storedUnder(lines, "HandPointerPosition");
  EXPECT_EQ(stored, (std::vector<double>{0}));

  // The picture was written, once, before the photo scene came.
  const std::vector<TraceLine> captures = ScriptRunTest::events("capture");
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_TRUE(json_is_true(json_object_get(captures[0].json, "ok")));
  EXPECT_NE(captures[0].str("file").find("GalleryImageName.png"), std::string::npos);
  EXPECT_LT(captures[0].t(), photoIn);

  // The screenshots: the medal chosen second hangs on the wall in place of the first (the
  // discs: blue for medal 2, purple for medal 4), the dress chosen second on her in place of
  // the first (pink for dress 1, purple for dress 3); the photo scene shows the picture.
  for (const char* name :
       {"03_panel.png", "05_medal_on_wall.png", "06_other_medal.png", "10_drinking.png",
        "12_piano_played.png", "14_dress_on.png", "15_other_dress.png", "18_remote_ready.png", "20_tv_on.png",
        "22_asleep.png", "24_level_up_ready.png", "25_photo_scene.png"}) {
    auto img = shot(name);
    ASSERT_TRUE(img) << name;
    EXPECT_EQ(img->width(), 960) << name;
  }
  // Where the level stands on the screen depends on the banner above it, so the points are
  // taken from the probes of the wall medal and the dress, as fractions of their boxes (a
  // medal's ring below its centre, the dress's skirt).
  const std::vector<TraceLine> probes = ScriptRunTest::events("probe");
  ASSERT_EQ(probes.size(), 5u);  // the medal twice, the dress twice, the capture button
  auto at = [](const TraceLine& probe, double fx, double fyFromTop) {
    json_t* box = json_object_get(probe.json, "box");
    const double x = json_number_value(json_array_get(box, 0)), y = json_number_value(json_array_get(box, 1));
    const double w = json_number_value(json_array_get(box, 2)), h = json_number_value(json_array_get(box, 3));
    return std::pair<int, int>{int(std::lround(x + w * fx)),
                               int(std::lround(640 - (y + h * (1 - fyFromTop))))};
  };
  EXPECT_EQ(probes[0].str("picture"), "medal/2.png");
  EXPECT_EQ(probes[1].str("picture"), "medal/4.png");
  EXPECT_EQ(probes[2].str("picture"), "end/dress/1.png");
  EXPECT_EQ(probes[3].str("picture"), "end/dress/3.png");
  const gd::Color4B blue{0x3d, 0x8b, 0xfd, 255}, purple{0x9b, 0x5d, 0xe5, 255}, pink{0xff, 0x5f, 0xa2, 255};
  const auto [mx, my] = at(probes[0], 0.5, 0.92);
  const gd::Image firstMedal = *shot("05_medal_on_wall.png"), secondMedal = *shot("06_other_medal.png");
  EXPECT_GT(near(firstMedal, mx, my, 1, blue), 6);
  EXPECT_EQ(near(secondMedal, mx, my, 1, blue), 0);
  EXPECT_GT(near(secondMedal, mx, my, 1, purple), 6);
  const auto [dx, dy] = at(probes[2], 0.58, 0.67);
  const gd::Image firstDress = *shot("14_dress_on.png"), secondDress = *shot("15_other_dress.png");
  EXPECT_GT(near(firstDress, dx, dy, 5, pink), 80);
  EXPECT_GT(near(secondDress, dx, dy, 5, purple), 80);
  EXPECT_EQ(near(secondDress, dx, dy, 5, pink), 0);
  // Before the dress she wears her T-shirt and shorts there.
  EXPECT_EQ(near(*shot("03_panel.png"), dx, dy, 5, pink), 0);
}

}  // namespace
}  // namespace game_test
