#include "host/host_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "host/host_config.h"

namespace gd::host {
namespace {

bool toDouble(const std::string& s, double& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && errno == 0 && *end == '\0' && std::isfinite(out);
}

bool toInt(const std::string& s, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(s.c_str(), &end, 10);
  return !s.empty() && errno == 0 && *end == '\0' && out >= lo && out <= hi;
}

// Seconds >= 0, or "never" (-1) when allowed.
bool toSeconds(const std::string& s, bool neverAllowed, double& out) {
  if (neverAllowed && s == "never") {
    out = -1;
    return true;
  }
  return toDouble(s, out) && out >= 0;
}

}  // namespace

std::string HostOptionsParser::helpText() {
  return R"(Usage: glowday [options]

Runs the game in a window (default) or headless.

Display and time
  --headless              no window: EGL surfaceless context, fixed step of 1/30 s, as fast
                          as the machine allows
  --frame WxH             frame size in pixels (default 960x640; the window's first size)
  --until S               stop after S game seconds
  --until-frames N        stop after N frames have been run and shown (with --trace, the
                          "end" line follows the Nth frame at once: 1 times a launch)
  --kill-at-frame N       after N frames the program kills itself (SIGKILL): no clean
                          end, no "end" line; what a killed app leaves behind, for tests
                          that launch again on the same --writable folder
  --seed N                seed of the game's random numbers (default: the --monkey SEED,
                          else from the clock)
  --inspector             window: start with the inspector shown (F1 shows and hides it:
                          the node under the mouse, its @path, which Ctrl+click copies,
                          its box and values; a level's waiting steps, timelines, gate)
  --watch                 window: when a file under the asset sources changes, rebuild
                          the assets and re-create the running scene (F5 does it once)
  --quiet                 no progress line on standard error in headless runs
  --verbose               also print the game's own debug lines ("[game] ...") on standard
                          error (they are always in the trace)

Files
  --assets DIR            asset tree (default: the build's assets)
  --writable DIR          writable directory (settings store, pictures)
  --script FILE           run a script of commands (see below)
  --monkey SEED           headless: a monkey plays the game by itself, deterministic for
                          its seed (taps and drags mostly on the running scene's visible
                          nodes, back keys, replies of the Java part); the game's --seed
                          defaults to SEED; stop it with --until S; the game's
                          promises are checked on every frame (--invariants)
  --guide P               with --monkey: the share of its actions (0 to 1, default 0.5)
                          that do what the running scene waits for (a level's waiting
                          step, a held tool dragged to its target, the grids, the popup's
                          buttons once ready, the capture and the photo scene's buttons)
  --invariants            check the game's promises after every frame (one level-up
                          popup at a time, no step under it, leaving stops sequences, a
                          way out within 10 s, no touch gate closed over 12 s, no looping
                          sound outliving its scene, launch keys readable); each broken
                          one is an "invariant" error line and the run fails
  --record FILE           with --monkey: write what the monkey did as a script, which
                          --script replays to the same trace (its first lines give the
                          command line); in the window: write the play's input (touches,
                          back keys, the Java part's replies) with waits, one event a frame
  --trace FILE            write the trace (JSON Lines) to FILE
  --frame-stats FILE      at the end, write per scene the frame count, the median and 99th
                          percentile of update, draw, GPU wait and CPU time, and the
                          longest frame with its cause (docs/performance.md); FILE.json:
                          the same with every frame, as JSON; FILE.csv: one row a frame
                          (both also print the table on standard error)
  --shots DIR             folder of screenshots (script "shot" and --shot-every)
  --shot-every S          save a screenshot every S game seconds into --shots DIR
  --draw all|shots|none   headless: which frames are drawn. all (default): every one;
                          shots: only the screenshots ("shot", --shot-every) and the
                          frames the game captures itself; the rest run as before (logic,
                          touches, the game's pixel tests) and only their drawing is left
                          out; none: only the frames the game captures itself ("shot"
                          commands are skipped; not with --shot-every)

The app's Java part (stand-in)
  --java sim|silent       sim (default): answer as a phone would; silent: record every
                          message, answer none (a script plays the Java part)
  --banner-height PX      banner height reported to the game, device pixels (default 100)
  --banner-delay S|never  delay of the banner-height report (default 0.5)
  --interstitial-load S|never   delay from the interstitial request to "returnFromAD"
                          (default 1.0)
  --interstitial-show S|never   how long a shown interstitial covers the game before
                          "onCloseReturn" (default 3.0; never: it is never closed)
  --video-show S          how long the video ad covers the game (default 5.0)
  --gallery DIR           where "savePhoto" copies the picture (default <writable>/gallery)

Network
  --promo-host URL|none   promotion host for the game (default: the embedded loopback
                          server serving the assets' "promotion" folder)
  --net-wait MS           wall time a frame waits for running transfers (default 1000
                          headless, 0 in the window)
  --open-urls             let the open-URL service start the desktop browser for http(s)
                          links (off by default; every request is traced either way)

  --help                  this text

Script commands (one per line, # starts a comment; points are design points, origin
bottom left, or @name / @a/b/c for the centre of a node's world bounding box; times S are
game seconds, 0 to 86400):
  wait S | tap [F] P | down [F] P | move [F] P | up [F] P | cancel [F] P
  drag [F] P1 P2 S | key back   (F: the finger, 1 to 10, default 1)
  java JSON | java-file FILE | shot FILE.png | set KEY bool|int|string VALUE
  probe @name | fail capture (the next screen capture fails, as on a full disk) | quit

In the window: the mouse is the finger, Escape or Backspace is the back key; minimising
sends the app to the background.
)";
}

std::optional<HostOptions> HostOptionsParser::parse(const std::vector<std::string>& args,
                                                    std::string& error) {
  HostOptions o;
  o.java.bannerHeight = config::kBannerHeight;
  o.java.bannerDelay = config::kBannerReplyDelay;
  o.java.interstitialLoad = config::kInterstitialLoadDelay;
  o.java.interstitialShow = config::kInterstitialShowTime;
  o.java.videoShow = config::kVideoShowTime;
  bool frameGiven = false;

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    auto bad = [&](const std::string& v, const char* what) {
      error = a + ": " + what + ", got '" + v + "'";
      return std::nullopt;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--open-urls") {
      o.openUrls = true;
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--inspector") {
      o.inspector = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--invariants") {
      o.invariants = true;
    } else if (a == "--guide") {
      if (!value(v)) return std::nullopt;
      double p = 0;
      if (!toDouble(v, p) || p < 0 || p > 1) return bad(v, "expected a share from 0 to 1");
      o.guide = p;
    } else if (a == "--frame") {
      if (!value(v)) return std::nullopt;
      size_t x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !toInt(v.substr(0, x), 1, config::kMaxFrameSide, w) ||
          !toInt(v.substr(x + 1), 1, config::kMaxFrameSide, h)) {
        return bad(v, "expected WxH in pixels (1 to 8192 each)");
      }
      o.frameWidth = static_cast<int>(w);
      o.frameHeight = static_cast<int>(h);
      frameGiven = true;
    } else if (a == "--java") {
      if (!value(v)) return std::nullopt;
      if (v == "sim") {
        o.java.mode = JavaMode::Sim;
      } else if (v == "silent") {
        o.java.mode = JavaMode::Silent;
      } else {
        return bad(v, "expected sim or silent");
      }
    } else if (a == "--draw") {
      if (!value(v)) return std::nullopt;
      if (v == "all") {
        o.draw = DrawMode::All;
      } else if (v == "shots") {
        o.draw = DrawMode::Shots;
      } else if (v == "none") {
        o.draw = DrawMode::None;
      } else {
        return bad(v, "expected all, shots or none");
      }
    } else if (a == "--promo-host") {
      if (!value(v)) return std::nullopt;
      if (v != "none" && v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
        return bad(v, "expected an http:// or https:// URL, or none");
      }
      while (v.size() > 1 && v.back() == '/') v.pop_back();
      o.promoHost = v;
    } else if (a == "--seed" || a == "--monkey") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      errno = 0;
      unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || v[0] == '-' || errno != 0 || *end != '\0')
        return bad(v, "expected a whole number >= 0");
      (a == "--seed" ? o.seed : o.monkey) = n;
    } else if (a == "--shot-every" || a == "--until" || a == "--video-show") {
      if (!value(v)) return std::nullopt;
      double s = 0;
      if (!toSeconds(v, false, s)) return bad(v, "expected seconds (a number >= 0)");
      (a == "--shot-every" ? o.shotEvery : a == "--until" ? o.until : o.java.videoShow) = s;
    } else if (a == "--banner-delay" || a == "--interstitial-load" || a == "--interstitial-show") {
      if (!value(v)) return std::nullopt;
      double s = 0;
      if (!toSeconds(v, true, s)) return bad(v, "expected seconds (a number >= 0) or never");
      (a == "--banner-delay"        ? o.java.bannerDelay
       : a == "--interstitial-load" ? o.java.interstitialLoad
                                    : o.java.interstitialShow) = s;
    } else if (a == "--banner-height") {
      if (!value(v)) return std::nullopt;
      long long px = 0;
      if (!toInt(v, 0, config::kMaxFrameSide, px)) return bad(v, "expected pixels (0 to 8192)");
      o.java.bannerHeight = static_cast<int>(px);
    } else if (a == "--until-frames" || a == "--kill-at-frame") {
      if (!value(v)) return std::nullopt;
      long long n = 0;
      if (!toInt(v, 1, 1LL << 40, n)) return bad(v, "expected a whole number of frames >= 1");
      (a == "--until-frames" ? o.untilFrames : o.killAtFrame) = n;
    } else if (a == "--net-wait") {
      if (!value(v)) return std::nullopt;
      long long ms = 0;
      if (!toInt(v, 0, 60000, ms)) return bad(v, "expected milliseconds (0 to 60000)");
      o.netWaitMs = static_cast<int>(ms);
    } else if (a == "--assets" || a == "--writable" || a == "--script" || a == "--trace" || a == "--shots" ||
               a == "--gallery" || a == "--record") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) return bad(v, "expected a path");
      (a == "--assets"     ? o.assetDir
       : a == "--writable" ? o.writableDir
       : a == "--script"   ? o.scriptPath
       : a == "--trace"    ? o.tracePath
       : a == "--shots"    ? o.shotsDir
       : a == "--record"   ? o.recordPath
                           : o.java.galleryDir) = v;
    } else if (a == "--frame-stats") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) return bad(v, "expected a path");
      o.frameStatsPath = v;
    } else {
      error = "unknown option '" + a + "' (try --help)";
      return std::nullopt;
    }
  }
  if (!frameGiven) {
    o.frameWidth = config::kDefaultFrameWidth;
    o.frameHeight = config::kDefaultFrameHeight;
  }
  if (o.monkey) {
    if (!o.scriptPath.empty()) {
      error = "--monkey and --script exclude each other (the monkey makes its own script)";
      return std::nullopt;
    }
    o.headless = true;
    o.invariants = true;
  } else if (!o.recordPath.empty() && o.headless) {
    error = "--record needs --monkey SEED or the window (a headless script is already a record)";
    return std::nullopt;
  }
  if (o.draw != DrawMode::All && !o.headless) {
    error = std::string("--draw ") + (o.draw == DrawMode::Shots ? "shots" : "none") +
            " needs --headless (a window shows every frame)";
    return std::nullopt;
  }
  if (o.draw == DrawMode::None && o.shotEvery > 0) {
    error = "--shot-every cannot be used with --draw none (no screenshot is drawn)";
    return std::nullopt;
  }
  if (o.shotEvery > 0 && o.shotsDir.empty()) {
    error = "--shot-every needs --shots DIR";
    return std::nullopt;
  }
  return o;
}

}  // namespace gd::host
