// The monkey plays the built game program by itself: its record replays to the same trace,
// and short runs over a few seeds end without a crash, a sanitizer report or an error line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/common.h"
#include "tests/support/trace_file.h"

namespace gd::host {
namespace {

namespace fs = std::filesystem;

class MonkeyTest : public ::testing::Test {
 public:
  // Runs the glowday program headless with `args`, its writable directory, trace and
  // standard error named after `name`. Returns the exit status.
  int program(const std::string& name, const std::string& args) {
    std::string cmd = std::string(GLOWDAY_BINARY_DIR) + "/host/glowday --quiet --draw shots --writable " +
                      (dir / ("w-" + name)).string() + " --trace " + trace(name).string() + " " + args +
                      " 2>" + (dir / (name + ".err")).string();
    return test::exitStatus(std::system(cmd.c_str()));
  }
  fs::path trace(const std::string& name) const { return dir / (name + ".jsonl"); }
  // The trace without what differs from run to run by design: the embedded server's port,
  // the writable directory, and the server's request lines (written from its own thread,
  // so their place among the game's events is not fixed).
  std::string comparable(const std::string& name) const {
    std::string t = test::readFile(trace(name));
    t = std::regex_replace(t, std::regex(R"([^\n]*"msg":"\[promo\] GET [^\n]*\n)"), "");
    t = std::regex_replace(t, std::regex(R"(127\.0\.0\.1:\d+)"), "127.0.0.1:PORT");
    return std::regex_replace(t, std::regex(dir.string() + "/w-[a-z0-9]+/"), "WRITABLE/");
  }

  test::ScratchDir scratch_;
  fs::path dir{scratch_.path()};
};

TEST_F(MonkeyTest, ARecordedRunReplaysToTheSameTrace) {
  const fs::path record = dir / "monkey.script";
  // No promotion host: downloads that finish in the same frame may do so in either order,
  // which has nothing to do with what the record replays.
  const std::string quiet = " --promo-host none";
  ASSERT_EQ(program("monkey", "--monkey 5 --until 90 --record " + record.string() + quiet), 0)
      << test::readFile(dir / "monkey.err");
  ASSERT_EQ(program("again", "--monkey 5 --until 90 --record " + (dir / "again.script").string() + quiet), 0);
  ASSERT_EQ(program("replay", "--headless --seed 5 --until 90 --script " + record.string() + quiet), 0)
      << test::readFile(dir / "replay.err");

  const std::string script = test::readFile(record);
  // The first lines give the replay's command line; points are design points, no names.
  EXPECT_EQ(script.rfind("# What glowday --monkey 5 did.", 0), 0u) << script.substr(0, 200);
  EXPECT_NE(script.find("--seed 5 --until 90 --script"), std::string::npos);
  EXPECT_EQ(script.find('@'), std::string::npos);
  EXPECT_TRUE(std::regex_search(script, std::regex(R"(\ntap \d+\.\d \d+\.\d\n)")));
  // The same seed, the same play (after the header, which names the file).
  auto body = [](const std::string& s) { return s.substr(s.find('\n', s.find('\n') + 1)); };
  EXPECT_EQ(body(test::readFile(dir / "again.script")), body(script));

  const std::string played = comparable("monkey");
  EXPECT_GT(played.size(), 5000u);
  EXPECT_NE(played.find(R"("ev":"scene","name":"MainMenu")"), std::string::npos);
  EXPECT_NE(played.find(R"("ev":"recv")"), std::string::npos);
  EXPECT_EQ(comparable("replay"), played);
}

// One line per fault found in a run's standard error and trace.
std::vector<std::string> faults(const std::string& err, const fs::path& tracePath) {
  std::vector<std::string> out;
  for (const char* mark :
       {"AddressSanitizer", "LeakSanitizer", "runtime error:", "Assertion", "terminate called"}) {
    if (err.find(mark) != std::string::npos) out.push_back(std::string("stderr: ") + mark);
  }
  std::vector<std::string> notJson;
  const std::vector<test::TraceLine> lines = test::readTraceFile(tracePath, &notJson);
  for (const std::string& line : notJson) out.push_back("not JSON: " + line);
  for (const test::TraceLine& l : lines) {
    // A failed capture that the monkey asked for ("fail capture") is play, not a fault.
    if (l.str("level") == "error" && l.text.find("(a failure the host asked for)") == std::string::npos)
      out.push_back(l.text);
  }
  if (lines.empty() || lines.back().ev() != "end") out.push_back("the trace does not end with end");
  return out;
}

// Runs the monkey for `until` game seconds on each seed, two at a time, each run recorded;
// every run must end well and without a fault (a broken promise is an error line).
// Returns the scene names of each run's trace, in order, with "popup" after each level-up
// popup that came.
std::vector<std::vector<std::string>> runSeeds(MonkeyTest& t, const std::vector<int>& seeds, double until) {
  std::vector<int> codes(seeds.size());
  for (size_t i = 0; i < seeds.size(); i += 2) {
    std::vector<std::thread> runs;
    for (size_t k = i; k < std::min(seeds.size(), i + 2); ++k) {
      runs.emplace_back([&, k] {
        const std::string name = "s" + std::to_string(seeds[k]);
        codes[k] = t.program(name, "--monkey " + std::to_string(seeds[k]) + " --until " + std::to_string(until) +
                                       " --record " + (t.dir / (name + ".script")).string());
      });
    }
    for (auto& run : runs) run.join();
  }
  std::vector<std::vector<std::string>> played(seeds.size());
  const std::regex scene(R"re("ev":"scene","name":"([A-Za-z]+)")re");
  const std::regex popup(R"re("ev":"anim","node":"levelUpMenu","name":"inComingReward")re");
  for (size_t k = 0; k < seeds.size(); ++k) {
    const std::string name = "s" + std::to_string(seeds[k]);
    EXPECT_EQ(codes[k], 0) << "seed " << seeds[k] << ": " << test::readFile(t.dir / (name + ".err"));
    for (const std::string& f : faults(test::readFile(t.dir / (name + ".err")), t.trace(name))) {
      ADD_FAILURE() << "seed " << seeds[k] << ": " << f << "\n  replay: " << (t.dir / (name + ".script"));
    }
    std::ifstream in(t.trace(name));
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, scene)) played[k].push_back(m[1]);
      if (std::regex_search(line, popup)) played[k].push_back("popup");
    }
  }
  return played;
}

TEST_F(MonkeyTest, PlaysTheGameOverSeveralSeedsWithoutAFault) {
  // Twelve minutes of game time over four seeds, the monkey mostly acting at random.
  std::set<std::string> scenes;
  for (const auto& run : runSeeds(*this, {11, 12, 13, 14}, 180)) scenes.insert(run.begin(), run.end());
  // It gets through the menus into the levels.
  EXPECT_TRUE(scenes.count("GamePlaySceneSelection"));
  EXPECT_GE(std::count_if(scenes.begin(), scenes.end(),
                          [](const std::string& s) { return s.rfind("GamePlayScene", 0) == 0; }),
            4);
}

TEST_F(MonkeyTest, GuidedRunsPlayEveryLevelToItsEndWithEveryPromiseKept) {
  // An hour of game time over four seeds, with every promise checked on every frame.
  std::set<std::string> completed, leftByNext;
  bool photo = false;
  for (const auto& run : runSeeds(*this, {48, 7, 8, 23}, 900)) {
    for (size_t i = 0; i + 1 < run.size(); ++i) {
      if (run[i + 1] == "popup") completed.insert(run[i]);
      // The grids have no end but their next button.
      if ((run[i] == "GamePlaySceneMakeUp" && run[i + 1] == "GamePlaySceneDressUp") ||
          (run[i] == "GamePlaySceneDressUp" && run[i + 1] == "GamePlaySceneGym")) {
        leftByNext.insert(run[i]);
      }
      photo = photo || run[i] == "GamePlaySceneSnapShot";
    }
  }
  EXPECT_EQ(completed, (std::set<std::string>{"GamePlaySceneWakeUp", "GamePlaySceneFaceSpa",
                                              "GamePlaySceneHairStyle", "GamePlaySceneGym",
                                              "GamePlaySceneGymCleaning", "GamePlaySceneRestaurant",
                                              "GamePlaySceneStage", "GamePlaySceneEnd"}));
  EXPECT_EQ(leftByNext, (std::set<std::string>{"GamePlaySceneMakeUp", "GamePlaySceneDressUp"}));
  EXPECT_TRUE(photo);
}

// The guided monkey's records of broken promises (tests/host/regressions/): each replays, with
// the command line its first lines give and every promise checked, to its end without a
// broken promise or another fault.
class RegressionScriptTest : public MonkeyTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RegressionScriptTest, ReplaysToItsEndWithEveryPromiseKept) {
  const fs::path script = fs::path(GLOWDAY_SOURCE_DIR) / "tests/host/regressions" / (GetParam() + ".script");
  const std::string text = test::readFile(script);
  // "#   glowday --headless --seed N --until S --script tests/host/regressions/NAME.script"
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(\n#\s+glowday (.*) --script \S+\n)"))) << script;
  ASSERT_EQ(program(GetParam(), m[1].str() + " --invariants --script " + script.string()), 0)
      << test::readFile(dir / (GetParam() + ".err"));
  EXPECT_EQ(test::readFile(dir / (GetParam() + ".err")).find("invariant"), std::string::npos);
  for (const std::string& f : faults(test::readFile(dir / (GetParam() + ".err")), trace(GetParam())))
    ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Regressions, RegressionScriptTest,
                         ::testing::Values("level2_home_leaves_tool_sequence", "level3_home_leaves_tool_sequence",
                                           "level3_step_under_popup", "level7_home_leaves_tool_sequence",
                                           "level9_second_popup", "level10_failed_picture_no_way_out"),
                         [](const auto& param) { return param.param; });

}  // namespace
}  // namespace gd::host
