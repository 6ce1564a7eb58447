// The whole day (scripts/play/day.script) played headless in this process by the game's own
// application object, the host's script runner and its Java-part stand-in, in fixed frames
// of 1/30 s, as `glowday --headless` does. Not a Google Benchmark: each play is long and
// once is enough; the figures are printed as tables.
//
//   bench_day [--days N] [--skip-drawn] [--drawn-days N]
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
//      `--drawn-days N` draws the first N of them (default 0).
//   3. Memory: the peak resident memory of a bare GL context (this program run again with
//      --floor: the same headless context at 960 x 640, one clear, nothing of the game), and
//      for each play and each day of (2) the peak, the game's share (peak less the floor;
//      the floor runs with the same LP_NUM_THREADS), the heap in use (mallinfo2), the bytes
//      of all live GL textures (at most and at the end) and, for the plays of one day, the
//      same by stretch of the day, from one scene's arrival to the next's (the stretch holds the
//      next scene's set-up and its fade, when both scenes are alive).
//
// Shots are left out of the script (no PNG encoding); everything else plays as written.
// The machine may be shared: compare the CPU figures, which depend much less on the load.

#include <GLES2/gl2.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "engine/system/file_utils.h"
#include "engine/platform/scheduler.h"
#include "engine/platform/settings_store.h"
#include "engine/render/headless_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"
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

constexpr double kMB = 1024.0 * 1024.0;

// The peak resident memory since the last reset, then a new reset: the peak of the stretch
// that has just ended.
double takePeakRss() {
  const double peak = statusMB("VmHWM");
  resetPeakRss();
  return peak;
}

// What malloc has handed out and not had back: in its arenas and in chunks of their own
// (large blocks are mapped apart once they pass malloc's threshold, which moves at run time).
double heapInUseMB() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / kMB;
}
double textureMB() { return double(gd::Texture::liveBytes()) / kMB; }

std::string threadsSetting() {
  const char* t = std::getenv("LP_NUM_THREADS");
  return t ? std::string("LP_NUM_THREADS=") + t : "LP_NUM_THREADS unset (llvmpipe: one per CPU)";
}

// The bare GL context's peak: what `--floor` prints is read back from a fresh process of
// this program (same environment, so the same LP_NUM_THREADS). 0 when it could not run.
struct Floor {
  double peakMB = 0, beforeContextMB = 0;
};

int runFloor() {
  const double before = statusMB("VmHWM");
  auto ctx = gd::HeadlessContext::create({960, 640});
  if (!ctx || !ctx->makeCurrent()) return 1;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  ctx->swapBuffers();
  std::printf("%.3f %.3f\n", statusMB("VmHWM"), before);
  return 0;
}

// Runs this program again with `args` (same environment) and waits for it; its standard
// output goes to `captured` when given, else to ours. Returns its exit status (-1: not run).
int runSelf(const std::vector<std::string>& args, std::string* captured) {
  std::fflush(stdout);
  int out[2] = {-1, -1};
  if (captured && pipe(out) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (captured) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
    }
    std::vector<char*> argv{const_cast<char*>("bench_day")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  if (captured) {
    close(out[1]);
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) captured->append(buf, size_t(n));
    close(out[0]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Floor measureFloor() {
  Floor f;
  std::string text;
  if (runSelf({"--floor"}, &text) == 0) std::sscanf(text.c_str(), "%lf %lf", &f.peakMB, &f.beforeContextMB);
  return f;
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

// One stretch of the day, from `from`'s arrival to `to`'s.
struct Stretch {
  std::string from, to;
  double peakRssMB = 0, texturesMB = 0;
  int atlasPages = 0;  // at most
};

struct Play {
  bool ok = false;
  std::string error;
  double gameSeconds = 0, wallSeconds = 0, cpuProcess = 0, cpuMain = 0;
  double longestFrameMs = 0;
  std::string longestFrameScene;
  std::vector<SetUp> setUps;  // every scene change: the frame that set it up and the next one
  double peakRssMB = 0, peakTexturesMB = 0, heapMB = 0, texturesMB = 0;
  std::vector<Stretch> stretches;  // one-day plays only
  struct Day {
    bool drawn = false;
    double peakRssMB = 0, peakTexturesMB = 0, texturesMB = 0;
    double rssMB = 0, heapMB = 0, seconds = 0;
    size_t sounds = 0;  // the recorder's entries of the day (cleared after each day)
    size_t textures = 0, nodes = 0, actions = 0, schedules = 0, listeners = 0;
  };
  std::vector<Day> days;
};

// Plays `days` in a row; the first `drawnDays` are drawn, the rest update-only.
Play play(const std::vector<std::vector<ScriptCommand>>& days, size_t drawnDays, const fs::path& dir) {
  Play run;
  bool draw = drawnDays > 0;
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
  // Memory by stretch of the day (from one scene's arrival to the next's) and by day.
  std::string inScene = "(launch)";
  double stretchTextures = 0, dayPeakRss = 0, dayPeakTextures = 0;
  int stretchPages = 0;
  director.setSceneChangedCallback([&](gd::Scene* scene) {
    arriving = sceneName(scene);
    arrivingFrames = 2;  // this frame and the next
    const double peak = takePeakRss();
    dayPeakRss = std::max(dayPeakRss, peak);
    if (days.size() == 1) run.stretches.push_back({inScene, arriving, peak, stretchTextures, stretchPages});
    inScene = arriving;
    stretchTextures = textureMB();
    stretchPages = gd::TextureAtlas::shared().pageCount();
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
    if (draw != (day < drawnDays)) {
      draw = day < drawnDays;
      renderer.setFrameFilter(draw ? std::function<bool()>{} : std::function<bool()>([] { return false; }));
    }
    takePeakRss();
    dayPeakRss = 0;
    dayPeakTextures = stretchTextures = textureMB();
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
      const double tex = textureMB();
      stretchTextures = std::max(stretchTextures, tex);
      stretchPages = std::max(stretchPages, gd::TextureAtlas::shared().pageCount());
      dayPeakTextures = std::max(dayPeakTextures, tex);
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
    d.drawn = draw;
    const double tail = takePeakRss();  // the day's last stretch
    d.peakRssMB = std::max(dayPeakRss, tail);
    if (days.size() == 1) {
      run.stretches.push_back(
          {inScene, "(end of day " + std::to_string(day + 1) + ")", tail, stretchTextures, stretchPages});
    }
    d.peakTexturesMB = dayPeakTextures;
    d.texturesMB = textureMB();
    if (gd::RecordingAudioBackend* rec = gd::AudioEngine::shared().recorder()) {
      d.sounds = rec->records().size();
      rec->clear();  // the benchmark's own record of every sound is not the game's memory
    }
    malloc_trim(0);
    d.rssMB = statusMB("VmRSS");
    d.heapMB = heapInUseMB();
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
  run.peakRssMB = 0;
  for (const Play::Day& d : run.days) {
    run.peakRssMB = std::max(run.peakRssMB, peakReset ? d.peakRssMB : 0.0);
    run.peakTexturesMB = std::max(run.peakTexturesMB, d.peakTexturesMB);
  }
  if (!run.days.empty()) {
    run.heapMB = run.days.back().heapMB;
    run.texturesMB = run.days.back().texturesMB;
  }
  run.ok = run.error.empty();
  director.setSceneChangedCallback({});
  director.reset();
  gd::NativeBridge::shared().reset();
  gd::HttpClient::shared().shutdown();
  // GL objects go while the context is current (not at exit, after the context).
  PixelCollision::destroyInstance();
  gd::TextureCache::shared().removeAllTextures();
  gd::TextureAtlas::shared().clear();
  return run;
}

void printPlay(const char* label, const Play& p, const Floor& floor, bool drawn) {
  std::printf("\n== %s ==\n", label);
  if (!p.ok) {
    std::printf("FAILED: %s\n", p.error.c_str());
    return;
  }
  std::printf("game time %.1f s, wall %.2f s, process CPU %.2f s, main thread CPU %.2f s\n", p.gameSeconds,
              p.wallSeconds, p.cpuProcess, p.cpuMain);
  const double speed = p.gameSeconds / p.wallSeconds;
  std::printf("game s per wall s %.0f, per process CPU s %.0f, per main-thread CPU s %.0f", speed,
              p.gameSeconds / p.cpuProcess, p.gameSeconds / p.cpuMain);
  if (!drawn) std::printf(" (goal, update-only: at least 5,000: %s)", speed >= 5000 ? "met" : "missed");
  std::printf("\nlongest frame %.1f ms (%s)%s\n", p.longestFrameMs, p.longestFrameScene.c_str(),
              drawn ? (p.longestFrameMs <= 33 ? " (goal, drawn: at most 33 ms: met)"
                                              : " (goal, drawn: at most 33 ms: missed)")
                    : "");
  std::printf("peak RSS %.1f MB = GL floor %.1f MB + the game's share %.1f MB (goal: at most 40 MB)\n",
              p.peakRssMB, floor.peakMB, p.peakRssMB - floor.peakMB);
  std::printf("GL textures at most %.1f MB, at the end %.1f MB; heap in use at the end %.1f MB\n",
              p.peakTexturesMB, p.texturesMB, p.heapMB);
  std::vector<SetUp> slow = p.setUps;
  std::sort(slow.begin(), slow.end(), [](const SetUp& a, const SetUp& b) { return a.ms > b.ms; });
  const size_t over =
      size_t(std::count_if(slow.begin(), slow.end(), [](const SetUp& u) { return u.ms > 16; }));
  std::printf("slowest scene set-ups plus first frame (of %zu changes; goal: at most 16 ms: %zu over):\n",
              slow.size(), over);
  for (size_t i = 0; i < std::min<size_t>(5, slow.size()); ++i) {
    std::printf("  %-28s %7.1f ms\n", slow[i].scene.c_str(), slow[i].ms);
  }
  if (p.stretches.empty()) return;
  std::printf("memory by stretch (from one scene's arrival to the next's: the next's set-up and fade):\n");
  std::printf("  %-26s %-26s %8s %8s %11s %11s\n", "from", "to", "peak_MB", "share_MB", "textures_MB",
              "atlas_pages");
  for (const Stretch& s : p.stretches) {
    std::printf("  %-26s %-26s %8.1f %8.1f %11.1f %11d\n", s.from.c_str(), s.to.c_str(), s.peakRssMB,
                s.peakRssMB - floor.peakMB, s.texturesMB, s.atlasPages);
  }
}

// One play in this process (a fresh one, so that no earlier play's memory counts).
int runPlay(const std::string& which, int dayCount, int drawnDays, const Floor& floor) {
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
  const fs::path dir = fs::temp_directory_path() / ("gd-bench-day-" + std::to_string(getpid()));
  std::error_code ec;
  if (which != "days") {
    const bool draw = which == "drawn";
    Play p = play({first}, draw ? 1 : 0, dir);
    printPlay(draw ? "one day, drawn" : "one day, update-only", p, floor, draw);
    fs::remove_all(dir, ec);
    return p.ok ? 0 : 1;
  }
  std::vector<std::vector<ScriptCommand>> days{first};
  for (int d = 1; d < dayCount; ++d) days.push_back(again);
  drawnDays = std::min(drawnDays, dayCount);
  Play p = play(days, size_t(drawnDays), dir);
  char label[96];
  if (drawnDays > 0) {
    std::snprintf(label, sizeof label, "%d days in a row, the first %d drawn", dayCount, drawnDays);
  } else {
    std::snprintf(label, sizeof label, "%d days in a row, update-only", dayCount);
  }
  printPlay(label, p, floor, drawnDays > 0);
  std::printf(
      "\npeak: the day's peak RSS; share: peak less the GL floor; RSS after malloc_trim at the day's end;\n"
      "heap: bytes malloc has handed out and not had back (arenas and mapped chunks); tex: live GL textures "
      "(at most, at the end);\n"
      "cached: texture cache entries\n");
  std::printf(
      "day  drawn  wall_s  peak_MB  share_MB  RSS_MB  dRSS_MB  heap_MB  dheap_MB  texmax_MB  tex_MB  sounds  "
      "cached  nodes  actions  schedules  listeners\n");
  for (size_t i = 0; i < p.days.size(); ++i) {
    const Play::Day& d = p.days[i];
    std::printf(
        "%3zu  %5s  %6.2f  %7.1f  %8.1f  %6.1f  %+7.2f  %7.1f  %+8.2f  %9.1f  %6.1f  %6zu  %6zu  %5zu  %7zu  "
        "%9zu  "
        "%9zu\n",
        i + 1, d.drawn ? "yes" : "no", d.seconds, d.peakRssMB, d.peakRssMB - floor.peakMB, d.rssMB,
        i ? d.rssMB - p.days[i - 1].rssMB : 0.0, d.heapMB, i ? d.heapMB - p.days[i - 1].heapMB : 0.0,
        d.peakTexturesMB, d.texturesMB, d.sounds, d.textures, d.nodes, d.actions, d.schedules, d.listeners);
  }
  if (p.days.size() >= 2) {
    std::printf(
        "day %zu less day 2: peak %+.2f MB, RSS %+.2f MB (goal: under 1 MB), heap %+.2f MB, textures %+.2f "
        "MB\n",
        p.days.size(), p.days.back().peakRssMB - p.days[1].peakRssMB, p.days.back().rssMB - p.days[1].rssMB,
        p.days.back().heapMB - p.days[1].heapMB, p.days.back().texturesMB - p.days[1].texturesMB);
  }
  fs::remove_all(dir, ec);
  return p.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && !std::strcmp(argv[1], "--floor")) return runFloor();
  int dayCount = 10, drawnDays = 0;
  bool drawn = true;
  std::string playOnly;  // set in the processes that main starts: one play each
  Floor floor;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--days") && i + 1 < argc) {
      dayCount = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--drawn-days") && i + 1 < argc) {
      drawnDays = std::max(0, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--skip-drawn")) {
      drawn = false;
    } else if (!std::strcmp(argv[i], "--play") && i + 2 < argc) {
      playOnly = argv[++i];
      floor.peakMB = std::atof(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--days N] [--skip-drawn] [--drawn-days N]\n", argv[0]);
      return 2;
    }
  }
  if (!playOnly.empty()) return runPlay(playOnly, dayCount, drawnDays, floor);

  floor = measureFloor();
  if (floor.peakMB <= 0) {
    std::fprintf(stderr, "bench_day: the bare GL context (--floor) did not run\n");
    return 1;
  }
  std::printf("script: %s (shots left out), banner %d px, %s; each play in a fresh process\n",
              kDayScript.c_str(), kBannerPx, threadsSetting().c_str());
  std::printf(
      "GL floor (a bare headless context, 960 x 640, one clear): peak RSS %.1f MB (%.1f MB before the "
      "context)\n",
      floor.peakMB, floor.beforeContextMB);
  const std::string floorText = std::to_string(floor.peakMB);
  int failures = 0;
  for (const char* which : {"update-only", "drawn", "days"}) {
    if (!drawn && !std::strcmp(which, "drawn")) continue;
    failures += runSelf({"--play", which, floorText, "--days", std::to_string(dayCount), "--drawn-days",
                         std::to_string(drawnDays)},
                        nullptr) == 0
                    ? 0
                    : 1;
  }
  return failures == 0 ? 0 : 1;
}
