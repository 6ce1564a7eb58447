#include "host/host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "bridge/native_bridge.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/platform/director.h"
#include "engine/system/file_utils.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/url_opener.h"
#include "engine/render/headless_context.h"
#include "engine/render/renderer.h"
#include "engine/render/window_context.h"
#include "engine/scene/scene.h"
#include "host/engine_run.h"
#include "host/host_config.h"
#include "host/host_run.h"
#include "host/startup_checks.h"

#ifndef GLOWDAY_ASSET_DIR
#define GLOWDAY_ASSET_DIR "assets"
#endif

namespace gd::host {

namespace fs = std::filesystem;

void printError(const std::string& message) { std::fprintf(stderr, "glowday: %s\n", message.c_str()); }

Host::Host(HostOptions options) : options_(std::move(options)) {}

Host::~Host() = default;

int Host::run(const AppFactory& makeApp) {
  state_ = std::make_unique<RunState>();
  RunState& s = *state_;
  Director::shared().reset();

  // Before anything starts: a display for the window, then the script (one that does not
  // parse stops the run here), the folders and the trace.
  if (!displayFound(options_)) return kExitUsage;
  std::vector<ScriptCommand> commands;
  if (!readScript(options_, commands)) return kExitUsage;
  s.scriptFile = options_.scriptPath;
  // The game's own debug lines stay in the trace; the console shows them with --verbose.
  setStderrQuietModules(options_.verbose ? std::vector<std::string>{} : std::vector<std::string>{"game"});
  if (int code = checkFolders(options_); code != kExitOk) return code;
  if (!openTrace()) return kExitFailed;

  attachInvariants();
  useFolders();
  if (!openRecord()) return finish(kExitFailed);
  const uint64_t seed = seedRandom();
  // Headless runs record the game's audio calls; the window's sound device is opened once
  // the window is up, on a thread of its own (startApp).
  useRecordedAudio();
  startPromoHost();
  UrlOpener::shared().setLaunchEnabled(options_.openUrls);
  connectJavaStandIn();
  startScript(std::move(commands), seed);
  if (int code = startApp(makeApp); code != kExitOk) return finish(code);

  s.nextAutoShot = options_.shotEvery;
  if (options_.headless) {
    runHeadless();
  } else {
    runWindow();
  }
  return finish(s.exitCode);
}

bool Host::openTrace() {
  if (options_.tracePath.empty()) return true;
  RunState& s = *state_;
  std::string error;
  if (!host::openTrace(s.trace, options_.tracePath, error)) {
    printError(error);
    return false;
  }
  s.tracing = true;
  return true;
}

void Host::attachInvariants() {
  if (!options_.invariants) return;
  state_->invariants = std::make_unique<Invariants>();
  state_->invariants->attach();
}

void Host::useFolders() {
  host::useFolders(options_.assetDir.empty() ? std::string(GLOWDAY_ASSET_DIR) : options_.assetDir,
                   options_.writableDir);
}

bool Host::openRecord() {
  if (options_.recordPath.empty()) return true;
  RunState& s = *state_;
  std::string error;
  if (!s.record.open(options_.recordPath, error)) {
    printError(error);
    return false;
  }
  s.recordInput = !options_.monkey;
  return true;
}

uint64_t Host::seedRandom() const {
  uint64_t seed = options_.seed     ? *options_.seed
                  : options_.monkey ? *options_.monkey
                                    : (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
  host::seedRandom(seed, "host");
  return seed;
}

// The promotion host, handed to the game through the settings store.
void Host::startPromoHost() {
  RunState& s = *state_;
  if (options_.promoHost.empty()) {
    std::string error;
    std::string root = (fs::path(FileUtils::shared().defaultRoot()) / config::kPromoFolder).string();
    if (s.promo.start(root, error)) {
      promoHost_ = s.promo.baseUrl();
      logInfo("host", "promotion server at " + promoHost_ + " serving " + root);
    } else {
      logWarn("host", error + "; the game gets no promotion host");
    }
  } else if (options_.promoHost != "none") {
    promoHost_ = options_.promoHost;
  }
  SettingsStore::shared().setString(config::kPromoHostKey, promoHost_);
}

// The Java part: messages from the game go to the stand-in; its replies come back to the
// bridge's entry point from the stand-in's own thread.
void Host::connectJavaStandIn() {
  RunState& s = *state_;
  s.java = std::make_unique<JavaStandIn>(options_.java, FileUtils::shared().writablePath(),
                                         [&s](const std::string& text) {
                                           // The main thread waits for each delivery, so the
                                           // record is not written to at once.
                                           if (s.recordInput) s.record.java(text);
                                           NativeBridge::shared().receive(text);
                                         });
  NativeBridge::shared().setSender([&s](const std::string& json) {
    auto decoded = decodeBridgeMessage(json);
    if (auto* m = std::get_if<BridgeMessage>(&decoded)) {
      s.java->receive(m->name, m->params.value_or(BridgeParams{}), Director::shared().gameTime());
    }
  });
}

int Host::startApp(const AppFactory& makeApp) {
  RunState& s = *state_;
  s.app = makeApp();
  if (!s.app) {
    printError("no application object");
    return kExitFailed;
  }
  s.app->initGLContextAttrs();
  if (!openSurface()) return kExitFailed;
  // The first frame does not wait for the sound system: SDL2_mixer is loaded and its device
  // opened on a thread, after the window's own libraries are in; what the game asks for
  // meanwhile is kept and played once the device is open (frame() hands over).
  if (!options_.headless) AudioEngine::shared().startSdl();
  makeRenderer();
  if (!s.app->applicationDidFinishLaunching()) {
    printError("the application did not start");
    return kExitFailed;
  }
  return kExitOk;
}

bool Host::openSurface() {
  RunState& s = *state_;
  PixelSize frame{options_.frameWidth, options_.frameHeight};
  if (options_.headless) {
    s.context = keptHeadlessContext(frame);
  } else {
    WindowOptions wo;
    wo.size = frame;
    s.window = WindowContext::create(wo);
    s.context = s.window.get();
  }
  if (s.context) return true;
  printError(options_.headless ? "cannot create the headless GL context (EGL surfaceless)"
                               : "cannot open the window (is DISPLAY set?)");
  return false;
}

void Host::makeRenderer() {
  RunState& s = *state_;
  // Frames that are neither shots nor captured by the game run their logic and are visited
  // as always; only their drawing is left out.
  std::function<bool()> filter;
  if (options_.draw != DrawMode::All) filter = [this] { return frameWanted(); };
  s.renderer = host::makeRenderer(*s.context, std::move(filter));
  if (!options_.frameStatsPath.empty()) s.frameStats = std::make_unique<FrameStats>();
}

int Host::finish(int code) {
  RunState& s = *state_;
  finishShots();
  if (s.exitCode != kExitOk) code = s.exitCode;
  if (s.frameStats && !s.frameStats->write(options_.frameStatsPath)) {
    if (code == kExitOk) code = kExitFailed;  // write() has logged why
  } else if (s.frameStats && FrameStats::formatFor(options_.frameStatsPath) != FrameStats::Format::Table) {
    // The file is for tools; the table is for the one who ran it.
    std::fputs(s.frameStats->table().c_str(), stderr);
  }
  stopEngine(s.renderer.get(), s.tracing ? &s.trace : nullptr);
  s.script.reset();
  s.monkey.reset();
  s.record.close();
  s.java.reset();
  releaseEngine(s.renderer, s.context);
  s.window.reset();
  s.context = nullptr;
  s.app.reset();
  s.promo.stop();
  SettingsStore::shared().close();
  if (s.invariants) s.invariants->detach();
  s.trace.detach();
  s.trace.close();
  return code;
}

int hostMain(int argc, char** argv, const Host::AppFactory& makeApp) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = HostOptionsParser::parse(args, error);
  if (!options) {
    printError(error);
    return Host::kExitUsage;
  }
  if (options->help) {
    std::fputs(HostOptionsParser::helpText().c_str(), stdout);
    return Host::kExitOk;
  }
  Host host(std::move(*options));
  return host.run(makeApp);
}

}  // namespace gd::host
