#pragma once
// What the pieces of one Host::run share (host.cpp, startup_checks.cpp, script_setup.cpp,
// host_frame.cpp, host_shots.cpp, headless_loop.cpp, window_loop.cpp): the run's parts and
// its state from set-up to finish. Main thread only.

#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/platform/application.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/render/window_context.h"
#include "host/frame_stats.h"
#include "host/invariants.h"
#include "host/java_stand_in.h"
#include "host/monkey.h"
#include "host/node_overlay.h"
#include "host/promo_server.h"
#include "host/script_recorder.h"
#include "host/script_runner.h"
#include "host/trace_writer.h"

namespace gd::host {

/// Prints "glowday: MESSAGE" on standard error.
void printError(const std::string& message);

/// Slack when comparing accumulated game time with a time given on the command line.
constexpr double kTimeSlack = 1e-6;

struct RunState {
  using Clock = std::chrono::steady_clock;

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
  std::unique_ptr<Monkey> monkey;          // --monkey: hands its actions to `script`
  ScriptRecorder record;                   // --record: the monkey's actions, or the window's input
  bool recordInput = false;                // --record in the window
  NodeOverlay inspector;                   // window: F1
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

  bool stop = false;
  long long framesRun = 0;  // frames that ran to their end (--until-frames)
  int exitCode = 0;         // Host::kExitOk until something fails
  std::string scriptFile;

  Clock::time_point started = Clock::now(), lastProgress = Clock::now();
};

}  // namespace gd::host
