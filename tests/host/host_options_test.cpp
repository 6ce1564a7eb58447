/*
 * Checks how the host's command line becomes a HostOptions value or a refusal with a reason; no
 * host is run. The tests hand their arguments to a small wrapper around the parser, which returns
 * the optional result and, on request, the error text. They cover the defaults, accepted values,
 * bad values and bad combinations. The help text is checked in both directions: known options are
 * looked up in it, and its own option lines are fed back to the parser.
 */
#include "host/host_options.h"

#include <gtest/gtest.h>

namespace gd::host {
namespace {

// An empty result means the arguments were refused. The error text is copied out only for callers
// that pass errorOut, so tests of accepted input can leave it off.
std::optional<HostOptions> parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
  std::string error;
  auto o = HostOptionsParser::parse(args, error);
  if (errorOut) *errorOut = error;
  return o;
}

TEST(HostOptionsTest, DefaultsAreAWindowOf960x640WithTheSimulatedJavaPart) {
  auto o = parse({});
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->headless);
  EXPECT_EQ(o->frameWidth, 960);
  EXPECT_EQ(o->frameHeight, 640);
  EXPECT_EQ(o->java.mode, JavaMode::Sim);
  EXPECT_EQ(o->java.bannerHeight, 100);
  EXPECT_EQ(o->promoHost, "");
  // Below zero stands for no time limit. It cannot clash with a user's value, since the parser
  // refuses a negative --until.
  EXPECT_LT(o->until, 0);
  EXPECT_FALSE(o->seed);
  EXPECT_FALSE(o->openUrls);
  EXPECT_EQ(o->draw, DrawMode::All);
}

TEST(HostOptionsTest, ReadsEveryOption) {
  // Some of these options depend on others in the list: --draw shots is accepted because
  // --headless is there, and --shot-every because --shots is.
  auto o = parse({"--headless",
                  "--frame",
                  "1280x720",
                  "--java",
                  "silent",
                  "--promo-host",
                  "http://example.org/",
                  "--writable",
                  "/tmp/w",
                  "--seed",
                  "42",
                  "--script",
                  "s.txt",
                  "--trace",
                  "t.jsonl",
                  "--shots",
                  "shots",
                  "--shot-every",
                  "2.5",
                  "--draw",
                  "shots",
                  "--until",
                  "30",
                  "--until-frames",
                  "1",
                  "--kill-at-frame",
                  "90",
                  "--open-urls",
                  "--quiet",
                  "--banner-height",
                  "150",
                  "--banner-delay",
                  "never",
                  "--interstitial-load",
                  "0.25",
                  "--interstitial-show",
                  "never",
                  "--video-show",
                  "1",
                  "--gallery",
                  "/tmp/g",
                  "--net-wait",
                  "50",
                  "--assets",
                  "/a"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frameWidth, 1280);
  EXPECT_EQ(o->frameHeight, 720);
  EXPECT_EQ(o->java.mode, JavaMode::Silent);
  // The slash at the end of the given address is dropped.
  EXPECT_EQ(o->promoHost, "http://example.org");
  EXPECT_EQ(o->writableDir, "/tmp/w");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->scriptPath, "s.txt");
  EXPECT_EQ(o->tracePath, "t.jsonl");
  EXPECT_EQ(o->shotsDir, "shots");
  EXPECT_DOUBLE_EQ(o->shotEvery, 2.5);
  EXPECT_EQ(o->draw, DrawMode::Shots);
  EXPECT_DOUBLE_EQ(o->until, 30);
  EXPECT_EQ(o->untilFrames, 1);
  // Zero is free to mean no limit because --until-frames 0 is refused; --kill-at-frame works the
  // same way.
  EXPECT_EQ(parse({})->untilFrames, 0) << "no frame limit unless asked";
  EXPECT_EQ(o->killAtFrame, 90);
  EXPECT_EQ(parse({})->killAtFrame, 0) << "no kill unless asked";
  EXPECT_TRUE(o->openUrls);
  EXPECT_TRUE(o->quiet);
  EXPECT_EQ(o->java.bannerHeight, 150);
  // The word never is stored as a negative delay. A negative number typed by the user is refused,
  // so the word is the way to ask for it.
  EXPECT_LT(o->java.bannerDelay, 0);
  EXPECT_DOUBLE_EQ(o->java.interstitialLoad, 0.25);
  EXPECT_LT(o->java.interstitialShow, 0);
  EXPECT_DOUBLE_EQ(o->java.videoShow, 1);
  EXPECT_EQ(o->java.galleryDir, "/tmp/g");
  EXPECT_EQ(o->netWaitMs, 50);
  EXPECT_EQ(o->assetDir, "/a");
  EXPECT_EQ(parse({"--promo-host", "none"})->promoHost, "none");
  EXPECT_EQ(parse({"--draw", "all"})->draw, DrawMode::All);
  EXPECT_EQ(parse({"--headless", "--draw", "none"})->draw, DrawMode::None);
  // The monkey runs headless, with --draw shots allowed.
  auto m = parse({"--monkey", "42", "--record", "r.script", "--draw", "shots"});
  ASSERT_TRUE(m);
  EXPECT_EQ(m->monkey, 42u);
  EXPECT_EQ(m->recordPath, "r.script");
  // --monkey turns headless on by itself, which is also why --draw shots passes here without
  // --headless. Its number is kept apart from the seed, which stays unset.
  EXPECT_TRUE(m->headless);
  EXPECT_FALSE(m->seed);
  // It checks the game's promises and is half guided unless told; scripts check on request.
  EXPECT_TRUE(m->invariants);
  EXPECT_DOUBLE_EQ(m->guide, 0.5);
  // An explicit 0 must be kept and not be taken for a missing value, which would give the default
  // of 0.5.
  EXPECT_DOUBLE_EQ(parse({"--monkey", "1", "--guide", "0"})->guide, 0.0);
  EXPECT_FALSE(parse({"--headless"})->invariants);
  EXPECT_TRUE(parse({"--headless", "--invariants"})->invariants);
}

TEST(HostOptionsTest, RefusesBadOptionsWithAReason) {
  // Each case pairs arguments with a fragment of the expected reason. Where a case tests a
  // combination, the other arguments satisfy the remaining rules: --draw none with --shot-every
  // also brings --headless and --shots, so that only the clash between the two can refuse it.
  // Every case needs at least one argument, because the failure messages print args[0].
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"--frame"}, "needs a value"},
      {{"--frame", "960"}, "WxH"},
      {{"--frame", "0x640"}, "WxH"},
      {{"--frame", "960x640x2"}, "WxH"},
      {{"--java", "loud"}, "sim or silent"},
      {{"--promo-host", "ftp://x"}, "http:// or https://"},
      {{"--seed", "-1"}, "whole number"},
      {{"--seed", "1.5"}, "whole number"},
      {{"--until", "-3"}, "seconds"},
      {{"--until", "soon"}, "seconds"},
      {{"--until-frames", "0"}, "frames >= 1"},
      {{"--until-frames", "1.5"}, "frames >= 1"},
      {{"--kill-at-frame", "0"}, "frames >= 1"},
      {{"--banner-delay", "-1"}, "or never"},
      {{"--video-show", "never"}, "seconds"},
      {{"--banner-height", "-5"}, "pixels"},
      {{"--net-wait", "x"}, "milliseconds"},
      {{"--trace", ""}, "expected a path"},
      {{"--shot-every", "1"}, "needs --shots"},
      {{"--draw", "some", "--headless"}, "all, shots or none"},
      {{"--draw", "shots"}, "needs --headless"},
      {{"--draw", "none"}, "needs --headless"},
      {{"--draw", "none", "--headless", "--shots", "d", "--shot-every", "1"},
       "cannot be used with --draw none"},
      {{"--monkey", "x"}, "whole number"},
      {{"--guide", "1.5"}, "a share from 0 to 1"},
      {{"--guide", "half"}, "a share from 0 to 1"},
      {{"--monkey", "1", "--script", "a.txt"}, "exclude each other"},
      {{"--headless", "--record", "a.txt"}, "needs --monkey"},
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(parse(args, &error)) << args[0];
    EXPECT_NE(error.find(message), std::string::npos) << args[0] << ": " << error;
  }
}

TEST(HostOptionsTest, HelpListsEveryOption) {
  const std::string help = HostOptionsParser::helpText();
  // This list is kept by hand, so a new option has to be added here to be looked for. The next
  // test goes the other way, from the lines of the help to the parser.
  for (const char* o : {"--headless",
                        "--frame",
                        "--java",
                        "--promo-host",
                        "--writable",
                        "--seed",
                        "--script",
                        "--trace",
                        "--shots",
                        "--shot-every",
                        "--draw",
                        "--until",
                        "--until-frames",
                        "--kill-at-frame",
                        "--open-urls",
                        "--quiet",
                        "--banner-height",
                        "--banner-delay",
                        "--interstitial-load",
                        "--interstitial-show",
                        "--video-show",
                        "--gallery",
                        "--net-wait",
                        "--assets",
                        "--monkey",
                        "--record",
                        "--guide",
                        "--invariants",
                        "--help"}) {
    EXPECT_NE(help.find(o), std::string::npos) << o;
  }
  // Asking for help is a successful parse with a flag set, not a refusal.
  EXPECT_TRUE(parse({"--help"})->help);
  EXPECT_TRUE(parse({"-h"})->help);
}

// Every option line of --help names an option the parser takes (a switch alone, or one that
// asks for its value), and its description starts in the description column, as do the lines
// that carry it on.
TEST(HostOptionsTest, HelpOptionLinesMatchTheParserAndLineUp) {
  const std::string help = HostOptionsParser::helpText();
  const size_t column = help.find("no window:");
  // Finds the start of the --headless line from the newline before its description, then requires
  // the description to begin 26 characters in. The checks below use the same 26.
  ASSERT_EQ(help.rfind('\n', column) + 1 + 26, column) << "--headless's description column";
  size_t options = 0;
  size_t pos = 0;
  // Stops at the heading that begins with "Script "; pos is at the start of a line each time, so
  // the word inside a line does not end the loop. Each line before that heading must end in a
  // newline: without one, end + 1 would wrap round to 0 and the walk would start again.
  while (pos < help.size() && help.compare(pos, 7, "Script ") != 0) {
    const size_t end = help.find('\n', pos);
    const std::string line = help.substr(pos, end - pos);
    pos = end + 1;
    if (line.rfind("  --", 0) == 0) {
      ++options;
      // Cuts the bare name out of the label: a line starting "  --frame WxH" gives "--frame".
      const std::string name = line.substr(2, line.find(' ', 2) - 2);
      std::string error;
      // The name is parsed alone, without a value. A switch succeeds, an option with a value must
      // fail with exactly that complaint, and a name the parser does not know fails the check with
      // its own error.
      const bool ok = parse({name}, &error).has_value();
      EXPECT_TRUE(ok || error == name + " needs a value") << name << ": " << error;
      // The label's words are one space apart; two or more end it.
      const size_t gap = line.find("  ", 2);
      const size_t text = line.find_first_not_of(' ', gap);
      // gap is where the label ends. The label --headless ends at 12, so its text is padded out to
      // 26. A label too long for the column pushes its text right, and then exactly three spaces
      // must part them: one ending at 26 has its text at 29.
      EXPECT_TRUE(text == 26 || (text > 26 && text - gap == 3)) << line;
    } else if (line.rfind("   ", 0) == 0) {
      // Lines indented by three or more spaces carry a description on. Headings and blank lines
      // match neither branch and are passed over.
      EXPECT_EQ(line.find_first_not_of(' '), 26u) << line;
    }
  }
  // Without this the test would pass with nothing checked if the indentation of the option lines
  // changed.
  EXPECT_GT(options, 0u);
}

}  // namespace
}  // namespace gd::host
