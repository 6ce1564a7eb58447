#pragma once
// The desktop host: sets up the engine (files, audio, GL context, renderer, view), the
// stand-in for the app's Java part, the promotion server, the trace and the script, creates
// the application object and runs the frame loop, in a window or headless.
//
// Frame order: network completions (HttpClient::pump), replies of the Java part that are
// due, the script's input for this frame (or the window's events), one director frame of
// 1/30 s (logic, then drawing), the Java part's overlays, screenshots, then the frame is
// shown. With --draw shots (headless) a frame that is neither a screenshot nor captured by
// the game is visited but not drawn, and gets no overlays; --draw none draws only the frames
// the game captures and takes no screenshots. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "host/host_options.h"

namespace gd {
class FrameTimer;
}  // namespace gd

namespace gd::host {

struct RunState;
struct ScriptCommand;

class Host {
 public:
  using AppFactory = std::function<std::unique_ptr<Application>()>;

  /// Exit statuses of run().
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailed = 1;  // a resource or a script command failed
  static constexpr int kExitUsage = 2;   // bad options or a script that does not parse

  explicit Host(HostOptions options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  /// Runs until the game ends, the script quits or ends (headless), --until has passed, or
  /// the window is closed; problems are printed on standard error. Returns an exit status.
  int run(const AppFactory& makeApp);

  /// The promotion host handed to the game (also stored under the settings key
  /// "promoHost"): the embedded server's base URL, the --promo-host URL, or "" for none.
  [[nodiscard]] const std::string& promoHost() const { return promoHost_; }

 private:
  // A run's set-up, step by step (host.cpp; the checks in startup_checks.cpp, the script's
  // pieces in script_setup.cpp).
  [[nodiscard]] bool openTrace();
  void attachInvariants();
  void useFolders();
  [[nodiscard]] bool openRecord();
  [[nodiscard]] uint64_t seedRandom() const;
  void startPromoHost();
  void connectJavaStandIn();
  void startScript(std::vector<ScriptCommand> commands, uint64_t seed);
  /// The application object, its drawing surface and renderer, then its launch.
  [[nodiscard]] int startApp(const AppFactory& makeApp);
  [[nodiscard]] bool openSurface();
  void makeRenderer();
  /// The end of a run, whichever way it ended: the parts are let go in order.
  int finish(int code);

  // The loops (headless_loop.cpp, window_loop.cpp).
  void runHeadless();
  /// Headless: a line on standard error now and then on how fast the run goes.
  void reportProgress();
  void runWindow();
  [[nodiscard]] bool shouldStop() const;

  // One frame (host_frame.cpp).
  /// Runs one frame; false when it stopped before its end (the run stops, or the game ended).
  bool frame();
  /// Carries out the script's commands due before this frame; false when the run stops.
  [[nodiscard]] bool playScript();
  /// Hands the monkey's next action to the script runner (and the record).
  void feedMonkey();
  /// While recording the window: the input event waiting for this frame, and the frame's wait.
  void playRecordedInput();
  void checkInvariants();
  /// The frame after the director's: overlays, shots and showing it.
  void showFrame(double frameTime, FrameTimer* timer);

  // Screenshots (host_shots.cpp).
  /// An automatic shot (--shot-every) is due at the current game time.
  [[nodiscard]] bool autoShotDue() const;
  /// The frame is to be drawn: always with --draw all, else when a shot is due.
  [[nodiscard]] bool frameWanted() const;
  /// Adds the --shot-every shot that is due, if one is.
  void queueAutoShot();
  /// Reads the frame back for the shots asked for in it; a worker encodes and writes them.
  /// `traceTime`: the frame's time in the trace, which their log lines will carry.
  void saveShots(double traceTime);
  /// Waits for the last frame's shots and reports them (log lines, a failed script shot
  /// stops the run) as of that frame: called first thing in the next frame and at the end.
  void finishShots();

  HostOptions options_;
  std::string promoHost_;
  std::unique_ptr<RunState> state_;
};

/// main() of glowday: parses the command line, prints --help or option errors, runs a Host.
int hostMain(int argc, char** argv, const Host::AppFactory& makeApp);

}  // namespace gd::host
