// A killed run never locks the next one out: the built program kills itself (SIGKILL) at a
// frame of the played day, then is launched again on the same writable folder, where it must
// get through the promotion panel to the map and into a level.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/common.h"
#include "tests/support/trace_file.h"

extern char** environ;

namespace game_test {
namespace {

namespace fs = std::filesystem;

// From the launch, with the embedded promotion server: the promotion picture comes in over
// the main menu at 10.9 s and its cross closes it; play opens the map, whose buttons answer
// 3 s after it came in; level 1 follows.
constexpr const char* kRelaunchScript = R"(wait 11.5
tap @ad/cross
wait 1.5
tap @playBtn
wait 4.5
tap @btn_1
wait 4
quit
)";

// Where the first run is killed: after `frame` frames (game time frame / 30 s) of `script`.
struct KillPoint {
  const char* name;
  const char* script;  // under scripts/play/
  bool promoServer;    // else --promo-host none (the day is played without the panel)
  long long frame;
  bool underLoadingScreen = false;  // the kill comes while an ad loading screen is up
};

void PrintTo(const KillPoint& k, std::ostream* os) { *os << k.name; }

// A spread over the day: downloads, loading screens, captures in flight, settings writes.
const KillPoint kKillPoints[] = {
    {"PromotionDownloads", "launch_to_menu.script", true, 13},  // the pictures arrive at 0.4 s
    {"FirstLoadingScreen", "day.script", false, 540, true},     // level 1's screen, 16.9 to 21.9 s
    {"FaceSpaCapture", "day.script", false, 3911},              // the picture is being written
    {"GymLoadingScreen", "day.script", false, 12900, true},     // 429.0 to 434.0 s
    {"RestaurantSteps", "day.script", false, 19500},
    {"FinalPartyCapture", "day.script", false, 25185},
    {"PhotoScene", "day.script", false, 25215},
};

class RelaunchTest : public ::testing::TestWithParam<KillPoint> {
 protected:
  // glowday headless on the shared writable folder, its trace in `trace`; standard output and
  // error go to `log`.
  pid_t start(const std::vector<std::string>& extra, const fs::path& trace, const fs::path& log) {
    std::vector<std::string> args = {std::string(GLOWDAY_BINARY_DIR) + "/host/glowday",
                                     "--headless",
                                     "--quiet",
                                     "--seed",
                                     "1",
                                     "--draw",
                                     "shots",
                                     "--assets",
                                     GLOWDAY_ASSET_DIR,
                                     "--writable",
                                     (dir / "w").string(),
                                     "--shots",
                                     (dir / "shots").string(),
                                     "--trace",
                                     trace.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  // The scene names of a trace, in order.
  static std::vector<std::string> scenes(const fs::path& trace, std::string& errors) {
    std::vector<std::string> out;
    for (const gd::test::TraceLine& l : gd::test::readTraceFile(trace)) {
      if (l.ev() == "scene") out.push_back(l.str("name"));
      if (l.str("level") == "error") errors += l.text + "\n";
    }
    return out;
  }

  // The value of the last "isOnLoading" write of a trace ("" when there is none).
  static std::string lastLoadingFlag(const fs::path& trace) {
    std::string last;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
      if (line.find("\"key\":\"isOnLoading\"") == std::string::npos) continue;
      last = line.find("\"value\":true") != std::string::npos ? "true" : "false";
    }
    return last;
  }

  gd::test::ScratchDir scratch_;
  fs::path dir{scratch_.path()};
};

TEST_P(RelaunchTest, AKilledRunIsFollowedByALaunchThatReachesTheMapAndALevel) {
  const KillPoint& k = GetParam();
  std::vector<std::string> first = {"--script", std::string(GLOWDAY_SOURCE_DIR) + "/scripts/play/" + k.script,
                                    "--kill-at-frame", std::to_string(k.frame)};
  if (!k.promoServer) first.insert(first.end(), {"--promo-host", "none"});
  pid_t pid = start(first, dir / "killed.jsonl", dir / "killed.log");
  ASSERT_GT(pid, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run ended before its kill point";
  if (k.underLoadingScreen) {
    ASSERT_EQ(lastLoadingFlag(dir / "killed.jsonl"), "true") << "the kill missed the loading screen";
  }

  std::ofstream(dir / "relaunch.script") << kRelaunchScript;
  pid = start({"--script", (dir / "relaunch.script").string()}, dir / "relaunch.jsonl", dir / "relaunch.log");
  ASSERT_GT(pid, 0);
  waitpid(pid, &status, 0);
  std::ifstream log(dir / "relaunch.log");
  const std::string output((std::istreambuf_iterator<char>(log)), {});
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  std::string errors;
  const std::vector<std::string> seen = scenes(dir / "relaunch.jsonl", errors);
  EXPECT_EQ(seen, (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                            "GamePlaySceneWakeUp"}))
      << output;
  EXPECT_EQ(errors, "");  // the kill damaged nothing: no store moved aside, no file unreadable
}

INSTANTIATE_TEST_SUITE_P(KillPoints, RelaunchTest, ::testing::ValuesIn(kKillPoints),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game_test
