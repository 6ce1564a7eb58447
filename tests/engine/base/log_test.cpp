// The log line: one call is exactly one line, whatever the text carries.

#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gd {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    // Keeps each call of the sink as one entry, so a line that was split would show in the count.
    setLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    setLogSink({});
    setLogToStderr(true);
  }
  std::vector<std::string> lines;
};

TEST_F(LogTest, ControlCharactersInTheTextAreWrittenEscaped) {
  struct Case {
    std::string module, message, line;
  };
  // Newline, return and tab get their short escapes, other control bytes and 7F become \x with two
  // digits, and UTF-8 bytes pass unchanged. The module name is escaped as well. The text with the
  // nul needs its length, 14, spelled out, or the string would end at the nul.
  const std::vector<Case> cases = {
      {"promo", "plain text, unchanged", "[promo] plain text, unchanged"},
      {"promo", "http://a/x.png\n[bridge] forged line", "[promo] http://a/x.png\\n[bridge] forged line"},
      {"net", "cr\r and tab\t", "[net] cr\\r and tab\\t"},
      {"net", std::string("nul\0bell\x07 del\x7f", 14), "[net] nul\\x00bell\\x07 del\\x7f"},
      {"mod\nule", "m", "[mod\\nule] m"},
      {"game", "UTF-8 stays: caf\xc3\xa9", "[game] UTF-8 stays: caf\xc3\xa9"},
  };
  for (const Case& c : cases) logWarn(c.module, c.message);
  // Must hold before the loop, which pairs lines and cases by index.
  ASSERT_EQ(lines.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(lines[i], cases[i].line);
    EXPECT_EQ(lines[i].find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace gd
