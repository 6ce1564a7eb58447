#pragma once
// The command line of glowday. parse() never exits; the caller prints help or errors.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gd::host {

enum class JavaMode {
  Sim,    // answers the game's messages as a phone would
  Silent  // records every message and answers none (a script plays the Java part)
};

/// How the stand-in for the app's Java part behaves. Times in game seconds; a negative
/// time means "never" (no reply, or an ad that never closes).
struct JavaOptions {
  JavaMode mode = JavaMode::Sim;
  int bannerHeight = 0;         // device pixels reported to the game
  double bannerDelay = 0;       // from "loadAdMobBanner" to the height report
  double interstitialLoad = 0;  // from "requestAdMobInterstitial" to "returnFromAD"
  double interstitialShow = 0;  // the interstitial covers the game, then "onCloseReturn"
  double videoShow = 0;         // the video ad covers the game
  std::string galleryDir;       // "" = <writable>/gallery
};

/// Which frames a headless run draws.
enum class DrawMode {
  All,   // every frame
  Shots,  // only the frames saved as screenshots and those the game itself captures; the rest
          // run their logic and are visited, not drawn
  None    // only the frames the game itself captures (update-only runs); screenshots are
          // not taken
};

struct HostOptions {
  bool help = false;
  bool headless = false;
  int frameWidth = 0, frameHeight = 0;  // pixels; filled with the defaults by parse()
  JavaOptions java;
  /// "" = the embedded server; "none" = no promotion host; else a base URL.
  std::string promoHost;
  std::string assetDir;  // "" = the build's asset tree
  std::string writableDir;
  std::optional<uint64_t> seed;
  std::string scriptPath;
  /// --monkey: the seed of the monkey that plays the game by itself (implies headless; the
  /// game's own seed defaults to it). Nothing: no monkey.
  std::optional<uint64_t> monkey;
  /// --guide: the share of the monkey's actions that do what the running scene waits for.
  double guide = 0.5;
  /// --invariants (on with --monkey): the game's promises are checked after every frame.
  bool invariants = false;
  /// --record: where the monkey writes what it did, as a script.
  std::string recordPath;
  std::string tracePath;
  std::string frameStatsPath;  // --frame-stats: "" = none
  std::string shotsDir;
  double shotEvery = 0;  // game seconds; 0 = off
  DrawMode draw = DrawMode::All;
  double until = -1;  // game seconds; < 0 = run until the game or the script ends
  /// --until-frames: stop after this many frames; 0 = no limit.
  long long untilFrames = 0;
  /// --kill-at-frame: after this many frames the process kills itself (SIGKILL), leaving
  /// what a killed app leaves; 0 = never.
  long long killAtFrame = 0;
  bool openUrls = false;
  bool quiet = false;
  /// --verbose: the game's own "[game]" information lines go to standard error too.
  bool verbose = false;
  int netWaitMs = -1;  // < 0: the mode's default

  bool inspector = false;  // --inspector: the window starts with the inspector shown
  bool watch = false;      // --watch: window, hot reload when an asset source changes
};

class HostOptionsParser {
 public:
  /// Parses argv[1..]. On a bad option, returns nothing and fills `error`.
  [[nodiscard]] static std::optional<HostOptions> parse(const std::vector<std::string>& args,
                                                        std::string& error);
  /// The --help text.
  [[nodiscard]] static std::string helpText();
};

}  // namespace gd::host
