// Playing level 1 headless: the script scripts/play/level1.script through the game's own
// application object, the host's script runner and its stand-in for the Java part, in fixed
// frames of 1/30 s, each drawn frame shown (swapped) as `glowday --headless` does.
//
//   BM_Level1Only:   the wake-up level as the first scene, then the script from the map's
//                    button 1 on: every step with both rubbing drags, the level-up popup and
//                    its next button (about 98 s of game time).
//   BM_Level1Script: the whole script from the launch (policy, splash, main menu, map, the
//                    level, level 2; about 115 s).
//   draw:1 draws every frame on the headless GL context (llvmpipe); draw:0 gives the
//   director no renderer (logic, actions, timelines, particles and touches only; pictures
//   are still decoded into textures).
//
// Counters: game_s_per_wall_s (targets: >= 100 drawing, >= 3000 without), longest_frame_ms
// (the slowest single frame, scene set-ups included) and peak_rss_MB (the whole process so
// far: the level-only runs come first, so their figure is the level's own; run one variant
// alone with --benchmark_filter for its own peak). Target <= 150 MB. The level-only runs
// also give level_setup_ms (createScene of the level: its scene files, timelines and
// pictures).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/AppDelegate.h"
#include "bridge/native_bridge.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/config.h"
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
#include "scenes/levels/GamePlaySceneWakeUp.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The script, found from this file's place in the source tree.
const fs::path kScript =
    fs::path(__FILE__).parent_path().parent_path() / "scripts" / "play" / "level1.script";

gd::HeadlessContext* context() {
  static std::unique_ptr<gd::HeadlessContext> ctx = gd::HeadlessContext::create({960, 640});
  return ctx.get();
}

double peakRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

struct Run {
  double gameSeconds = 0;
  double wallSeconds = 0;
  double longestFrame = 0;
  double setUp = 0;  // the level's set-up (level-only runs)
  bool ok = false;
  std::string error;
};

// The script from the map's button 1 on (the tap on it left out).
std::vector<gd::host::ScriptCommand> fromLevelOne(const std::vector<gd::host::ScriptCommand>& all) {
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].op == gd::host::ScriptOp::Tap && all[i].a.nodePath == "btn_1") {
      return {all.begin() + long(i) + 1, all.end()};
    }
  }
  return {};
}

// One play of `commands`, with a fresh settings store: from the launch, or with the wake-up
// level as the first scene.
Run playScript(bool draw, bool levelOnly, const std::vector<gd::host::ScriptCommand>& commands,
               const fs::path& dir) {
  Run run;
  gd::setLogToStderr(false);
  gd::Director& director = gd::Director::shared();
  director.reset();
  gd::EventDispatcher::shared().reset();
  gd::Scheduler::shared().removeAll();
  gd::NativeBridge::shared().reset();
  gd::TextureCache::shared().removeAllTextures();

  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir / "w");
  gd::FileUtils& files = gd::FileUtils::shared();
  files.reset();
  files.setDefaultRoot(GLOWDAY_ASSET_DIR);
  files.setWritablePath((dir / "w").string() + "/");
  gd::SettingsStore::shared().close();
  if (!gd::SettingsStore::shared().openAt((dir / "w" / "settings.sqlite").string())) {
    run.error = "cannot open the settings store";
    return run;
  }
  gd::SettingsStore::shared().setString(gd::host::config::kPromoHostKey, "");
  gd::Random::shared().seed(1);
  gd::AudioEngine::shared().useRecorder();
  gd::AudioEngine::shared().setClock([] { return gd::Director::shared().gameTime(); });

  std::string optionError;
  auto options = gd::host::HostOptionsParser::parse({"--headless"}, optionError);
  gd::host::JavaStandIn java(options->java, files.writablePath(),
                             [](const std::string& text) { gd::NativeBridge::shared().receive(text); });
  gd::NativeBridge::shared().setSender([&java](const std::string& json) {
    auto decoded = gd::decodeBridgeMessage(json);
    if (auto* m = std::get_if<gd::BridgeMessage>(&decoded)) {
      java.receive(m->name, m->params.value_or(gd::BridgeParams{}), gd::Director::shared().gameTime());
    }
  });
  gd::host::ScriptRunner script(commands, kScript.string(), kScript.parent_path().string(),
                                (dir / "shots").string(), {});

  gd::HeadlessContext* ctx = context();
  if (!ctx || !ctx->makeCurrent()) {
    run.error = "no headless GL context";
    return run;
  }
  gd::Renderer renderer(*ctx);
  director.setRenderer(draw ? &renderer : nullptr);
  director.view().setFrameSize({960, 640});

  AppDelegate app;
  app.initGLContextAttrs();
  Clock::time_point start = Clock::now();
  if (!app.applicationDidFinishLaunching()) {
    run.error = "the application did not start";
    return run;
  }
  if (levelOnly) {
    // The launch set up the view, the search paths and the banner report; the level
    // replaces its first scene before any frame ran. The clock starts with the level's
    // set-up, which counts as a frame (it runs inside the map's frame in a real run).
    start = Clock::now();
    gd::RefPtr<gd::Scene> level = GamePlaySceneWakeUp::createScene();
    if (!level) {
      run.error = "the wake-up level could not be made";
      return run;
    }
    director.runWithScene(level);
    run.setUp = std::chrono::duration<double>(Clock::now() - start).count();
    run.longestFrame = run.setUp;
  }
  for (;;) {
    const Clock::time_point frameStart = Clock::now();
    const double now = director.gameTime();
    gd::HttpClient::shared().pump(std::chrono::milliseconds(0));
    java.tick(now);
    const auto status = script.beforeFrame();
    if (status == gd::host::ScriptRunner::Status::Failed) {
      run.error = script.error();
      break;
    }
    if (status != gd::host::ScriptRunner::Status::Running || director.hasEnded()) {
      run.ok = true;
      break;
    }
    director.mainLoop(director.animationInterval());
    if (draw) ctx->swapBuffers();  // as the host shows each frame (the driver finishes it)
    const double frame = std::chrono::duration<double>(Clock::now() - frameStart).count();
    if (frame > run.longestFrame) run.longestFrame = frame;
  }
  run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.gameSeconds = director.gameTime();
  director.reset();
  gd::NativeBridge::shared().reset();
  gd::HttpClient::shared().shutdown();
  return run;
}

void playLevelOne(benchmark::State& state, bool levelOnly) {
  const bool draw = state.range(0) != 0;
  std::ifstream in(kScript);
  std::stringstream text;
  text << in.rdbuf();
  gd::host::ScriptParseError parseError;
  auto commands = gd::host::Script::parse(text.str(), parseError);
  if (!commands) {
    state.SkipWithError(("the script does not parse: " + parseError.message).c_str());
    return;
  }
  if (levelOnly) commands = fromLevelOne(*commands);
  if (commands->empty()) {
    state.SkipWithError("the script has no tap on @btn_1");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / "gd-bench-level1";
  Run total;
  for (auto _ : state) {
    Run r = playScript(draw, levelOnly, *commands, dir);
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    state.SetIterationTime(r.wallSeconds);
    total.gameSeconds += r.gameSeconds;
    total.wallSeconds += r.wallSeconds;
    total.longestFrame = std::max(total.longestFrame, r.longestFrame);
    total.setUp = std::max(total.setUp, r.setUp);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (total.wallSeconds <= 0) return;
  state.counters["game_s_per_wall_s"] = total.gameSeconds / total.wallSeconds;
  state.counters["longest_frame_ms"] = total.longestFrame * 1000.0;
  state.counters["peak_rss_MB"] = peakRssMB();
  if (levelOnly) state.counters["level_setup_ms"] = total.setUp * 1000.0;
}

void BM_Level1Only(benchmark::State& state) { playLevelOne(state, true); }
void BM_Level1Script(benchmark::State& state) { playLevelOne(state, false); }

BENCHMARK(BM_Level1Only)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_Level1Script)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
