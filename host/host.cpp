#include "host/host.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "bridge/native_bridge.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/events/event_dispatcher.h"
#include "engine/net/http_client.h"
#include "engine/platform/director.h"
#include "engine/system/file_utils.h"
#include "host/frame_stats.h"
#include "engine/system/sdl_library.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/url_opener.h"
#include "engine/render/headless_context.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_cache.h"
#include "engine/render/window_context.h"
#include "engine/render/worker_pool.h"
#include "engine/scene/scene.h"
#include "host/engine_run.h"
#include "host/host_config.h"
#include "host/hot_reload.h"
#include "host/invariants.h"
#include "host/java_overlay.h"
#include "host/java_stand_in.h"
#include "host/monkey.h"
#include "host/node_overlay.h"
#include "host/promo_server.h"
#include "host/script_recorder.h"
#include "host/script_runner.h"
#include "host/trace_writer.h"

#ifndef GLOWDAY_ASSET_DIR
#define GLOWDAY_ASSET_DIR "assets"
#endif

namespace gd::host {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// SDL is loaded by the window; the window loop runs only with one open.
const SdlLibrary& sdl() { return SdlLibrary::get(); }

// Slack when comparing accumulated game time with a time given on the command line.
constexpr double kTimeSlack = 1e-6;
// The mouse's touch id.
constexpr int kMouseTouchId = 0;

// Seconds as short as they stay exact ("120", "0.5").
std::string formatSeconds(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

void printError(const std::string& message) { std::fprintf(stderr, "glowday: %s\n", message.c_str()); }

std::optional<std::string> readFile(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return std::nullopt;  // opens, but reads nothing
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

// Makes `dir` if needed and checks that a file can be made in it; "" when it can, else why
// not. (Permission bits alone do not tell: root ignores them, a read-only mount does not.)
std::string unwritableFolder(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return ec.message();
  if (!fs::is_directory(dir, ec)) return "not a folder";
  std::string probe = (fs::path(dir) / ".glowday-write-check-XXXXXX").string();
  int fd = mkstemp(probe.data());
  if (fd < 0) return std::strerror(errno);
  close(fd);
  unlink(probe.c_str());
  return "";
}

KeyCode keyFor(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_RETURN:
      return KeyCode::Enter;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_MENU:
      return KeyCode::Menu;
    default:
      return KeyCode::Unknown;
  }
}

}  // namespace

struct Host::State {
  TraceWriter trace;
  bool tracing = false;
  PromoServer promo;
  std::unique_ptr<Application> app;
  GLContext* context = nullptr;           // the one below, or the kept headless context
  std::unique_ptr<WindowContext> window;  // window mode
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<FrameStats> frameStats;  // --frame-stats
  std::unique_ptr<JavaStandIn> java;
  std::unique_ptr<ScriptRunner> script;
  bool scriptDone = false;
  std::unique_ptr<Monkey> monkey;  // --monkey: hands its actions to `script`
  ScriptRecorder record;           // --record: the monkey's actions, or the window's input
  bool recordInput = false;        // --record in the window
  NodeOverlay inspector;           // window: F1
  std::unique_ptr<Invariants> invariants;  // --invariants: checked after every frame

  // Window input while recording: one event a frame, as a script replays it.
  struct Input {
    enum Kind { Down, Move, Up, Back } kind;
    Vec2 px;
  };
  std::deque<Input> pendingInput;
  std::function<void(const Input&)> deliverInput;  // set by the window loop

  struct Shot {
    std::string path;
    int line = 0;  // 0: an automatic shot
  };
  std::vector<Shot> shots;
  bool shotsSkipped = false;  // --draw none: a shot was asked for and left out
  // The shots of the last frame drawn, being encoded and written on a worker.
  struct Writing {
    std::vector<Shot> shots;
    double time = 0;  // the frame's trace time, for their log lines
    std::shared_ptr<std::vector<char>> written;
    std::future<void> done;
  };
  std::optional<Writing> writing;
  double nextAutoShot = 0;

  bool background = false;
  bool mouseDown = false, mouseTaken = false, keyTaken = false;
  bool stop = false;
  long long framesRun = 0;  // frames that ran to their end (--until-frames)
  int exitCode = kExitOk;
  std::string scriptFile;

  Clock::time_point started = Clock::now(), lastProgress = Clock::now();
};

Host::Host(HostOptions options) : options_(std::move(options)) {}

Host::~Host() = default;

int Host::run(const AppFactory& makeApp) {
  state_ = std::make_unique<State>();
  State& s = *state_;
  Director& director = Director::shared();
  director.reset();

  // A window needs a display: said at once, before anything starts.
  if (!options_.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
      !std::getenv("SDL_VIDEODRIVER")) {
    printError(
        "no display (DISPLAY is not set): run headless with --headless (e.g. --headless --until 60 "
        "--shots out --shot-every 5), or under xvfb-run -a");
    return kExitUsage;
  }
  // The script first: a script that does not parse stops the run before anything starts.
  std::vector<ScriptCommand> commands;
  if (!options_.scriptPath.empty()) {
    auto text = readFile(options_.scriptPath);
    if (!text) {
      std::error_code ec;
      printError("cannot read the script " + options_.scriptPath +
                 (fs::is_directory(options_.scriptPath, ec) ? ": it is a folder" : ""));
      return kExitUsage;
    }
    ScriptParseError error;
    auto parsed = Script::parse(*text, error);
    if (!parsed) {
      printError(options_.scriptPath + ":" + std::to_string(error.line) + ": " + error.message);
      return kExitUsage;
    }
    commands = std::move(*parsed);
    s.scriptFile = options_.scriptPath;
  }

  // The game's own debug lines stay in the trace; the console shows them with --verbose.
  setStderrQuietModules(options_.verbose ? std::vector<std::string>{} : std::vector<std::string>{"game"});

  // The folders the run reads from and writes to, before anything starts.
  if (!options_.assetDir.empty()) {
    std::error_code ec;
    if (!fs::is_directory(options_.assetDir, ec)) {
      printError("--assets " + options_.assetDir +
                 (fs::exists(options_.assetDir, ec) ? ": not a folder" : ": no such folder"));
      return kExitUsage;
    }
  }
  struct {
    const char* option;
    std::string dir;
  } outputs[] = {
      {"--writable", options_.writableDir},
      {"--shots", options_.shotsDir},
      {"--frame-stats",
       options_.frameStatsPath.empty() ? "" : fs::absolute(options_.frameStatsPath).parent_path().string()},
  };
  if (std::error_code ec; !options_.frameStatsPath.empty() && fs::is_directory(options_.frameStatsPath, ec)) {
    printError("--frame-stats " + options_.frameStatsPath + ": a folder, not a file");
    return kExitFailed;
  }
  for (const auto& out : outputs) {
    if (out.dir.empty()) continue;
    std::string why = unwritableFolder(out.dir);
    if (!why.empty()) {
      printError(std::string(out.option) + ": cannot write into the folder " + out.dir + ": " + why);
      return kExitFailed;
    }
  }

  if (!options_.tracePath.empty()) {
    std::string error;
    if (!s.trace.open(options_.tracePath, error)) {
      printError(error);
      return kExitFailed;
    }
    s.trace.setClock([] { return Director::shared().gameTime(); });
    s.trace.attach();
    s.tracing = true;
  }

  if (options_.invariants) {
    s.invariants = std::make_unique<Invariants>();
    s.invariants->attach();
  }

  FileUtils& files = FileUtils::shared();
  files.setDefaultRoot(options_.assetDir.empty() ? std::string(GLOWDAY_ASSET_DIR) : options_.assetDir);
  if (!options_.writableDir.empty()) files.setWritablePath(options_.writableDir);
  // The store follows the writable directory of this run (a host run again in one process
  // may be given another one).
  SettingsStore::shared().openAt(files.writablePath() + gd::config::kSettingsFile);

  if (!options_.recordPath.empty()) {
    std::string error;
    if (!s.record.open(options_.recordPath, error)) {
      printError(error);
      return finish(kExitFailed);
    }
    s.recordInput = !options_.monkey;
  }

  uint64_t seed = options_.seed     ? *options_.seed
                  : options_.monkey ? *options_.monkey
                                    : (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
  Random::shared().seed(seed);
  std::srand(static_cast<unsigned>(seed));
  logInfo("host", "random seed " + std::to_string(seed));

  // Headless runs record the game's audio calls; the window's sound device is opened once
  // the window is up, on a thread of its own (below).
  AudioEngine& audio = AudioEngine::shared();
  audio.useRecorder();
  audio.setClock([] { return Director::shared().gameTime(); });

  // The promotion host, handed to the game through the settings store.
  if (options_.promoHost.empty()) {
    std::string error;
    std::string root = (fs::path(files.defaultRoot()) / config::kPromoFolder).string();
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

  UrlOpener::shared().setLaunchEnabled(options_.openUrls);

  // The Java part: messages from the game go to the stand-in; its replies come back to the
  // bridge's entry point from the stand-in's own thread.
  s.java = std::make_unique<JavaStandIn>(options_.java, files.writablePath(), [&s](const std::string& text) {
    // The main thread waits for each delivery, so the record is not written to at once.
    if (s.recordInput) s.record.java(text);
    NativeBridge::shared().receive(text);
  });
  NativeBridge::shared().setSender([&s](const std::string& json) {
    auto decoded = decodeBridgeMessage(json);
    if (auto* m = std::get_if<BridgeMessage>(&decoded)) {
      s.java->receive(m->name, m->params.value_or(BridgeParams{}), Director::shared().gameTime());
    }
  });

  if (!commands.empty() || !options_.scriptPath.empty() || options_.monkey) {
    std::string dir = fs::path(options_.scriptPath).parent_path().string();
    ScriptRunner::Hooks hooks;
    hooks.deliverJava = [&s](const std::string& text) { s.java->deliverNow(text); };
    hooks.shot = [&s, this](const std::string& path, int line) {
      if (options_.draw == DrawMode::None) {
        if (!s.shotsSkipped) logInfo("host", "shots are skipped: --draw none draws no screenshot");
        s.shotsSkipped = true;
        return;
      }
      s.shots.push_back({path, line});
    };
    hooks.failCapture = [&s] {
      if (!s.renderer) return;
      s.renderer->failNextCapture();
      logInfo("host", "the next screen capture fails");
    };
    if (!options_.headless) {
      // In the window the inspector follows the script's touches too.
      hooks.touched = [&s](const char* phase, Vec2 design, int finger) {
        s.inspector.setMouse(design);
        if (s.recordInput) s.record.touch(phase, design, finger);
      };
    }
    if (s.recordInput) hooks.backKey = [&s] { s.record.backKey(); };
    s.script = std::make_unique<ScriptRunner>(std::move(commands),
                                              options_.monkey ? std::string("monkey") : options_.scriptPath,
                                              dir, options_.shotsDir, std::move(hooks));
  }
  if (options_.monkey) {
    s.monkey = std::make_unique<Monkey>(*options_.monkey, options_.guide);
    if (s.record.isOpen()) {
      std::string until = options_.until >= 0 ? " --until " + formatSeconds(options_.until) : "";
      s.record.comment("What glowday --monkey " + std::to_string(*options_.monkey) +
                       " did. Replay it with the run's other options and\n  glowday --headless --seed " +
                       std::to_string(seed) + until + " --script " + options_.recordPath);
    }
  }
  if (s.recordInput) {
    s.record.comment(
        "Played in the window. Replay it with the run's other options and\n  glowday --headless "
        "--java silent --seed " +
        std::to_string(seed) + " --frame " + std::to_string(options_.frameWidth) + "x" +
        std::to_string(options_.frameHeight) + " --script " + options_.recordPath);
  }

  // The application object, then the drawing surface it asks for.
  s.app = makeApp();
  if (!s.app) {
    printError("no application object");
    return finish(kExitFailed);
  }
  s.app->initGLContextAttrs();
  PixelSize frame{options_.frameWidth, options_.frameHeight};
  if (options_.headless) {
    s.context = keptHeadlessContext(frame);
  } else {
    WindowOptions wo;
    wo.size = frame;
    s.window = WindowContext::create(wo);
    s.context = s.window.get();
  }
  if (!s.context) {
    printError(options_.headless ? "cannot create the headless GL context (EGL surfaceless)"
                                 : "cannot open the window (is DISPLAY set?)");
    return finish(kExitFailed);
  }
  // The first frame does not wait for the sound system: SDL2_mixer is loaded and its device
  // opened on a thread, after the window's own libraries are in; what the game asks for
  // meanwhile is kept and played once the device is open (frame() hands over).
  if (!options_.headless) AudioEngine::shared().startSdl();
  s.renderer = std::make_unique<Renderer>(*s.context);
  director.setRenderer(s.renderer.get());
  // Frames that are neither shots nor captured by the game run their logic and are visited
  // as always; only their drawing is left out.
  if (options_.draw != DrawMode::All) s.renderer->setFrameFilter([this] { return frameWanted(); });
  s.renderer->setAsyncCaptures(true);  // PNG encoding leaves the frame
  if (!options_.frameStatsPath.empty()) s.frameStats = std::make_unique<FrameStats>();
  PixelSize fs0 = s.context->frameSize();
  director.view().setFrameSize({static_cast<float>(fs0.width), static_cast<float>(fs0.height)});
  director.setSceneChangedCallback([](Scene* scene) { trace::emit("scene", {{"name", sceneName(scene)}}); });

  if (!s.app->applicationDidFinishLaunching()) {
    printError("the application did not start");
    return finish(kExitFailed);
  }
  s.nextAutoShot = options_.shotEvery;

  if (options_.headless) {
    runHeadless();
  } else {
    runWindow();
  }
  return finish(s.exitCode);
}

bool Host::autoShotDue() const {
  return options_.shotEvery > 0 && Director::shared().gameTime() >= state_->nextAutoShot - kTimeSlack;
}

bool Host::frameWanted() const {
  return options_.draw == DrawMode::All || !state_->shots.empty() || autoShotDue();
}

bool Host::shouldStop() const {
  const State& s = *state_;
  const Director& d = Director::shared();
  if (s.stop || d.hasEnded()) return true;
  if (options_.untilFrames > 0 && s.framesRun >= options_.untilFrames) return true;
  return options_.until >= 0 && d.gameTime() >= options_.until - kTimeSlack;
}

void Host::frame() {
  State& s = *state_;
  finishShots();
  if (s.stop) return;
  Director& director = Director::shared();
  const double now = director.gameTime();
  s.trace.setTime(now);
  if (AudioEngine::shared().update() == AudioEngine::DeviceEvent::Failed)
    std::fprintf(stderr, "glowday: no sound device found; playing without sound\n");

  int waitMs =
      options_.netWaitMs >= 0 ? options_.netWaitMs : (options_.headless ? config::kHeadlessNetWaitMs : 0);
  HttpClient::shared().pump(std::chrono::milliseconds(waitMs));
  s.java->tick(now);

  if (s.monkey && s.script->idle()) feedMonkey();
  if (s.script && !s.scriptDone) {
    switch (s.script->beforeFrame()) {
      case ScriptRunner::Status::Running:
        break;
      case ScriptRunner::Status::Failed:
        printError(s.script->error());
        logError("host", "script stopped: " + s.script->error());
        s.exitCode = kExitFailed;
        s.stop = true;
        return;
      case ScriptRunner::Status::Quit:
        s.stop = true;
        return;
      case ScriptRunner::Status::Done:
        if (s.monkey) break;  // it gives more before the next frame
        s.scriptDone = true;
        // Headless, the end of the script ends the run unless a time limit was given.
        if (options_.headless && options_.until < 0) {
          s.stop = true;
          return;
        }
        break;
    }
  }
  if (director.hasEnded()) return;
  if (s.recordInput) {
    if (!s.pendingInput.empty()) {
      State::Input in = s.pendingInput.front();
      s.pendingInput.pop_front();
      if (s.deliverInput) s.deliverInput(in);
    }
    s.record.frame(director.animationInterval());
  }

  std::optional<FrameTimer> timer;
  if (s.frameStats) timer.emplace(s.renderer.get());
  director.mainLoop(director.animationInterval());
  if (director.hasEnded()) return;
  if (s.invariants) {
    for (const std::string& line : s.invariants->afterFrame()) {
      printError(line);
      logError("host", line);
      s.exitCode = kExitFailed;
    }
  }
  if (timer) timer->updateAndDrawDone();
  // Asked again after the frame, with the game time the frame filter saw.
  const bool shown = frameWanted();
  if (shown) JavaOverlay::draw(*s.java, *s.context);
  if (shown && s.inspector.isOn()) s.inspector.draw(*s.context);

  if (autoShotDue()) {
    char name[64];
    std::snprintf(name, sizeof name, "shot-%07lld.png", std::llround(director.gameTime() * 1000.0));
    s.shots.push_back({(fs::path(options_.shotsDir) / name).string(), 0});
    while (s.nextAutoShot <= director.gameTime() + kTimeSlack) s.nextAutoShot += options_.shotEvery;
  }
  if (!s.shots.empty()) saveShots(now);
  if (timer) timer->gpuWaitStarts();
  if (shown) s.context->swapBuffers();
  if (timer) s.frameStats->add(sceneName(director.runningScene()), timer->finish());
  s.trace.setTime(director.gameTime());
  ++s.framesRun;
  if (options_.killAtFrame > 0 && s.framesRun >= options_.killAtFrame) {
    // As the system kills an app: nothing more runs, no file is closed, no store checkpointed.
    std::raise(SIGKILL);
  }

  if (options_.headless && !options_.quiet) {
    auto wall = Clock::now();
    if (std::chrono::duration<double>(wall - s.lastProgress).count() >= config::kProgressInterval) {
      s.lastProgress = wall;
      double elapsed = std::chrono::duration<double>(wall - s.started).count();
      std::fprintf(stderr, "glowday: %.1f s of game time, %llu frames, %.0f frames/s\n", director.gameTime(),
                   static_cast<unsigned long long>(director.frameCount()),
                   elapsed > 0 ? static_cast<double>(director.frameCount()) / elapsed : 0.0);
    }
  }
}

void Host::feedMonkey() {
  State& s = *state_;
  std::vector<ScriptCommand> commands;
  for (const std::string& line : s.monkey->next()) {
    std::string error;
    // Through the parser, so the monkey runs exactly what its record says.
    if (auto c = Script::parseLine(line, 0, error)) {
      commands.push_back(std::move(*c));
    } else {
      logError("host", "the monkey made a line that does not parse: " + line + ": " + error);
      continue;
    }
    s.record.lines({line});
  }
  s.script->append(std::move(commands));
}

void Host::saveShots(double traceTime) {
  State& s = *state_;
  finishShots();
  auto img = std::make_shared<const Image>(shownFrame(*s.renderer));
  State::Writing w;
  w.shots = std::move(s.shots);
  s.shots.clear();
  w.time = traceTime;
  w.written = std::make_shared<std::vector<char>>(w.shots.size(), 0);
  std::vector<std::string> paths;
  for (const State::Shot& shot : w.shots) paths.push_back(shot.path);
  // The worker logs nothing: what it did is told on the main thread by finishShots.
  w.done = WorkerPool::shared().submit([img, paths = std::move(paths), written = w.written] {
    const std::optional<std::string> bytes = img->empty() ? std::nullopt : img->encodePng(PngWriter::Fast);
    for (size_t i = 0; bytes && i < paths.size(); ++i) {
      std::error_code ec;
      fs::path parent = fs::path(paths[i]).parent_path();
      if (!parent.empty()) fs::create_directories(parent, ec);
      std::ofstream out(paths[i], std::ios::binary | std::ios::trunc);
      out.write(bytes->data(), std::streamsize(bytes->size()));
      out.close();
      (*written)[i] = out.good();
    }
  });
  s.writing = std::move(w);
}

void Host::finishShots() {
  State& s = *state_;
  if (!s.writing) return;
  State::Writing w = std::move(*s.writing);
  s.writing.reset();
  w.done.wait();
  s.trace.setTime(w.time);
  for (size_t i = 0; i < w.shots.size(); ++i) {
    const State::Shot& shot = w.shots[i];
    const bool ok = (*w.written)[i] != 0;
    if (ok) {
      logInfo("host", "shot " + shot.path);
    } else if (shot.line > 0) {
      std::string msg =
          s.scriptFile + ":" + std::to_string(shot.line) + ": cannot write the shot " + shot.path;
      printError(msg);
      logError("host", "script stopped: " + msg);
      s.exitCode = kExitFailed;
      s.stop = true;
    } else {
      logWarn("host", "cannot write the shot " + shot.path);
    }
  }
  s.trace.setTime(Director::shared().gameTime());
}

void Host::runHeadless() {
  while (!shouldStop()) frame();
}

void Host::runWindow() {
  State& s = *state_;
  Director& director = Director::shared();
  auto& events = EventDispatcher::shared();
  SDL_Window* window = s.window->window();
  Clock::time_point due = Clock::now();
  const auto interval = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(director.animationInterval()));
  const auto maxBehind =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(gd::config::kMaxFrameStep));

  // Window coordinates to drawable pixels (they differ on high-density screens).
  auto toPixels = [&](int x, int y) {
    int ww = 0, wh = 0;
    sdl().GetWindowSize(window, &ww, &wh);
    PixelSize f = s.context->frameSize();
    float sx = ww > 0 ? static_cast<float>(f.width) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(f.height) / static_cast<float>(wh) : 1.0f;
    // A mouse dragged past the window's edge is a finger held at the screen's edge, so a
    // recorded play never holds a point that a script refuses as off the screen.
    return Vec2{std::clamp(static_cast<float>(x) * sx, 0.0f, static_cast<float>(f.width)),
                std::clamp(static_cast<float>(y) * sy, 0.0f, static_cast<float>(f.height))};
  };
  auto goBackground = [&] {
    if (s.background) return;
    s.background = true;
    logInfo("host", "window minimised: the app goes to the background");
    s.app->applicationDidEnterBackground();
    director.stopAnimation();
  };
  auto goForeground = [&] {
    if (!s.background) return;
    s.background = false;
    logInfo("host", "window restored: the app comes to the foreground");
    s.app->applicationWillEnterForeground();
    director.startAnimation();
    due = Clock::now();
  };

  // Hands one input event to the game (or to a shown ad screen); recorded while recording.
  s.deliverInput = [&](const State::Input& in) {
    const double now = director.gameTime();
    switch (in.kind) {
      case State::Input::Down:
        // An ad screen takes the click (its close button) and the rest of this press.
        s.mouseTaken = s.java->clickAdScreen(now);
        if (s.mouseTaken) break;
        events.dispatchTouchBegan(kMouseTouchId, in.px);
        if (s.recordInput) s.record.touch("down", director.view().viewToDesign(in.px));
        break;
      case State::Input::Move:
        if (s.mouseTaken) break;
        events.dispatchTouchMoved(kMouseTouchId, in.px);
        if (s.recordInput) s.record.touch("move", director.view().viewToDesign(in.px));
        break;
      case State::Input::Up:
        if (!s.mouseTaken) {
          events.dispatchTouchEnded(kMouseTouchId, in.px);
          if (s.recordInput) s.record.touch("up", director.view().viewToDesign(in.px));
        }
        s.mouseTaken = false;
        break;
      case State::Input::Back:
        // The back key closes an ad screen first, as on the phone.
        if (s.java->clickAdScreen(now)) break;
        if (s.recordInput) s.record.backKey();
        events.dispatchKeyPressed(KeyCode::Back);
        events.dispatchKeyReleased(KeyCode::Back);
        break;
    }
  };
  // While recording, events wait for their frame (one a frame, as a script plays them);
  // moves still waiting are replaced by the newest.
  auto queueInput = [&](State::Input::Kind kind, Vec2 px) {
    if (kind == State::Input::Move && !s.pendingInput.empty() &&
        s.pendingInput.back().kind == State::Input::Move) {
      s.pendingInput.back().px = px;
      return;
    }
    s.pendingInput.push_back({kind, px});
  };

  if (options_.inspector) s.inspector.toggle();
  HotReload reload(FileUtils::shared().defaultRoot());
  // Rebuilds the assets and re-creates the running scene; a failure is shown in the
  // inspector's overlay and the old scene keeps running.
  auto hotReload = [&] {
    std::string error = reload.rebuild();
    std::vector<std::string> warnings;
    if (error.empty()) error = HotReload::recreateRunningScene(&warnings);
    // A scene made with something missing (a picture, say) runs, but says what is missing.
    if (error.empty() && !warnings.empty()) {
      error = warnings.front();
      if (warnings.size() > 1) error += " (and " + std::to_string(warnings.size() - 1) + " more in the log)";
    }
    if (error.empty()) {
      s.inspector.setMessage("");
      return;
    }
    logWarn("host", "hot reload: " + error);
    s.inspector.setMessage("reload: " + error);
    if (!s.inspector.isOn()) s.inspector.toggle();
  };
  Clock::time_point nextWatch = Clock::now();
  if (options_.watch) (void)reload.sourcesChanged();  // notes the times
  auto toDesign = [&](int x, int y) { return director.view().viewToDesign(toPixels(x, y)); };

  while (!shouldStop()) {
    SDL_Event e;
    // In the background nothing runs: sleep until the window comes back.
    bool got = s.background ? sdl().WaitEventTimeout(&e, 100) != 0 : sdl().PollEvent(&e) != 0;
    while (got) {
      switch (e.type) {
        case SDL_QUIT:
          s.stop = true;
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
              PixelSize f = s.context->frameSize();
              director.view().setFrameSize({static_cast<float>(f.width), static_cast<float>(f.height)});
              logInfo("host", "frame " + std::to_string(f.width) + "x" + std::to_string(f.height));
              break;
            }
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
              goBackground();
              break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
              goForeground();
              break;
            default:
              break;
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button != SDL_BUTTON_LEFT || s.background) break;
          if (s.inspector.isOn() && (sdl().GetModState() & KMOD_CTRL)) {
            // The inspector's copy: the click does not reach the game.
            s.inspector.setMouse(toDesign(e.button.x, e.button.y));
            std::string path = s.inspector.pathUnderMouse();
            if (!path.empty() && sdl().SetClipboardText(path.c_str()) == 0) {
              s.inspector.setMessage("copied " + path);
              logInfo("host", "inspector: copied " + path);
            } else {
              s.inspector.setMessage(path.empty() ? "no @path finds this node"
                                                  : "cannot copy to the clipboard");
            }
            break;
          }
          if (s.recordInput) {
            s.mouseDown = true;
            queueInput(State::Input::Down, toPixels(e.button.x, e.button.y));
            break;
          }
          s.mouseDown = true;
          // An ad screen takes the click (its close button) and the rest of this press.
          s.mouseTaken = s.java->clickAdScreen(director.gameTime());
          if (!s.mouseTaken) events.dispatchTouchBegan(kMouseTouchId, toPixels(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          s.inspector.setMouse(toDesign(e.motion.x, e.motion.y));
          if (s.recordInput) {
            if (s.mouseDown) queueInput(State::Input::Move, toPixels(e.motion.x, e.motion.y));
            break;
          }
          if (s.mouseDown && !s.mouseTaken)
            events.dispatchTouchMoved(kMouseTouchId, toPixels(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button != SDL_BUTTON_LEFT || !s.mouseDown) break;
          if (s.recordInput) {
            s.mouseDown = false;
            queueInput(State::Input::Up, toPixels(e.button.x, e.button.y));
            break;
          }
          s.mouseDown = false;
          if (!s.mouseTaken) events.dispatchTouchEnded(kMouseTouchId, toPixels(e.button.x, e.button.y));
          s.mouseTaken = false;
          break;
        case SDL_KEYDOWN: {
          if (e.key.repeat) break;
          if (e.key.keysym.sym == SDLK_F1) {
            s.inspector.toggle();
            break;
          }
          if (e.key.keysym.sym == SDLK_F5) {
            hotReload();
            break;
          }
          KeyCode k = keyFor(e.key.keysym.sym);
          if (k == KeyCode::Unknown) break;
          if (s.recordInput) {
            // Only the back key is played by scripts; it is pressed and let go in one frame.
            if (isBackKey(k)) queueInput(State::Input::Back, {});
            break;
          }
          // The back key closes an ad screen first, as on the phone.
          s.keyTaken = isBackKey(k) && s.java->clickAdScreen(director.gameTime());
          if (!s.keyTaken) events.dispatchKeyPressed(k);
          break;
        }
        case SDL_KEYUP: {
          KeyCode k = keyFor(e.key.keysym.sym);
          if (k == KeyCode::Unknown || s.recordInput) break;
          if (isBackKey(k) && s.keyTaken) {
            s.keyTaken = false;
            break;
          }
          events.dispatchKeyReleased(k);
          break;
        }
        default:
          break;
      }
      got = sdl().PollEvent(&e) != 0;
    }
    if (s.background || shouldStop()) continue;
    if (options_.watch && Clock::now() >= nextWatch) {
      nextWatch = Clock::now() + std::chrono::seconds(1);
      if (reload.sourcesChanged()) hotReload();
    }

    // Real time: one frame of the animation interval each time one is due.
    auto now = Clock::now();
    if (now < due) {
      std::this_thread::sleep_for(due - now);
      continue;
    }
    due += interval;
    if (now - due > maxBehind) due = now;  // after a stall, do not rush to catch up
    frame();
  }
}

int Host::finish(int code) {
  State& s = *state_;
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
