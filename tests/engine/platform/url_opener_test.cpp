/*
 * Feeds addresses to the shared UrlOpener and checks which of them reach the launcher, and with
 * what arguments. The fixture puts in a recording launcher before a test and takes it out
 * afterwards, while log and trace captures watch the same calls. Launching has to be enabled by
 * the test itself, as SetUp does not do it.
 */
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

#include "tests/support/common.h"

namespace gd {
namespace {

using test::field;
using test::LogCapture;
using test::TraceCapture;

// Never starts a program: the launcher only records what it was asked to start.
class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    opener.setLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    // The opener is shared and outlives the fixture, and its launcher holds this; both settings
    // are undone here so that nothing calls into a destroyed test.
    opener.setLaunchEnabled(false);
    opener.setLauncher({});
  }

  UrlOpener& opener = UrlOpener::shared();
  std::vector<std::vector<std::string>> launched;
  LogCapture logs;
  TraceCapture traced;
};

TEST_F(UrlOpenerTest, OnlyHttpLinksAreOpenedAndOnlyWhenEnabled) {
  // The scheme matches in capitals too, but has to be at the very start with something after it; a
  // space or a line break refuses the address.
  struct Case {
    std::string url;
    bool enabled;
    bool opens;
  } cases[] = {
      {"https://example.org/app?id=net.qubo.Glowday", true, true},
      {"http://example.org/", true, true},
      {"HTTPS://EXAMPLE.ORG/", true, true},
      {"https://example.org/app", false, false},
      {"market://details?id=net.qubo.Glowday", true, false},
      {"file:///etc/passwd", true, false},
      {"javascript:alert(1)", true, false},
      {"-https://example.org", true, false},
      {"https://example.org/a b", true, false},
      {"https://example.org/\n--option", true, false},
      {"https://", true, false},
      {"", true, false},
  };
  for (const Case& c : cases) {
    launched.clear();
    opener.setLaunchEnabled(c.enabled);
    EXPECT_EQ(opener.openURL(c.url), c.opens) << c.url;
    if (c.opens) {
      ASSERT_EQ(launched.size(), 1u) << c.url;
      // The address is one argument of its own, passed on unchanged, capitals included.
      EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(launched.empty()) << c.url;
    }
  }
  // Every request is recorded, opened or not.
  auto urls = traced.events("url");
  ASSERT_EQ(urls.size(), std::size(cases));
  for (size_t i = 0; i < urls.size(); ++i) EXPECT_EQ(field(urls[i], "url"), trace::Value(cases[i].url));
  EXPECT_EQ(logs.count({"[url]", "market://details?id=net.qubo.Glowday"}), 1u);
}

TEST_F(UrlOpenerTest, AFailedLaunchIsReportedAsNotOpened) {
  // Replaces the recording launcher of SetUp, so launched stays empty here.
  opener.setLauncher([](const std::vector<std::string>&) { return false; });
  opener.setLaunchEnabled(true);
  EXPECT_FALSE(opener.openURL("https://example.org/"));
  EXPECT_EQ(traced.events("url").size(), 1u);
}

}  // namespace
}  // namespace gd
