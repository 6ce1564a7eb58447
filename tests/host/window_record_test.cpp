// The window's --record: a scripted window run under a virtual X server writes the play's
// input as a script that replays headless to the same trace; the recorder's own form; and
// the window's first words on a machine without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "host/script.h"
#include "host/script_recorder.h"
#include "tests/support/common.h"

namespace gd::host {
namespace {

namespace fs = std::filesystem;

class WindowRecordTest : public ::testing::Test {
 protected:
  std::string glowday() const { return std::string(GLOWDAY_BINARY_DIR) + "/host/glowday"; }
  std::string comparable(const std::string& name) const {
    std::string t = test::readFile(dir / (name + ".jsonl"));
    t = std::regex_replace(t, std::regex(R"([^\n]*"msg":"\[promo\] GET [^\n]*\n)"), "");
    // The window's own lines (its GL context, vertical sync) have no headless counterpart.
    t = std::regex_replace(t, std::regex(R"([^\n]*"msg":"\[render\] window: [^\n]*\n)"), "");
    t = std::regex_replace(t, std::regex(R"(127\.0\.0\.1:\d+)"), "127.0.0.1:PORT");
    return std::regex_replace(t, std::regex(dir.string() + "/w-[a-z0-9]+/"), "WRITABLE/");
  }

  test::ScratchDir scratch_;
  fs::path dir{scratch_.path()};
};

// In the sanitizer build the window run goes without the leak check: the X11 GL driver is
// unloaded before the check at exit, so its own allocations are reported from an unknown
// module that no suppression can name (the headless replay keeps the check).
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kWindowEnv = "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" ";
#else
constexpr const char* kWindowEnv = "";
#endif

TEST_F(WindowRecordTest, AScriptedWindowRunRecordsInputThatReplaysHeadlessToTheSameTrace) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  if (test::exitStatus(std::system("timeout 20 xvfb-run -a true >/dev/null 2>&1")) != 0)
    GTEST_SKIP() << "no X server can be started";

  // On the main menu: taps, a drag, back keys (the first opens the exit dialog, the second
  // closes it), and the banner report of the Java stand-in, which the record carries as a
  // "java" line.
  const fs::path play = dir / "play.script";
  std::ofstream(play) << "wait 8\ntap 480 320\nwait 1\ndrag 300 300 600 300 0.5\nkey back\nwait 1\nkey back\n"
                         "wait 1\ntap 480 200\nwait 3\n";
  const fs::path record = dir / "rec.script";
  // Transfers waited for as headless, so the promotion replies come in the same frames.
  const std::string common = " --seed 7 --until 16 --net-wait 1000 ";
  std::string cmd = std::string(kWindowEnv) + "SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a " + glowday() +
                    common + "--writable " + (dir / "w-window").string() + " --trace " +
                    (dir / "window.jsonl").string() + " --script " + play.string() + " --record " +
                    record.string() + " 2>" + (dir / "window.err").string();
  ASSERT_EQ(test::exitStatus(std::system(cmd.c_str())), 0) << test::readFile(dir / "window.err");

  const std::string script = test::readFile(record);
  EXPECT_EQ(script.rfind("# Played in the window.", 0), 0u) << script.substr(0, 200);
  EXPECT_NE(script.find("--java silent --seed 7 --frame 960x640"), std::string::npos);
  for (const char* line : {"\nwait 8\ndown 480 320\nup 480 320\n", "\ndown 300 300\nmove 320 300\n",
                           "\nup 600 300\nkey back\n", "\njava {"})
    EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;
  ScriptParseError error;
  ASSERT_TRUE(Script::parse(script, error)) << error.line << ": " << error.message;

  cmd = "SDL_AUDIODRIVER=dummy " + glowday() + " --headless --quiet --java silent" + common + "--writable " +
        (dir / "w-replay").string() + " --trace " + (dir / "replay.jsonl").string() + " --script " +
        record.string() + " 2>" + (dir / "replay.err").string();
  ASSERT_EQ(test::exitStatus(std::system(cmd.c_str())), 0) << test::readFile(dir / "replay.err");

  const std::string played = comparable("window"), replayed = comparable("replay");
  for (const char* event : {R"("ev":"recv")", R"("name":"exitIn")", R"("name":"exitOut")"})
    EXPECT_NE(played.find(event), std::string::npos) << event << " in\n" << played;
  EXPECT_EQ(replayed, played);
}

TEST(ScriptRecorderTest, WritesIdleFramesAsWaitsAndJavaRepliesBeforeTheirFrame) {
  const fs::path path = fs::temp_directory_path() / "gd_recorder_test.script";
  {
    ScriptRecorder r;
    std::string error;
    ASSERT_TRUE(r.open(path.string(), error)) << error;
    r.comment("two\n  lines");
    const double dt = 0.1;
    r.frame(dt);
    r.frame(dt);
    r.java("{\"a\":\n1}");
    r.touch("down", {1.5f, 2.25f});
    r.frame(dt);
    r.touch("down", {3, 4}, 2);
    r.frame(dt);
    r.frame(dt);
    r.backKey();
    r.frame(dt);
    r.frame(dt);
  }  // closing writes the frames still owed
  EXPECT_EQ(test::readFile(path),
            "# two\n#   lines\nwait 0.2\njava {\"a\": 1}\ndown 1.5 2.25\ndown 2 3 4\nwait 0.1\nkey back\nwait 0.1\n");
  fs::remove(path);

  ScriptRecorder r;
  std::string error;
  EXPECT_FALSE(r.open("/nonexistent-dir/x.script", error));
  EXPECT_NE(error.find("cannot write the record /nonexistent-dir/x.script"), std::string::npos) << error;
}

TEST(WindowWithoutDisplayTest, SaysSoInOneLineAndExitsWithTheUsageStatus) {
  const fs::path err = fs::temp_directory_path() / "gd_nodisplay.err";
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 30 " +
                    std::string(GLOWDAY_BINARY_DIR) + "/host/glowday --until 1 --writable " +
                    (fs::temp_directory_path() / "gd_nodisplay_w").string() + " 2>" + err.string();
  EXPECT_EQ(test::exitStatus(std::system(cmd.c_str())), 2);
  const std::string text = test::readFile(err);
  EXPECT_TRUE(std::regex_search(text, std::regex("glowday: no display .*--headless")));
  fs::remove(err);
  fs::remove_all(fs::temp_directory_path() / "gd_nodisplay_w");
}

}  // namespace
}  // namespace gd::host
