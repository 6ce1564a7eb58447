// The whole day (scripts/play/day.script) played headless in this process by the game's own
// application object, the host's script runner and its Java-part stand-in, in fixed frames
// of 1/30 s, as `glowday --headless` does. Not a Google Benchmark: each play is long and
// once is enough; the figures are printed as tables.
//
//   bench_day [--days N] [--skip-drawn]
//
//   1. The day drawn (every frame drawn on llvmpipe and swapped) and update-only (frames
//      visited, not drawn, as `--draw shots` does between shots): game seconds per wall
//      second and per CPU second (the process's CPU over every thread, and the main
//      thread's), the longest frame and its scene, the slowest scene set-up plus first
//      frame, the peak resident memory.
//   2. N days (default 10) in a row update-only in one process: after the photo scene its
//      home button, the main menu's play, the map's level 1 and the day again. After each
//      day: resident memory (after malloc_trim), the heap malloc has handed out, the sounds
//      played (the audio recorder's entries, cleared after each day so this benchmark's own
//      record does not count), the texture cache's entries, nodes under the running scene,
//      running actions, schedules, listeners. Memory must stay flat from day 2 on.
//
// Shots are left out of the script (no PNG encoding); everything else plays as written.
// The machine may be shared: compare the CPU figures, which depend much less on the load.

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "bench/bench_play.h"
#include "bridge/native_bridge.h"
#include "engine/actions/action_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/events/event_dispatcher.h"
#include "engine/net/http_client.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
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

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using gd::host::ScriptCommand;

const fs::path kDayScript =
    fs::path(__FILE__).parent_path().parent_path() / "scripts" / "play" / "day.script";
constexpr int kBannerPx = gd::host::config::kBannerHeight;

// From the photo scene back to the map's level 1: the photo scene's home button (at its
// fixed place), the main menu's play button, the map.
constexpr const char* kBackToTheMap =
    "tap 84 220\n"
    "wait 7\n"
    "tap @playBtn\n"
    "wait 4.5\n";

double statusMB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;
  }
  return 0;
}

bool resetPeakRss() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return bool(out);
}

double cpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::string sceneName(gd::Scene* s) {
  if (!s) return "(none)";
  return s->children().empty() ? s->typeName() : s->children().front()->typeName();
}

size_t countNodes(const gd::Node* n) {
  if (!n) return 0;
  size_t total = 1;
  for (const auto& c : n->children()) total += countNodes(c.get());
  return total;
}

// The day's lines without its shots and its quit; `fromLevel1` keeps only the lines from the
// map's tap on level 1 on (the launch before it is played once, on the first day).
std::string dayText(const std::string& script, bool fromLevel1) {
  std::istringstream in(script);
  std::string line, out;
  bool keep = !fromLevel1;
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(" \t");
    const std::string t = start == std::string::npos ? "" : line.substr(start);
    if (!keep && t.rfind("tap @btn_1", 0) == 0) keep = true;
    if (!keep || t.rfind("shot ", 0) == 0 || t == "quit" || t.rfind("quit ", 0) == 0) continue;
    out += line + "\n";
  }
  return out;
}

struct SetUp {
  std::string scene;
  double ms = 0;
};

struct Play {
  bool ok = false;
  std::string error;
  double gameSeconds = 0, wallSeconds = 0, cpuProcess = 0, cpuMain = 0;
  double longestFrameMs = 0;
  std::string longestFrameScene;
  std::vector<SetUp> setUps;  // every scene change: the frame that set it up and the next one
  double peakRssMB = 0;
  struct Day {
    double rssMB = 0, heapMB = 0, seconds = 0;
    size_t sounds = 0;  // the recorder's entries of the day (cleared after each day)
    size_t textures = 0, nodes = 0, actions = 0, schedules = 0, listeners = 0;
  };
  std::vector<Day> days;
};

Play play(const std::vector<std::vector<ScriptCommand>>& days, bool draw, const fs::path& dir) {
  Play run;
  bench::PlaySetup setup = bench::setUpPlay(dir, kBannerPx, draw);
  if (!setup.error.empty()) {
    run.error = setup.error;
    return run;
  }
  gd::Director& director = gd::Director::shared();
  gd::host::JavaStandIn& java = *setup.java;
  gd::Renderer& renderer = *setup.renderer;
  gd::HeadlessContext* ctx = bench::context();

  // A scene change: the new scene is made in the frame that starts its fade and is fully in
  // 0.5 s later. Its set-up plus first frame is taken as the two slowest frames from 20
  // frames before it is in to the frame after (the other frames of a fade are short).
  const bool verbose = std::getenv("GD_BENCH_VERBOSE") != nullptr;
  constexpr size_t kWindow = 22;
  std::vector<double> recent;  // the last kWindow frame times, ms
  std::string arriving;
  int arrivingFrames = 0;
  director.setSceneChangedCallback([&](gd::Scene* scene) {
    arriving = sceneName(scene);
    arrivingFrames = 2;  // this frame and the next
  });

  gd::host::ScriptRunner::Hooks hooks;
  hooks.deliverJava = [](const std::string& text) { gd::NativeBridge::shared().receive(text); };
  hooks.failCapture = [&renderer] { renderer.failNextCapture(); };

  const bool peakReset = resetPeakRss();
  AppDelegate app;
  app.initGLContextAttrs();
  const double cpu0 = cpuSeconds(RUSAGE_SELF), main0 = cpuSeconds(RUSAGE_THREAD);
  const Clock::time_point start = Clock::now();
  if (!app.applicationDidFinishLaunching()) {
    run.error = "the application did not start";
    return run;
  }
  for (size_t day = 0; day < days.size() && run.error.empty(); ++day) {
    const Clock::time_point dayStart = Clock::now();
    gd::host::ScriptRunner runner(days[day], kDayScript.string(), kDayScript.parent_path().string(),
                                  (dir / "shots").string(), hooks);
    for (;;) {
      const Clock::time_point frameStart = Clock::now();
      const double now = director.gameTime();
      gd::HttpClient::shared().pump(std::chrono::milliseconds(0));
      java.tick(now);
      const auto status = runner.beforeFrame();
      if (status == gd::host::ScriptRunner::Status::Failed) {
        run.error = "day " + std::to_string(day + 1) + ": " + runner.error();
        break;
      }
      if (status != gd::host::ScriptRunner::Status::Running) break;
      if (director.hasEnded()) {
        run.error = "day " + std::to_string(day + 1) + ": the game ended";
        break;
      }
      director.mainLoop(director.animationInterval());
      if (draw) ctx->swapBuffers();
      const double ms = since(frameStart) * 1000.0;
      if (ms > run.longestFrameMs) {
        run.longestFrameMs = ms;
        run.longestFrameScene = sceneName(director.runningScene());
      }
      recent.push_back(ms);
      if (recent.size() > kWindow) recent.erase(recent.begin());
      if (arrivingFrames > 0 && --arrivingFrames == 0) {
        std::vector<double> sorted = recent;
        std::sort(sorted.rbegin(), sorted.rend());
        const double cost = sorted[0] + (sorted.size() > 1 ? sorted[1] : 0.0);
        run.setUps.push_back({arriving, cost});
        if (verbose) std::fprintf(stderr, "%.1f %s %.1f ms\n", director.gameTime(), arriving.c_str(), cost);
      }
    }
    Play::Day d;
    d.seconds = since(dayStart);
    if (gd::RecordingAudioBackend* rec = gd::AudioEngine::shared().recorder()) {
      d.sounds = rec->records().size();
      rec->clear();  // the benchmark's own record of every sound is not the game's memory
    }
    malloc_trim(0);
    d.rssMB = statusMB("VmRSS");
    d.heapMB = double(mallinfo2().uordblks) / (1024.0 * 1024.0);
    d.textures = gd::TextureCache::shared().size();
    d.nodes = countNodes(director.runningScene());
    d.actions = gd::ActionManager::shared().totalActions();
    d.schedules = gd::Scheduler::shared().count();
    d.listeners = gd::EventDispatcher::shared().listenerCount();
    run.days.push_back(d);
  }
  run.wallSeconds = since(start);
  run.cpuProcess = cpuSeconds(RUSAGE_SELF) - cpu0;
  run.cpuMain = cpuSeconds(RUSAGE_THREAD) - main0;
  run.gameSeconds = director.gameTime();
  run.peakRssMB = peakReset ? statusMB("VmHWM") : 0;
  run.ok = run.error.empty();
  director.setSceneChangedCallback({});
  director.reset();
  gd::NativeBridge::shared().reset();
  gd::HttpClient::shared().shutdown();
  return run;
}

void printPlay(const char* label, const Play& p) {
  std::printf("\n== %s ==\n", label);
  if (!p.ok) {
    std::printf("FAILED: %s\n", p.error.c_str());
    return;
  }
  std::printf("game time %.1f s, wall %.2f s, process CPU %.2f s, main thread CPU %.2f s\n", p.gameSeconds,
              p.wallSeconds, p.cpuProcess, p.cpuMain);
  std::printf("game s per wall s %.0f, per process CPU s %.0f, per main-thread CPU s %.0f\n",
              p.gameSeconds / p.wallSeconds, p.gameSeconds / p.cpuProcess, p.gameSeconds / p.cpuMain);
  std::printf("longest frame %.1f ms (%s); peak RSS %.1f MB\n", p.longestFrameMs, p.longestFrameScene.c_str(),
              p.peakRssMB);
  std::vector<SetUp> slow = p.setUps;
  std::sort(slow.begin(), slow.end(), [](const SetUp& a, const SetUp& b) { return a.ms > b.ms; });
  std::printf("slowest scene set-ups plus first frame (of %zu changes):\n", slow.size());
  for (size_t i = 0; i < std::min<size_t>(5, slow.size()); ++i) {
    std::printf("  %-28s %7.1f ms\n", slow[i].scene.c_str(), slow[i].ms);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int dayCount = 10;
  bool drawn = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--days") && i + 1 < argc) {
      dayCount = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--skip-drawn")) {
      drawn = false;
    } else {
      std::fprintf(stderr, "usage: %s [--days N] [--skip-drawn]\n", argv[0]);
      return 2;
    }
  }
  std::ifstream in(kDayScript);
  std::stringstream text;
  text << in.rdbuf();
  if (!in || text.str().empty()) {
    std::fprintf(stderr, "bench_day: cannot read %s\n", kDayScript.c_str());
    return 1;
  }
  auto parse = [&](const std::string& s, std::vector<ScriptCommand>& out) {
    gd::host::ScriptParseError err;
    auto parsed = gd::host::Script::parse(s, err);
    if (!parsed) {
      std::fprintf(stderr, "bench_day: the day does not parse (line %d): %s\n", err.line,
                   err.message.c_str());
      return false;
    }
    out = std::move(*parsed);
    return true;
  };
  std::vector<ScriptCommand> first, again;
  if (!parse(dayText(text.str(), false), first) ||
      !parse(std::string(kBackToTheMap) + dayText(text.str(), true), again)) {
    return 1;
  }
  const fs::path dir = fs::temp_directory_path() / "gd-bench-day";
  int failures = 0;
  std::printf("script: %s (shots left out), banner %d px\n", kDayScript.c_str(), kBannerPx);
  for (bool draw : {false, true}) {
    if (draw && !drawn) continue;
    Play p = play({first}, draw, dir);
    printPlay(draw ? "one day, drawn" : "one day, update-only", p);
    failures += p.ok ? 0 : 1;
  }
  std::vector<std::vector<ScriptCommand>> days{first};
  for (int d = 1; d < dayCount; ++d) days.push_back(again);
  Play p = play(days, false, dir);
  char label[64];
  std::snprintf(label, sizeof label, "%d days in a row, update-only", dayCount);
  printPlay(label, p);
  std::printf("\nRSS after malloc_trim; heap: bytes malloc has handed out and not had back\n");
  std::printf(
      "day  wall_s  RSS_MB  dRSS_MB  heap_MB  dheap_MB  sounds  textures  nodes  actions  schedules  "
      "listeners\n");
  for (size_t i = 0; i < p.days.size(); ++i) {
    const Play::Day& d = p.days[i];
    std::printf("%3zu  %6.2f  %6.1f  %+7.2f  %7.1f  %+8.2f  %6zu  %8zu  %5zu  %7zu  %9zu  %9zu\n", i + 1,
                d.seconds, d.rssMB, i ? d.rssMB - p.days[i - 1].rssMB : 0.0, d.heapMB,
                i ? d.heapMB - p.days[i - 1].heapMB : 0.0, d.sounds, d.textures, d.nodes, d.actions,
                d.schedules, d.listeners);
  }
  if (p.days.size() >= 2) {
    std::printf("day %zu less day 2: RSS %+.2f MB (goal: under 1 MB), heap %+.2f MB\n", p.days.size(),
                p.days.back().rssMB - p.days[1].rssMB, p.days.back().heapMB - p.days[1].heapMB);
  }
  failures += p.ok ? 0 : 1;
  std::error_code ec;
  fs::remove_all(dir, ec);
  return failures == 0 ? 0 : 1;
}
