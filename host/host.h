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

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/application.h"
#include "host/host_options.h"

namespace gd::host {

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
  struct State;
  void runHeadless();
  void runWindow();
  void frame();
  /// Reads the frame back for the shots asked for in it; a worker encodes and writes them.
  /// `traceTime`: the frame's time in the trace, which their log lines will carry.
  void saveShots(double traceTime);
  /// Waits for the last frame's shots and reports them (log lines, a failed script shot
  /// stops the run) as of that frame: called first thing in the next frame and at the end.
  void finishShots();
  /// Hands the monkey's next action to the script runner (and the record).
  void feedMonkey();
  [[nodiscard]] bool shouldStop() const;
  /// An automatic shot (--shot-every) is due at the current game time.
  [[nodiscard]] bool autoShotDue() const;
  /// The frame is to be drawn: always with --draw all, else when a shot is due.
  [[nodiscard]] bool frameWanted() const;
  int finish(int code);

  HostOptions options_;
  std::string promoHost_;
  std::unique_ptr<State> state_;
};

/// main() of glowday: parses the command line, prints --help or option errors, runs a Host.
int hostMain(int argc, char** argv, const Host::AppFactory& makeApp);

}  // namespace gd::host
