// The script scripts/play/level1.script, played by the built glowday program headless with
// a trace: from the launch through the map's button 1, every step of the wake-up level (both
// rubbing drags, the brush let go half-way), its level-up popup and the popup's next button.
// The trace must show every step's sounds and animations in the order of the level's table,
// nothing written to "HandPointerPosition" by the level or by next, and the level after it;
// the screenshots must show the dirt and the untidy hair before and not after.

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "levels_support.h"
#include "scenes/front/LevelTable.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

struct Event {
  double t = 0;
  std::string ev, what;  // what: "effect FILE" / "anim NODE NAME" / "set KEY" / "scene NAME"
  double value = 0;      // set: the number stored
};

class LevelScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "gd-level1-script-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir = templ;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  int play() {
    const std::string cmd = std::string(GLOWDAY_BINARY_DIR) + "/host/glowday --headless --quiet --seed 1" +
                            " --promo-host none --assets " + GLOWDAY_ASSET_DIR + " --script " +
                            GLOWDAY_SOURCE_DIR + "/scripts/play/level1.script --shots " +
                            (dir / "shots").string() + " --trace " + (dir / "trace.jsonl").string() +
                            " --writable " + (dir / "w").string() + " 2>" + (dir / "stderr.txt").string();
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir / "trace.jsonl");
    for (std::string text; std::getline(in, text);) {
      json_error_t err;
      json_t* j = json_loads(text.c_str(), 0, &err);
      if (!j) continue;
      auto str = [j](const char* k) {
        const char* s = json_string_value(json_object_get(j, k));
        return std::string(s ? s : "");
      };
      Event e;
      e.t = json_number_value(json_object_get(j, "t"));
      e.ev = str("ev");
      if (e.ev == "effect") e.what = "effect " + str("file");
      if (e.ev == "anim") e.what = "anim " + str("node") + " " + str("name");
      if (e.ev == "scene") e.what = str("name");
      if (e.ev == "set") {
        e.what = str("key");
        e.value = json_number_value(json_object_get(j, "value"));
      }
      events.push_back(e);
      json_decref(j);
    }
    return status;
  }
  std::string stderrText() const {
    std::ifstream in(dir / "stderr.txt");
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  std::optional<gd::Image> shot(const std::string& name) const {
    return gd::Image::loadPng((dir / "shots" / name).string());
  }
  double sceneTime(const std::string& name) const {
    for (const Event& e : events) {
      if (e.ev == "scene" && e.what == name) return e.t;
    }
    return -1;
  }

  fs::path dir;
  std::vector<Event> events;
};

// Pixels in the rectangle (image space, top row 0) that `pred` accepts.
template <class Pred>
int countPixels(const gd::Image& img, int x0, int y0, int x1, int y1, Pred pred) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += pred(img.pixel(x, y));
  }
  return n;
}
// The dirt's browns (not the red of the mouth, the skin or the white of the teeth).
bool brownish(gd::Color4B c) {
  return c.r > 60 && c.r < 200 && c.g > 0.45 * c.r && c.g < 0.8 * c.r && c.b < 0.4 * c.r;
}

TEST_F(LevelScriptTest, PlaysLevelOneFromTheMapToItsLevelUpPopupAndOnToTheNextLevel) {
  ASSERT_EQ(play(), 0) << stderrText();

  // The scenes: the map, the wake-up level, then level 2 through the popup's next.
  const LevelTable::Level* two = LevelTable::level(2);
  const std::string second = two->create ? two->className : "PlaceholderLevel";
  std::vector<std::string> scenes;
  for (const Event& e : events) {
    if (e.ev == "scene") scenes.push_back(e.what);
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                              "GamePlaySceneWakeUp", second}));
  const double levelIn = sceneTime("GamePlaySceneWakeUp");
  const double nextIn = sceneTime(second);
  ASSERT_GT(levelIn, 0);
  ASSERT_GT(nextIn, levelIn);

  // Every step's sounds and animations, in the order of the table: each group of what a row
  // plays at one time is found, in a frame and a half, after the group before it.
  std::vector<Event> played;
  for (const Event& e : events) {
    if ((e.ev == "effect" || e.ev == "anim") && e.t >= levelIn - 1.0 && e.t < nextIn) played.push_back(e);
  }
  size_t cursor = 0;
  for (const WakeUpRow& row : wakeUpSteps()) {
    std::map<double, std::vector<std::string>> groups;
    for (const WakeUpExpect& x : row.expect) groups[x.t].push_back(x.what);
    for (const auto& [t, whats] : groups) {
      bool found = false;
      for (size_t i = cursor; i < played.size() && !found; ++i) {
        std::vector<std::string> want = whats;
        size_t last = i;
        for (size_t j = i; j < played.size() && played[j].t <= played[i].t + 1.5 * kFrame; ++j) {
          auto it = std::find(want.begin(), want.end(), played[j].what);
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

  // Neither the level nor the popup's next wrote "HandPointerPosition" (the main menu's 0
  // is the only write of the run).
  std::vector<double> stored;
  for (const Event& e : events) {
    if (e.ev == "set" && e.what == "HandPointerPosition") stored.push_back(e.value);
  }
  EXPECT_EQ(stored, (std::vector<double>{0}));

  // The screenshots: every one at the frame size; the dirt on the teeth and the untidy hair
  // show while the panel waits and are gone once rubbed away.
  for (const char* name :
       {"01_map.png", "03_clock_ringing.png", "05_panel.png", "07_brushing.png", "09_teeth_clean.png",
        "11_combing.png", "12_perfume.png", "13_breakfast.png", "17_spoonful.png", "19_drink.png",
        "21_pen_writes.png", "23_level_up_ready.png", "24_next_level.png"}) {
    auto img = shot(name);
    ASSERT_TRUE(img) << name;
    EXPECT_EQ(img->width(), 960) << name;
    EXPECT_EQ(img->height(), 640) << name;
  }
  auto dirt = [](const gd::Image& img) { return countPixels(img, 366, 200, 414, 218, brownish); };
  auto strands = [](const gd::Image& img) {
    return countPixels(img, 300, 68, 480, 104, [](gd::Color4B c) {
      return std::abs(c.r - 107) < 14 && std::abs(c.g - 62) < 14 && std::abs(c.b - 38) < 14;
    });
  };
  const gd::Image panel = *shot("05_panel.png");
  const gd::Image clean = *shot("09_teeth_clean.png");
  const gd::Image perfume = *shot("12_perfume.png");
  EXPECT_GT(dirt(panel), 20);
  EXPECT_EQ(dirt(clean), 0);
  EXPECT_GT(strands(clean), 40);
  EXPECT_EQ(strands(perfume), 0);
}

}  // namespace
}  // namespace game_test
