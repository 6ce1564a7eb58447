// The scripts scripts/play/level4.script and level5.script, played by the built glowday
// program headless with a trace: from the launch through the map into the make-up (dress-up)
// level, one choice of every kind with paging both ways, a picture and the next button. The
// trace must show each choice's click, pick, landing sound, reaction sounds and show-off in
// order, the picture, nothing written to "HandPointerPosition" by the level, and the next
// level's scene; every screenshot must be there.

#include <ostream>
#include <string>
#include <vector>

#include "scenes/front/LevelTable.h"
#include "script_run.h"

namespace game_test {
namespace {

struct Choice {
  const char* voice;  // null: no completion sound and no voice
  const char* animation;
};

struct ScriptCase {
  const char* script;
  const char* levelClass;
  int next;
  std::vector<Choice> choices;  // in the script's order: kinds 0 .. 4
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.levelClass; }

const ScriptCase kCases[] = {
    {"level4.script",
     "GamePlaySceneMakeUp",
     5,
     {{nullptr, "Excite1"},
      {"sounds/Dress-up/1.mp3", "exite2"},
      {"sounds/Dress-up/2.mp3", "Excite1"},
      {"sounds/Dress-up/3.mp3", "exite2"},
      {"sounds/Dress-up/4.mp3", "Excite1"}}},
    {"level5.script",
     "GamePlaySceneDressUp",
     6,
     {{"sounds/Dress-up/1.mp3", "Excite1"},
      {"sounds/Dress-up/2.mp3", "eat"},
      {"sounds/Dress-up/3.mp3", "shoe"},
      {"sounds/Dress-up/4.mp3", "Dumble"},
      {"sounds/Dress-up/5.mp3", "exercise"}}},
};

class ItemGridScriptTest : public ScriptRunTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ItemGridScriptTest, EveryKindIsChosenWithItsSoundsAndShowOffThenAPictureAndNext) {
  const ScriptCase& c = GetParam();
  ASSERT_EQ(playScript(c.script, "--promo-host none --draw shots"), 0) << stderrText();

  // The level's part of the trace: from its scene to the next scene.
  std::vector<std::string> seen;
  bool inLevel = false;
  std::string nextScene;
  int handPointerWrites = 0, captures = 0;
  for (const TraceLine& l : lines) {
    const std::string ev = l.str("ev");
    if (ev == "scene") {
      if (inLevel) {
        nextScene = l.str("name");
        break;
      }
      inLevel = l.str("name") == c.levelClass;
      continue;
    }
    if (!inLevel) continue;
    if (ev == "effect") seen.push_back("effect " + l.str("file"));
    if (ev == "anim") seen.push_back("anim " + l.str("node") + " " + l.str("name"));
    if (ev == "set" && l.str("key") == "HandPointerPosition") ++handPointerWrites;
    if (ev == "capture") {
      ++captures;
      EXPECT_TRUE(json_is_true(json_object_get(l.json, "ok")));
    }
  }
  ASSERT_TRUE(inLevel) << c.levelClass << " never came on stage";

  // Each choice in order: the kind's click, the pick, a landing sound, the reaction.
  std::vector<std::string> want;
  for (const Choice& ch : c.choices) {
    want.push_back("effect selection.mp3");
    want.push_back("effect selectitem.mp3");
    want.push_back("effect dress-up/ex_");
    if (ch.voice) {
      want.push_back("effect sounds/completion.mp3");
      want.push_back(std::string("effect ") + ch.voice);
    }
    want.push_back(std::string("anim girl ") + ch.animation);
  }
  want.push_back("effect sounds/capture.mp3");
  want.push_back("effect sounds/selection.mp3");  // next
  size_t at = 0;
  for (const std::string& s : seen) {
    if (at < want.size() && s.rfind(want[at], 0) == 0) ++at;
  }
  EXPECT_EQ(at, want.size()) << "missing from the trace, in order: " << (at < want.size() ? want[at] : "");

  int completions = 0, landings = 0;
  for (const std::string& s : seen) {
    completions += s == "effect sounds/completion.mp3";
    landings += s.rfind("effect dress-up/ex_", 0) == 0;
  }
  int voiced = 0;
  for (const Choice& ch : c.choices) voiced += ch.voice != nullptr;
  EXPECT_EQ(completions, voiced);
  EXPECT_EQ(landings, int(c.choices.size()));
  EXPECT_EQ(captures, 1);
  EXPECT_EQ(handPointerWrites, 0);

  const LevelTable::Level* next = LevelTable::level(c.next);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(nextScene, next->className);
  for (const char* s : {"02", "05", "09", "12", "13", "15"}) {
    bool found = false;
    for (const auto& e : std::filesystem::directory_iterator(dir / "shots"))
      found = found || e.path().filename().string().rfind(s, 0) == 0;
    EXPECT_TRUE(found) << "no screenshot " << s << "_*.png";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ItemGridScriptTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return p.param.next == 5 ? "MakeUp" : "DressUp"; });

}  // namespace
}  // namespace game_test
