// The log line: one call is exactly one line, whatever the text carries.

#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gd {
namespace {

// Captures log lines through a sink and compares them with the exact expected text. The fixture
// silences standard error and collects lines in a vector; the last test works without it, because
// it checks standard error itself. Sink and settings are global, so each test puts them back.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    setLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture and must be gone before the fixture is.
    setLogSink({});
    setLogToStderr(true);
  }
  std::vector<std::string> lines;
};

TEST_F(LogTest, ControlCharactersInTheTextAreWrittenEscaped) {
  struct Case {
    std::string module, message, line;
  };
  // The text with a zero byte is given its length, 14, because a plain literal would end at that
  // byte.
  const std::vector<Case> cases = {
      {"promo", "plain text, unchanged", "[promo] plain text, unchanged"},
      {"promo", "http://a/x.png\n[bridge] forged line", "[promo] http://a/x.png\\n[bridge] forged line"},
      {"net", "cr\r and tab\t", "[net] cr\\r and tab\\t"},
      {"net", std::string("nul\0bell\x07 del\x7f", 14), "[net] nul\\x00bell\\x07 del\\x7f"},
      {"mod\nule", "m", "[mod\\nule] m"},
      {"game", "UTF-8 stays: caf\xc3\xa9", "[game] UTF-8 stays: caf\xc3\xa9"},
  };
  for (const Case& c : cases) logWarn(c.module, c.message);
  ASSERT_EQ(lines.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(lines[i], cases[i].line);
    EXPECT_EQ(lines[i].find('\n'), std::string::npos);
  }
}

// Collectors nest: an error written inside the inner block reaches both, while information reaches
// neither.
TEST_F(LogTest, ACollectorKeepsTheWarningsAndErrorsWrittenWhileItLives) {
  logWarn("render", "before");
  std::vector<std::string> kept;
  {
    LogCollector outer;
    logInfo("host", "information is not kept");
    logWarn("render", "picture \"a.png\" not found");
    {
      LogCollector inner;
      logError("game", "set-up failed");
      // Copied out, since the collector ends with this block.
      kept = inner.lines();
    }
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"[render] picture \"a.png\" not found", "[game] set-up failed"}));
  }
  EXPECT_EQ(kept, std::vector<std::string>{"[game] set-up failed"});
  logWarn("render", "after");  // no collector left to write to
  EXPECT_EQ(lines.size(), 5u);  // the sink had every line
}

// Only information from exactly the named module is held back: its warnings still appear, and so
// does "gamepad", which merely begins with the same letters. The sink gets all four lines.
TEST(LogStderrTest, QuietModulesKeepTheirInformationOffStandardErrorOnly) {
  std::vector<std::string> sunk;
  setLogSink([&](LogLevel, const std::string& line) { sunk.push_back(line); });
  setStderrQuietModules({"game"});
  testing::internal::CaptureStderr();
  logInfo("game", "load next scene crash");
  logWarn("game", "no exit dialog");
  logInfo("gamepad", "another module");
  setStderrQuietModules({});
  logInfo("game", "shown again");
  const std::string err = testing::internal::GetCapturedStderr();
  setLogSink({});
  EXPECT_EQ(err, "[game] no exit dialog\n[gamepad] another module\n[game] shown again\n");
  EXPECT_EQ(sunk.size(), 4u);
  EXPECT_EQ(sunk.front(), "[game] load next scene crash");
}

}  // namespace
}  // namespace gd
