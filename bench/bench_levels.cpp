// Every built level played headless from its script: level N takes part when its class is
// plugged into the level table (scenes/levels/LevelTable.cpp) and scripts/play/levelN.script
// exists, so a level that lands with its script is measured without an edit here. Each play
// goes through the game's own application object, the host's script runner and its stand-in
// for the Java part, in fixed frames of 1/30 s, each drawn frame shown (swapped) as
// `glowday --headless` does.
//
//   BM_LevelOnly/level:N:   level N as the first scene, set up after the launch with what the
//                           main menu leaves ("isOnMain", "bannerAllowed"), then its script
//                           from the tap on the map's "btn_N" on, until the level hands over to
//                           another scene (home, next, the popup's buttons) or the script ends.
//   BM_LevelScript/level:N: the whole script from the launch (policy, splash, main menu, map,
//                           the level and whatever the script plays after it).
//   draw:1 draws every frame on the headless GL context (llvmpipe); draw:0 visits every
//   frame without drawing it, as `glowday --draw shots` does between shots (logic, actions,
//   timelines, particles, touches, and the screen captures the game takes, which are still
//   drawn). Script shots are not saved.
//
// Counters:
//   game_s_per_wall_s   game seconds per wall second (targets: >= 100 drawn, >= 3000 not)
//   longest_frame_ms    the slowest frame; in BM_LevelOnly the level's set-up counts as a
//                       frame and the frame that leaves the level does not (it mostly sets up
//                       the next scene, measured with that level)
//   level_setup_ms      BM_LevelOnly: the level's createScene (scene files, timelines, pictures)
//   first_frame_ms      BM_LevelOnly: the level put on stage (its entry) and its first frame
//   peak_rss_MB         the process's peak resident size during the play (reset before each
//                       play, so it is this play's own); target <= 150 MB
//   rss_growth_MB       BM_LevelOnly: that peak less the resident size just before the set-up
//   banner_px           the banner height reported to the game: the host's 100 px, or 0 for a
//                       script that goes astray on a level squashed below the banner (its
//                       fixed points are written for the full height)
// Times are the worst of the iterations; run one level with --benchmark_filter=level:N/.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/common/SettingsKeys.h"
#include "bench/bench_play.h"
#include "bridge/native_bridge.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/events/event_dispatcher.h"
#include "engine/net/http_client.h"
#include "engine/platform/director.h"
#include "engine/system/file_utils.h"
#include "engine/platform/scheduler.h"
#include "engine/platform/settings_store.h"
#include "engine/render/headless_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "host/host_config.h"
#include "host/host_options.h"
#include "host/java_stand_in.h"
#include "host/script.h"
#include "host/script_runner.h"
#include "promo/Promotion.h"
#include "scenes/base/PixelCollision.h"
#include "scenes/front/LevelTable.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using gd::host::ScriptCommand;

// The level scripts, found from this file's place in the source tree.
const fs::path kScriptDir = fs::path(__FILE__).parent_path().parent_path() / "scripts" / "play";

// The banner height the Java stand-in reports, device pixels: the host's default, so the
// levels are fitted below the banner as in `glowday --headless`.
constexpr int kBannerPx = gd::host::config::kBannerHeight;

fs::path scriptOf(int level) { return kScriptDir / ("level" + std::to_string(level) + ".script"); }

// The levels that can be played: plugged in and scripted.
std::vector<int> builtLevels() {
  std::vector<int> out;
  for (int n = LevelTable::kFirstLevel; n <= LevelTable::kLastLevel; ++n) {
    const LevelTable::Level* row = LevelTable::level(n);
    std::error_code ec;
    if (row && row->create && fs::is_regular_file(scriptOf(n), ec)) out.push_back(n);
  }
  return out;
}

// A field of /proc/self/status ("VmHWM", "VmRSS") in MB; 0 when it cannot be read.
double statusMB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;  // kB
  }
  return 0;
}

// Starts a new peak of the resident size (Linux 4.0 on); false when the kernel refuses.
bool resetPeakRss() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return bool(out);
}

double peakRssMB(bool peakWasReset) {
  if (peakWasReset) return statusMB("VmHWM");
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // the whole process so far
}

struct Run {
  double gameSeconds = 0;
  double wallSeconds = 0;
  double longestFrame = 0;
  double setUp = 0;       // the level's createScene (level-only)
  double firstFrame = 0;  // its entry and first frame (level-only)
  double peakRss = 0;
  double rssGrowth = 0;  // level-only
  bool ok = false;
  std::string error;
};

struct Commands {
  std::vector<ScriptCommand> before;  // the settings the script writes before the level
  std::vector<ScriptCommand> play;
};

bool isLevelButton(const gd::host::ScriptPoint& p, int level) {
  const std::string button = "btn_" + std::to_string(level);
  const std::string& path = p.nodePath;
  return path == button || (path.size() > button.size() &&
                            path.compare(path.size() - button.size(), button.size(), button) == 0 &&
                            path[path.size() - button.size() - 1] == '/');
}

// The script from the tap on the map's button of `level` on (the tap left out), with the
// "set" commands before it kept apart; empty when the script has no such tap.
Commands fromLevel(const std::vector<ScriptCommand>& all, int level) {
  Commands out;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].op == gd::host::ScriptOp::Tap && isLevelButton(all[i].a, level)) {
      out.play.assign(all.begin() + long(i) + 1, all.end());
      return out;
    }
    if (all[i].op == gd::host::ScriptOp::Set) out.before.push_back(all[i]);
  }
  out.before.clear();
  return out;
}

void applySet(const ScriptCommand& c) {
  gd::SettingsStore& store = gd::SettingsStore::shared();
  switch (c.setType) {
    case gd::host::SettingType::Bool:
      store.setBool(c.text, c.boolValue);
      break;
    case gd::host::SettingType::Int:
      store.setInt(c.text, c.intValue);
      break;
    case gd::host::SettingType::String:
      store.setString(c.text, c.stringValue);
      break;
  }
}

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// One play, with a fresh settings store and writable folder: from the launch, or with
// level `level` as the first scene.
Run playScript(int level, bool draw, bool levelOnly, int bannerPx, const Commands& commands,
               const fs::path& dir) {
  Run run;
  bench::PlaySetup setup = bench::setUpPlay(dir, bannerPx, draw);
  if (!setup.error.empty()) {
    run.error = setup.error;
    return run;
  }
  gd::Director& director = gd::Director::shared();
  gd::host::JavaStandIn& java = *setup.java;
  gd::Renderer& renderer = *setup.renderer;
  gd::HeadlessContext* ctx = bench::context();

  gd::host::ScriptRunner::Hooks hooks;
  hooks.deliverJava = [](const std::string& text) { gd::NativeBridge::shared().receive(text); };
  hooks.failCapture = [&renderer] { renderer.failNextCapture(); };
  const fs::path script = scriptOf(level);
  gd::host::ScriptRunner runner(commands.play, script.string(), script.parent_path().string(),
                                (dir / "shots").string(), hooks);

  const bool peakReset = !levelOnly && resetPeakRss();
  AppDelegate app;
  app.initGLContextAttrs();
  Clock::time_point start = Clock::now();
  if (!app.applicationDidFinishLaunching()) {
    run.error = "the application did not start";
    return run;
  }
  gd::Scene* levelScene = nullptr;
  bool levelPeakReset = false;
  double rssBefore = 0;
  Clock::time_point frameStart{};
  bool firstFrame = false;
  if (levelOnly) {
    // The launch set up the view, the search paths and the banner report; the level replaces
    // its first scene before any frame ran, with the state the main menu leaves behind. The
    // clock starts with the level's set-up, which counts as a frame (it runs inside the map's
    // frame in a real run).
    keys::set(keys::kIsOnMain, true);
    keys::set(keys::kBannerAllowed, true);
    for (const ScriptCommand& c : commands.before) applySet(c);
    levelPeakReset = resetPeakRss();
    rssBefore = statusMB("VmRSS");
    start = Clock::now();
    gd::RefPtr<gd::Scene> scene = LevelTable::level(level)->create();
    run.setUp = since(start);
    if (!scene) {
      run.error = "level " + std::to_string(level) + " could not be set up";
      return run;
    }
    run.longestFrame = run.setUp;
    levelScene = scene.get();
    frameStart = Clock::now();
    director.runWithScene(scene);
    firstFrame = true;
  }
  for (;;) {
    if (!firstFrame) frameStart = Clock::now();
    const double now = director.gameTime();
    gd::HttpClient::shared().pump(std::chrono::milliseconds(0));
    java.tick(now);
    const auto status = runner.beforeFrame();
    if (status == gd::host::ScriptRunner::Status::Failed) {
      run.error = runner.error();
      break;
    }
    if (status != gd::host::ScriptRunner::Status::Running || director.hasEnded()) {
      run.ok = true;
      break;
    }
    director.mainLoop(director.animationInterval());
    if (draw) ctx->swapBuffers();  // as the host shows each frame (the driver finishes it)
    const double frame = since(frameStart);
    if (levelOnly && (director.isInTransition() || director.runningScene() != levelScene)) {
      run.ok = true;  // the level handed over: this frame set up the next scene
      break;
    }
    if (firstFrame) {
      run.firstFrame = frame;
      firstFrame = false;
    }
    run.longestFrame = std::max(run.longestFrame, frame);
  }
  run.wallSeconds = since(start);
  run.gameSeconds = director.gameTime();
  run.peakRss = peakRssMB(levelOnly ? levelPeakReset : peakReset);
  if (levelOnly) run.rssGrowth = run.peakRss - rssBefore;
  director.reset();
  gd::NativeBridge::shared().reset();
  gd::HttpClient::shared().shutdown();
  return run;
}

void playLevel(benchmark::State& state, bool levelOnly) {
  const int level = int(state.range(0));
  const bool draw = state.range(1) != 0;
  std::ifstream in(scriptOf(level));
  std::stringstream text;
  text << in.rdbuf();
  gd::host::ScriptParseError parseError;
  auto parsed = gd::host::Script::parse(text.str(), parseError);
  if (!parsed) {
    state.SkipWithError((scriptOf(level).string() + ":" + std::to_string(parseError.line) +
                         ": the script does not parse: " + parseError.message)
                            .c_str());
    return;
  }
  Commands commands;
  if (levelOnly) {
    commands = fromLevel(*parsed, level);
    if (commands.play.empty()) {
      state.SkipWithError(("the script has no tap on @btn_" + std::to_string(level)).c_str());
      return;
    }
  } else {
    commands.play = *parsed;
  }
  const fs::path dir = fs::temp_directory_path() / ("gd-bench-level" + std::to_string(level));
  Run total;
  int plays = 0;
  int bannerPx = kBannerPx;
  for (auto _ : state) {
    Run r = playScript(level, draw, levelOnly, bannerPx, commands, dir);
    if (!r.ok && plays == 0 && bannerPx != 0) {
      // A script whose fixed points are written for the level at full height (no banner
      // below which to fit it) goes astray once the level is squashed: play it with a banner
      // reported 0 px high, as its test does.
      bannerPx = 0;
      r = playScript(level, draw, levelOnly, bannerPx, commands, dir);
    }
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    state.SetIterationTime(r.wallSeconds);
    ++plays;
    total.gameSeconds += r.gameSeconds;
    total.wallSeconds += r.wallSeconds;
    total.longestFrame = std::max(total.longestFrame, r.longestFrame);
    total.setUp = std::max(total.setUp, r.setUp);
    total.firstFrame = std::max(total.firstFrame, r.firstFrame);
    total.peakRss = std::max(total.peakRss, r.peakRss);
    total.rssGrowth = std::max(total.rssGrowth, r.rssGrowth);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (total.wallSeconds <= 0 || plays == 0) return;
  state.counters["game_s"] = total.gameSeconds / plays;
  state.counters["game_s_per_wall_s"] = total.gameSeconds / total.wallSeconds;
  state.counters["longest_frame_ms"] = total.longestFrame * 1000.0;
  state.counters["peak_rss_MB"] = total.peakRss;
  state.counters["banner_px"] = bannerPx;
  if (levelOnly) {
    state.counters["level_setup_ms"] = total.setUp * 1000.0;
    state.counters["first_frame_ms"] = total.firstFrame * 1000.0;
    state.counters["rss_growth_MB"] = total.rssGrowth;
  }
}

void BM_LevelOnly(benchmark::State& state) { playLevel(state, true); }
void BM_LevelScript(benchmark::State& state) { playLevel(state, false); }

void registerLevels() {
  const std::vector<int> levels = builtLevels();
  if (levels.empty()) {
    std::fprintf(stderr, "bench_levels: no level is both plugged in and scripted (%s)\n", kScriptDir.c_str());
    return;
  }
  for (auto [name, fn] :
       {std::pair{"BM_LevelOnly", &BM_LevelOnly}, std::pair{"BM_LevelScript", &BM_LevelScript}}) {
    auto* b = benchmark::RegisterBenchmark(name, fn);
    b->ArgNames({"level", "draw"});
    for (int n : levels) b->Args({n, 0})->Args({n, 1});
    b->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerLevels();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
