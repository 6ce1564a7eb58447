// End-to-end runs of the host with the demo application, headless and in-process: a script
// drives the scene, the trace is read back.
#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "host/demo_scene.h"
#include "host/host.h"
#include "tests/support/common.h"
#include "tests/support/small_disk.h"
#include "tests/support/trace_file.h"

namespace gd::host {
namespace {

namespace fs = std::filesystem;

using Event = test::TraceLine;

class HostRunTest : public ::testing::Test {
 protected:
  // Runs the host with `script` and `extra` options (which may override the defaults: the
  // frames drawn are only the shots); reads the trace into `events`.
  int run(const std::string& script, std::vector<std::string> extra = {}) {
    std::ofstream(dir / "script.txt") << script;
    std::vector<std::string> args = {"--headless", "--quiet",
                                     "--writable", (dir / "w").string(),
                                     "--script",   (dir / "script.txt").string(),
                                     "--trace",    (dir / "trace.jsonl").string(),
                                     "--seed",     "7",
                                     "--shots",    (dir / "shots").string(),
                                     "--draw",     "shots"};
    // The extra words go last, so a repeated option such as --draw takes its value from the test.
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    auto options = HostOptionsParser::parse(args, error);
    EXPECT_TRUE(options) << error;
    // EXPECT does not leave the function, so this return keeps an empty optional from being
    // dereferenced below.
    if (!options) return -1;
    // Log lines are kept off standard error during the run, and the tests look for them in the
    // trace instead, through logged. The setting is switched back on afterwards because it
    // outlives this run in the same process.
    setLogToStderr(false);
    testing::internal::CaptureStderr();
    int code = Host(*options).run([] { return std::make_unique<DemoApp>(); });
    stderrText = testing::internal::GetCapturedStderr();
    setLogToStderr(true);
    // The trace is read whatever the exit code, so a test can also examine a run that failed.
    readTrace();
    return code;
  }

  void readTrace() {
    std::vector<std::string> notJson;
    events = test::readTraceFile(dir / "trace.jsonl", &notJson);
    for (const std::string& line : notJson) ADD_FAILURE() << "not JSON: " << line;
  }

  std::vector<const Event*> find(const std::string& ev,
                                 const std::function<bool(const Event&)>& pred = nullptr) {
    std::vector<const Event*> out;
    for (auto& e : events) {
      if (e.ev() == ev && (!pred || pred(e))) out.push_back(&e);
    }
    return out;
  }
  bool logged(const std::string& text) {
    return !find("log", [&](const Event& e) { return e.str("msg").find(text) != std::string::npos; }).empty();
  }

  test::ScratchDir scratch_;
  fs::path dir{scratch_.path()};
  std::vector<Event> events;
  std::string stderrText;
};

TEST_F(HostRunTest, AScriptDrivesTheDemoAndTheTraceTellsWhatHappened) {
  // A frame of half the design size in each axis: every touch goes through the view.
  int code = run(R"(# the demo, end to end
wait 0.5
probe @star
drag @star 600 400 0.5
probe @star
tap @home
wait 1
shot banner.png
key back
probe @black
java {"calling_method_name":"nobodyListens"}
set level int 3
quit
)",
                 {"--frame", "480x320", "--promo-host", "none"});
  ASSERT_EQ(code, 0) << stderrText;

  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().ev(), "log");
  auto scenes = find("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]->str("name"), "DemoLayer");
  EXPECT_EQ(scenes[0]->t(), 0.0);
  EXPECT_EQ(events.back().ev(), "end");
  for (size_t i = 1; i < events.size(); ++i) EXPECT_GE(events[i].t(), events[i - 1].t()) << i;

  auto probes = find("probe");
  ASSERT_EQ(probes.size(), 3u);
  EXPECT_EQ(probes[0]->str("name"), "star");
  EXPECT_DOUBLE_EQ(probes[0]->t(), 0.5);
  EXPECT_EQ(probes[0]->num("x"), 300);
  EXPECT_EQ(probes[0]->str("picture"), "sample/star.png");
  json_t* box = json_object_get(probes[0]->json, "box");
  ASSERT_EQ(json_array_size(box), 4u);
  EXPECT_EQ(json_number_value(json_array_get(box, 2)), 40);
  // The drag carried the star to its end point, through view pixels and back.
  EXPECT_NEAR(probes[1]->num("x"), 600, 0.01);
  EXPECT_NEAR(probes[1]->num("y"), 400, 0.01);
  // Down at 0.5, 15 moves, up: the drop is logged 17 frames later.
  EXPECT_TRUE(logged("[demo] star dropped at 600, 400"));
  EXPECT_EQ(probes[2]->str("name"), "black");
  EXPECT_TRUE(json_is_true(json_object_get(probes[2]->json, "visible")));

  // The banner exchange with the Java stand-in.
  auto banner = find("send", [](const Event& e) { return e.str("name") == "loadAdMobBanner"; });
  ASSERT_EQ(banner.size(), 1u);
  auto reply = find(
      "recv", [](const Event& e) { return e.str("json").find("returnFromBanner") != std::string::npos; });
  ASSERT_EQ(reply.size(), 1u);
  EXPECT_NEAR(reply[0]->t() - banner[0]->t(), 0.5, 0.001);
  EXPECT_NE(reply[0]->str("json").find(R"("bundleid":"100")"), std::string::npos);
  EXPECT_EQ(find("send", [](const Event& e) { return e.str("name") == "showAd"; }).size(), 1u);
  EXPECT_EQ(
      find("recv", [](const Event& e) { return e.str("json").find("nobodyListens") != std::string::npos; })
          .size(),
      1u);
  auto set = find("set", [](const Event& e) { return e.str("key") == "level"; });
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0]->str("type"), "int");
  EXPECT_EQ(set[0]->num("value"), 3);
  EXPECT_EQ(find("set", [](const Event& e) { return e.str("key") == "promoHost"; }).front()->str("value"),
            "");
  EXPECT_FALSE(find("music").empty());
  EXPECT_EQ(find("effect").size(), 2u);  // the drop and the home button

  // The shot shows the banner band over the top of the game view.
  auto shot = Image::loadPng((dir / "shots" / "banner.png").string());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 480);
  EXPECT_EQ(shot->height(), 320);
  const uint8_t* top = shot->data() + (5 * shot->width() + 5) * 4;  // inside the band
  EXPECT_NEAR(top[0], 0.15 * 255, 2);
  EXPECT_NEAR(top[2], 0.18 * 255, 2);
  const uint8_t* below = shot->data() + (200 * shot->width() + 5) * 4;  // the game
  EXPECT_GT(below[0] + below[1] + below[2], 100);
}

TEST_F(HostRunTest, TheInterstitialIsABluePanelMarkedAsTheStandInForThePhonesAd) {
  // The demo's next button asks for an interstitial: ready after 1.0 s, then shown for 3.0 s.
  ASSERT_EQ(run("wait 0.2\ntap 810 80\nwait 1.5\nshot ad.png\nwait 3.5\nshot after.png\n",
                {"--promo-host", "none"}),
            0)
      << stderrText;
  auto ad = Image::loadPng((dir / "shots" / "ad.png").string());
  auto after = Image::loadPng((dir / "shots" / "after.png").string());
  ASSERT_TRUE(ad && after);
  // In the panel (the middle three fifths of the frame): its blue, and white lettering on
  // the middle band of it, where the game's own picture has none of either.
  auto count = [](const Image& img, int y0, int y1, bool (*pred)(Color4B)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = img.width() / 5 + 4; x < img.width() * 4 / 5 - 4; ++x) n += pred(img.pixel(x, y));
    return n;
  };
  auto blue = [](Color4B c) {
    return std::abs(c.r - 51) < 4 && std::abs(c.g - 140) < 4 && std::abs(c.b - 230) < 4;
  };
  auto white = [](Color4B c) { return c.r == 255 && c.g == 255 && c.b == 255; };
  const int h = ad->height();
  EXPECT_GT(count(*ad, h / 5 + 4, h * 4 / 5 - 4, blue), ad->width() * h / 5);
  EXPECT_GT(count(*ad, h * 2 / 5, h * 3 / 5, white), 1000);
  EXPECT_EQ(count(*after, h / 5 + 4, h * 4 / 5 - 4, blue), 0);
}

TEST_F(HostRunTest, TheBuiltProgramGivesTheSameTraceForTheSameSeed) {
  // Two separate runs of the glowday executable, which runs the game, each from a fresh
  // writable directory (the game keeps its settings there; ids and counters start afresh).
  std::ofstream(dir / "script.txt")
      << "wait 8\ntap 480 320\ndrag 100 100 300 300 0.3\nwait 2\nkey back\nwait 1\n";
  // Each run gets a writable folder named after its trace, so the second cannot pick up settings
  // saved by the first.
  auto runProgram = [&](const std::string& trace) {
    std::string cmd = std::string(GLOWDAY_BINARY_DIR) +
                      "/host/glowday --headless --quiet --seed 11 --promo-host none --draw shots" +
                      " --writable " + (dir / ("w-" + trace)).string() + " --script " +
                      (dir / "script.txt").string() + " --trace " + (dir / trace).string() + " 2>/dev/null";
    return std::system(cmd.c_str());
  };
  ASSERT_EQ(runProgram("a.jsonl"), 0);
  ASSERT_EQ(runProgram("b.jsonl"), 0);
  std::ifstream a(dir / "a.jsonl"), b(dir / "b.jsonl");
  std::string first((std::istreambuf_iterator<char>(a)), {}), second((std::istreambuf_iterator<char>(b)), {});
  // Two empty or missing traces would also be equal, so the size is checked first.
  EXPECT_GT(first.size(), 500u);
  // The comparison is byte for byte. The writable folders have different names, so this also
  // requires that no such path gets into the trace with this script.
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("\"ev\":\"scene\""), std::string::npos);
}

TEST_F(HostRunTest, ARelativeWritableDirectoryStillShowsTheDownloadedPromotionPictures) {
  // The game saves its promotion pictures in the writable directory and loads them again
  // through the file lookup; a relative --writable is taken from the current directory.
  std::string cmd = "cd " + dir.string() + " && " + GLOWDAY_BINARY_DIR +
                    "/host/glowday --headless --quiet --seed 3 --draw shots --writable w --until 8" +
                    " --trace trace.jsonl 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  readTrace();
  // The setting is also written as "NULL" before there is a picture, so those events are skipped.
  auto path =
      find("set", [](const Event& e) { return e.str("key") == "adImagePath" && e.str("value") != "NULL"; });
  ASSERT_FALSE(path.empty());
  // The temporary folder may be reached through a symbolic link, while the program builds its path
  // from the resolved current directory; resolving dir here makes the two comparable.
  EXPECT_EQ(path.back()->str("value"), (fs::weakly_canonical(dir) / "w" / "adImage.png").string());
  EXPECT_TRUE(fs::exists(dir / "w" / "adImage.png"));
  EXPECT_TRUE(logged("[promo] downloaded"));
  EXPECT_FALSE(logged("file not found"));
  EXPECT_FALSE(logged("does not load"));
}

TEST_F(HostRunTest, DrawingOnlyTheShotsChangesNoResultAndTheGamesOwnCapturesAreStillDrawn) {
  // The demo's camera captures the screen; the second capture is made to fail.
  const std::string script =
      "wait 0.5\ndrag @star 600 400 0.3\ntap @capture\nwait 0.2\nfail capture\ntap @capture\nwait 0.5\n"
      "shot end.png\nwait 0.2\n";
  struct Run {
    std::string trace;
    std::optional<Image> capture, shot;
  };
  auto play = [&](const std::string& draw) {
    Run r;
    std::vector<std::string> extra = {"--promo-host", "none", "--draw", draw};
    if (draw != "none") extra.insert(extra.end(), {"--shot-every", "0.4"});
    EXPECT_EQ(run(script, extra), 0) << stderrText;
    std::ifstream in(dir / "trace.jsonl");
    r.trace.assign(std::istreambuf_iterator<char>(in), {});
    // Effect ids count on through the runs of one process: number them from this run's first.
    const std::regex id(R"("id":(\d+))");
    long first = -1;
    std::string renumbered;
    auto at = r.trace.cbegin();
    for (std::sregex_iterator m(r.trace.begin(), r.trace.end(), id), end; m != end; ++m) {
      long n = std::stol((*m)[1]);
      if (first < 0) first = n;
      renumbered.append(at, (*m)[0].first).append("\"id\":" + std::to_string(n - first));
      at = (*m)[0].second;
    }
    r.trace = renumbered.append(at, r.trace.cend());
    r.capture = Image::loadPng((dir / "w" / "demoCapture.png").string());
    r.shot = Image::loadPng((dir / "shots" / "end.png").string());
    EXPECT_EQ(fs::exists(dir / "shots" / "shot-0000400.png"), draw != "none");
    fs::remove_all(dir / "w");
    fs::remove_all(dir / "shots");
    return r;
  };
  const Run all = play("all");
  auto captures = find("capture");
  ASSERT_EQ(captures.size(), 2u);
  EXPECT_TRUE(json_is_true(json_object_get(captures[0]->json, "ok")));
  EXPECT_TRUE(json_is_false(json_object_get(captures[1]->json, "ok")));
  EXPECT_EQ(captures[1]->str("file"), (dir / "w" / "demoCapture.png").string());
  EXPECT_TRUE(logged("[demo] picture taken: "));
  EXPECT_TRUE(logged("[demo] the picture could not be taken"));

  const Run shots = play("shots");
  EXPECT_EQ(shots.trace, all.trace);
  // The game's capture and the shots show the same frames as when every frame is drawn.
  ASSERT_TRUE(all.capture && shots.capture && all.shot && shots.shot);
  EXPECT_EQ(std::vector<uint8_t>(shots.capture->data(), shots.capture->data() + shots.capture->byteSize()),
            std::vector<uint8_t>(all.capture->data(), all.capture->data() + all.capture->byteSize()));
  EXPECT_EQ(std::vector<uint8_t>(shots.shot->data(), shots.shot->data() + shots.shot->byteSize()),
            std::vector<uint8_t>(all.shot->data(), all.shot->data() + all.shot->byteSize()));
  // Not a blank frame: the star was carried to (600, 400) of the 960 x 640 design space.
  const Color4B bg = shots.capture->pixel(50, 50), star = shots.capture->pixel(600, 240);
  EXPECT_NE(std::tie(bg.r, bg.g, bg.b), std::tie(star.r, star.g, star.b));

  // Drawing none: the game's captures are the same frames; the shots are left out, with one
  // line saying so, and the trace is otherwise the same.
  const Run none = play("none");
  ASSERT_TRUE(none.capture);
  EXPECT_FALSE(none.shot);
  EXPECT_EQ(std::vector<uint8_t>(none.capture->data(), none.capture->data() + none.capture->byteSize()),
            std::vector<uint8_t>(all.capture->data(), all.capture->data() + all.capture->byteSize()));
  auto withoutShots = [](const std::string& trace) {
    std::istringstream in(trace);
    std::string out;
    for (std::string line; std::getline(in, line);) {
      if (line.find("[host] shot") == std::string::npos &&
          line.find("shots are skipped") == std::string::npos)
        out += line + "\n";
    }
    return out;
  };
  EXPECT_NE(none.trace.find("shots are skipped: --draw none"), std::string::npos);
  EXPECT_EQ(withoutShots(none.trace), withoutShots(all.trace));
}

TEST_F(HostRunTest, AShotThatCannotBeWrittenStopsTheScriptAtItsLine) {
  fs::create_directories(dir / "shots");
  std::ofstream(dir / "shots" / "sub") << "x";  // the shot's folder is a file
  for (const char* last : {"", "wait 1\n"}) {  // the shot in the run's last frame, and not
    SCOPED_TRACE(std::string("after the shot: ") + (*last ? last : "nothing"));
    const int code = run(std::string("wait 0.2\nshot sub/a.png\n") + last, {"--promo-host", "none"});
    EXPECT_EQ(code, Host::kExitFailed);
    EXPECT_NE(stderrText.find("script.txt:2: cannot write the shot"), std::string::npos) << stderrText;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().ev(), "end");
    EXPECT_LT(events.back().t(), 0.5) << "the run stops at the shot";
    EXPECT_TRUE(logged("script stopped"));
  }
}

TEST_F(HostRunTest, UntilStopsAtThatGameTimeAndTheEmbeddedServerAnswersTheGame) {
  ASSERT_EQ(run("", {"--until", "2"}), 0) << stderrText;
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().ev(), "end");
  EXPECT_DOUBLE_EQ(events.back().t(), 2.0);
  auto host = find("set", [](const Event& e) { return e.str("key") == "promoHost"; });
  ASSERT_EQ(host.size(), 1u);
  EXPECT_EQ(host[0]->str("value").rfind("http://127.0.0.1:", 0), 0u);
  // The demo fetched the start configuration and the picture in the first frame.
  auto http = find("http");
  ASSERT_EQ(http.size(), 1u);
  EXPECT_EQ(http[0]->num("status"), 200);
  EXPECT_LT(http[0]->t(), 0.1);
  auto download = find("download");
  ASSERT_EQ(download.size(), 1u);
  EXPECT_TRUE(json_is_true(json_object_get(download[0]->json, "ok")));
  EXPECT_TRUE(fs::exists(dir / "w" / "demoPromotion.png"));
}

TEST_F(HostRunTest, ACommandThatCannotBeCarriedOutStopsTheRunNamingItsLine) {
  struct Case {
    const char* script;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {"wait 0.1\ntap @nothing\nquit\n", 1, "script.txt:2: no node '@nothing' in the running scene"},
      {"wait 0.1\n\nprobe @star/none\n", 1, "script.txt:3: no node '@star/none'"},
      {"java-file missing.json\n", 1, "script.txt:1: cannot read"},
      {"wait 1\nfly 2\n", 2, "script.txt:2: unknown command 'fly'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.script, {"--promo-host", "none"}), c.code) << c.script;
    EXPECT_NE(stderrText.find(c.message), std::string::npos) << stderrText;
    if (c.code == 1) {
      EXPECT_TRUE(logged(c.message)) << c.script;
      EXPECT_EQ(events.back().ev(), "end");
    }
  }
}

// A path the run cannot use, or a time the frame counter cannot hold, is a one-line error on
// standard error and a non-zero exit status; nothing of the game runs for the start-up ones.
TEST_F(HostRunTest, AnUnusableFolderFileOrTimeIsAClearErrorAndANonZeroExit) {
  std::ofstream(dir / "blocker") << "a file where a folder should be";
  fs::create_directories(dir / "folder.json");
  test::SmallDisk readOnly((dir / "ro").string(), 1 << 16);
  if (readOnly.mounted()) {
    ASSERT_TRUE(readOnly.makeReadOnly());
  } else {
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  }
  const bool readOnlyWorks = readOnly.mounted() || geteuid() != 0;  // root ignores permissions
  const std::string blocked = (dir / "blocker/sub").string();
  struct Case {
    const char* name;
    std::vector<std::string> options;
    const char* script;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"writable under a file",
       {"--writable", blocked},
       "quit\n",
       1,
       "--writable: cannot write into the folder"},
      {"read-only writable", {"--writable", (dir / "ro").string()}, "quit\n", 1, "--writable: cannot write"},
      {"shots under a file", {"--shots", blocked}, "quit\n", 1, "--shots: cannot write into the folder"},
      {"frame stats under a file",
       {"--frame-stats", blocked + "/f.txt"},
       "quit\n",
       1,
       "--frame-stats: cannot write"},
      {"frame stats a folder", {"--frame-stats", dir.string()}, "quit\n", 1, "a folder, not a file"},
      {"missing assets", {"--assets", (dir / "none").string()}, "quit\n", 2, "no such folder"},
      {"script a folder", {"--script", (dir / "folder.json").string()}, "", 2, "it is a folder"},
      {"java-file a folder", {}, "java-file folder.json\n", 1, "script.txt:1: cannot read"},
      {"wait past the counter",
       {},
       "wait 1e9\n",
       2,
       "script.txt:1: wait: expected seconds (0 to 86400), got '1e9'"},
      {"drag past the counter", {}, "drag 1 2 3 4 71582789\n", 2, "expected seconds (0 to 86400)"},
  };
  for (const Case& c : cases) {
    if (std::string(c.name) == "read-only writable" && !readOnlyWorks) continue;
    EXPECT_EQ(run(c.script, c.options), c.code) << c.name << "\n" << stderrText;
    EXPECT_NE(stderrText.find(c.message), std::string::npos) << c.name << "\n" << stderrText;
    if (std::string(c.name) == "java-file a folder") {
      EXPECT_TRUE(logged("it is a folder"));  // a command that fails in the run is in the trace too
    }
  }
  if (!readOnly.mounted()) fs::permissions(dir / "ro", fs::perms::owner_all);
}

TEST_F(HostRunTest, AJavaReplyAndASettingThatAreNotUtf8AreTracedWithEveryField) {
  ASSERT_EQ(run("wait 0.1\njava {\"calling_method_name\":\"x\xff\"}\nset nick string caf\xc3\nwait 0.1\n",
                {"--promo-host", "none", "--java", "silent"}),
            0)
      << stderrText;
  auto recv = find("recv");
  ASSERT_EQ(recv.size(), 1u);
  EXPECT_EQ(recv[0]->str("json"), R"({"calling_method_name":"x\xFF"})");
  auto set = find("set", [](const Event& e) { return e.str("key") == "nick"; });
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0]->str("type"), "string");
  EXPECT_EQ(set[0]->str("value"), R"(caf\xC3)");
  for (const Event* e : {recv[0], set[0]}) {
    json_t* escaped = json_object_get(e->json, "escaped");
    ASSERT_EQ(json_array_size(escaped), 1u) << e->ev();
    EXPECT_STREQ(json_string_value(json_array_get(escaped, 0)), e == recv[0] ? "json" : "value");
  }
}

TEST_F(HostRunTest, SilentJavaAnswersNothingAndTheScriptPlaysItsPart) {
  // The two literals join into one JSON object. The file lies beside the script, and java-file
  // finds it there by its bare name.
  std::ofstream(dir / "banner.json") << R"({"calling_method_name":"returnFromBanner",)"
                                     << R"("calling_method_params":{"bundleid":"64"}})";
  // The wait of 2 s is longer than the 0.5 s the simulated Java part takes to answer, so a reply
  // would have shown up before the script sends its own.
  ASSERT_EQ(run("tap @home\nwait 2\njava-file banner.json\nwait 0.1\n",
                {"--java", "silent", "--promo-host", "none"}),
            0)
      << stderrText;
  auto recv = find("recv");
  ASSERT_EQ(recv.size(), 1u);  // only the script's text
  EXPECT_NE(recv[0]->str("json").find(R"("bundleid":"64")"), std::string::npos);
  // 64 differs from the default height of 100, so the value must have come from the script's
  // message.
  EXPECT_TRUE(logged("[demo] banner loaded, height 64"));
}

}  // namespace
}  // namespace gd::host
