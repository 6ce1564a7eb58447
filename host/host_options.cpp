/*
 * Turns the command line into a HostOptions, or into one error message, and builds the help text
 * from the same data. A constant table pairs each option's spelling with its help and a small
 * function that stores its value, so an option added there is both read and listed. parse() fills
 * the defaults, looks each argument up in the table and lets the entry convert and range-check the
 * value. The rules between options run last, because options may come in any order and some rules
 * change other fields.
 */
#include "host/host_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "host/host_config.h"

namespace gd::host {
namespace {

// Accepts the text only as a whole: "0.5" passes, while "0.5s" leaves end at the 's' and fails.
// The result is written to `out` even on failure; parse() then drops the whole HostOptions, so a
// half-stored value goes nowhere.
bool toDouble(const std::string& s, double& out) {
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value would
  // make a good number look bad.
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  // strtod also reads "inf" and "nan", which isfinite turns away; "1e999" is caught by errno. The
  // test for empty text is needed because there *end is '\0' at once, as after a full read.
  return !s.empty() && errno == 0 && *end == '\0' && std::isfinite(out);
}

bool toInt(const std::string& s, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(s.c_str(), &end, 10);
  return !s.empty() && errno == 0 && *end == '\0' && out >= lo && out <= hi;
}

// Lets int fields share the long long version above. The field is written only after the range
// test, so it keeps its old value on failure. The cast is unchecked: lo and hi must fit in T.
template <typename T>
bool toInt(const std::string& s, long long lo, long long hi, T& out) {
  long long n = 0;
  // `n` is a long long, so overload resolution prefers the plain function to this template and the
  // call does not recurse.
  if (!toInt(s, lo, hi, n)) return false;
  out = static_cast<T>(n);
  return true;
}

// A whole number >= 0, up to the full 64 bits (seeds).
bool toWhole(const std::string& s, std::optional<uint64_t>& out) {
  char* end = nullptr;
  errno = 0;
  // strtoull takes a minus sign and wraps the number round: "-1" would come back as
  // 18446744073709551615. Hence the look at the first character below.
  unsigned long long n = std::strtoull(s.c_str(), &end, 10);
  // A number past 64 bits sets errno to ERANGE and is refused instead of being cut to the largest
  // value.
  if (s.empty() || s[0] == '-' || errno != 0 || *end != '\0') return false;
  out = n;
  return true;
}

// Seconds >= 0, or "never" (-1) when allowed.
bool toSeconds(const std::string& s, bool neverAllowed, double& out) {
  if (neverAllowed && s == "never") {
    out = -1;
    return true;
  }
  // A typed "-1" is refused here, so on the command line the negative marker can be had only
  // through the word "never".
  return toDouble(s, out) && out >= 0;
}

// Refuses just the empty string, since "" in a path field of HostOptions stands for "not given".
// Whether the path exists is not looked at here.
bool toPath(const std::string& s, std::string& out) {
  out = s;
  return !s.empty();
}

// Splits at the first 'x': "960x640" gives "960" and "640". In "960x640x2" the second part is
// "640x2", which toInt refuses. The table's texts spell the upper limit out as 8192, so a change
// of kMaxFrameSide has to be repeated there.
bool toFrame(const std::string& s, HostOptions& o) {
  size_t x = s.find('x');
  // The npos test must come first: without an 'x', x + 1 would wrap to 0 and the whole text would
  // be read as the height.
  return x != std::string::npos && toInt(s.substr(0, x), 1, config::kMaxFrameSide, o.frameWidth) &&
         toInt(s.substr(x + 1), 1, config::kMaxFrameSide, o.frameHeight);
}

// Takes its own copy of the text because it trims it: a URL ending in "/promo//" is stored ending
// in "/promo", so a path can be joined to it with one slash.
bool toPromoHost(std::string s, std::string& out) {
  if (s != "none" && s.rfind("http://", 0) != 0 && s.rfind("https://", 0) != 0) return false;
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  out = s;
  return true;
}

// One of `names`, stored as the matching entry of `values`.
template <typename T, size_t N>
bool toChoice(const std::string& s, const char* const (&names)[N], const T (&values)[N], T& out) {
  // Both arrays share N, so lists of different length do not compile. Their order is not checked:
  // "shots" is found at index 1 and takes whatever stands at index 1 of `values`.
  for (size_t i = 0; i < N; ++i) {
    if (s == names[i]) {
      out = values[i];
      return true;
    }
  }
  return false;
}

// Each name list and the value list under it are matched by position; insert or move entries in
// both together. The names also appear in the option's value form and its "expected ..." text.
constexpr const char* kJavaNames[] = {"sim", "silent"};
constexpr JavaMode kJavaModes[] = {JavaMode::Sim, JavaMode::Silent};
constexpr const char* kDrawNames[] = {"all", "shots", "none"};
constexpr DrawMode kDrawModes[] = {DrawMode::All, DrawMode::Shots, DrawMode::None};

/// One command-line option: how --help shows it and how parse() reads it.
struct Option {
  const char* name;   // "--frame"
  const char* alias;  // another spelling, or nullptr
  const char* value;  // the value's form in --help ("WxH"); nullptr: a switch, no value
  const char* group;  // the --help heading it is listed under ("" = no heading)
  /// What a bad value gets told ("expected ..."); unused for switches.
  const char* expects;
  /// --help's description; each '\n' starts a line under the first.
  const char* help;
  /// Stores the value (a switch gets ""); false: the value is bad.
  bool (*apply)(HostOptions& o, const std::string& v);
};

// The headings also do the grouping: helpText() starts a new block when the group changes from one
// entry to the next, so options of one group have to stand together in the table.
constexpr const char* kDisplay = "Display and time";
constexpr const char* kFiles = "Files";
constexpr const char* kJava = "The app's Java part (stand-in)";
constexpr const char* kNetwork = "Network";
// These texts are the middle of a message that parse() builds, such as "--until: expected seconds
// (a number >= 0), got 'x'"; hence no capital and no full stop.
constexpr const char* kSeconds = "expected seconds (a number >= 0)";
constexpr const char* kSecondsOrNever = "expected seconds (a number >= 0) or never";
constexpr const char* kFrames = "expected a whole number of frames >= 1";
constexpr const char* kWhole = "expected a whole number >= 0";
constexpr const char* kPath = "expected a path";
// 1099511627776 frames, over a thousand years at 1/30 s each, so in practice just a bound for
// toInt. The LL matters: shifting a 32-bit int by 40 is undefined.
constexpr long long kMaxFrames = 1LL << 40;

// In --help order.
const Option kOptions[] = {
    {"--headless", nullptr, nullptr, kDisplay, nullptr,
     "no window: EGL surfaceless context, fixed step of 1/30 s, as fast\n"
     "as the machine allows",
     [](auto& o, auto&) { return o.headless = true; }},
    {"--frame", nullptr, "WxH", kDisplay, "expected WxH in pixels (1 to 8192 each)",
     "frame size in pixels (default 960x640; the window's first size)",
     [](auto& o, auto& v) { return toFrame(v, o); }},
    {"--until", nullptr, "S", kDisplay, kSeconds, "stop after S game seconds",
     [](auto& o, auto& v) { return toSeconds(v, false, o.until); }},
    {"--until-frames", nullptr, "N", kDisplay, kFrames,
     "stop after N frames have been run and shown (with --trace, the\n"
     "\"end\" line follows the Nth frame at once: 1 times a launch)",
     [](auto& o, auto& v) { return toInt(v, 1, kMaxFrames, o.untilFrames); }},
    {"--kill-at-frame", nullptr, "N", kDisplay, kFrames,
     "after N frames the program kills itself (SIGKILL): no clean\n"
     "end, no \"end\" line; what a killed app leaves behind, for tests\n"
     "that launch again on the same --writable folder",
     [](auto& o, auto& v) { return toInt(v, 1, kMaxFrames, o.killAtFrame); }},
    {"--seed", nullptr, "N", kDisplay, kWhole,
     "seed of the game's random numbers (default: the --monkey SEED,\n"
     "else from the clock)",
     [](auto& o, auto& v) { return toWhole(v, o.seed); }},
    {"--inspector", nullptr, nullptr, kDisplay, nullptr,
     "window: start with the inspector shown (F1 shows and hides it:\n"
     "the node under the mouse, its @path, which Ctrl+click copies,\n"
     "its box and values; a level's waiting steps, timelines, gate)",
     [](auto& o, auto&) { return o.inspector = true; }},
    {"--watch", nullptr, nullptr, kDisplay, nullptr,
     "window: when a file under the asset sources changes, rebuild\n"
     "the assets and re-create the running scene (F5 does it once)",
     [](auto& o, auto&) { return o.watch = true; }},
    {"--quiet", nullptr, nullptr, kDisplay, nullptr,
     "no progress line on standard error in headless runs",
     [](auto& o, auto&) { return o.quiet = true; }},
    {"--verbose", nullptr, nullptr, kDisplay, nullptr,
     "also print the game's own debug lines (\"[game] ...\") on standard\n"
     "error (they are always in the trace)",
     [](auto& o, auto&) { return o.verbose = true; }},

    {"--assets", nullptr, "DIR", kFiles, kPath, "asset tree (default: the build's assets)",
     [](auto& o, auto& v) { return toPath(v, o.assetDir); }},
    {"--writable", nullptr, "DIR", kFiles, kPath, "writable directory (settings store, pictures)",
     [](auto& o, auto& v) { return toPath(v, o.writableDir); }},
    {"--script", nullptr, "FILE", kFiles, kPath, "run a script of commands (see below)",
     [](auto& o, auto& v) { return toPath(v, o.scriptPath); }},
    {"--monkey", nullptr, "SEED", kFiles, kWhole,
     "headless: a monkey plays the game by itself, deterministic for\n"
     "its seed (taps and drags mostly on the running scene's visible\n"
     "nodes, back keys, replies of the Java part); the game's --seed\n"
     "defaults to SEED; stop it with --until S; the game's\n"
     "promises are checked on every frame (--invariants)",
     [](auto& o, auto& v) { return toWhole(v, o.monkey); }},
    {"--guide", nullptr, "P", kFiles, "expected a share from 0 to 1",
     "with --monkey: the share of its actions (0 to 1, default 0.5)\n"
     "that do what the running scene waits for (a level's waiting\n"
     "step, a held tool dragged to its target, the grids, the popup's\n"
     "buttons once ready, the capture and the photo scene's buttons)",
     [](auto& o, auto& v) { return toDouble(v, o.guide) && o.guide >= 0 && o.guide <= 1; }},
    {"--invariants", nullptr, nullptr, kFiles, nullptr,
     "check the game's promises after every frame (one level-up\n"
     "popup at a time, no step under it, leaving stops sequences, a\n"
     "way out within 10 s, no touch gate closed over 12 s, no looping\n"
     "sound outliving its scene, launch keys readable); each broken\n"
     "one is an \"invariant\" error line and the run fails",
     [](auto& o, auto&) { return o.invariants = true; }},
    {"--record", nullptr, "FILE", kFiles, kPath,
     "with --monkey: write what the monkey did as a script, which\n"
     "--script replays to the same trace (its first lines give the\n"
     "command line); in the window: write the play's input (touches,\n"
     "back keys, the Java part's replies) with waits, one event a frame",
     [](auto& o, auto& v) { return toPath(v, o.recordPath); }},
    {"--trace", nullptr, "FILE", kFiles, kPath, "write the trace (JSON Lines) to FILE",
     [](auto& o, auto& v) { return toPath(v, o.tracePath); }},
    {"--frame-stats", nullptr, "FILE", kFiles, kPath,
     "at the end, write per scene the frame count, the median and 99th\n"
     "percentile of update, draw, GPU wait and CPU time, and the\n"
     "longest frame with its cause (docs/performance.md); FILE.json:\n"
     "the same with every frame, as JSON; FILE.csv: one row a frame\n"
     "(both also print the table on standard error)",
     [](auto& o, auto& v) { return toPath(v, o.frameStatsPath); }},
    {"--shots", nullptr, "DIR", kFiles, kPath,
     "folder of screenshots (script \"shot\" and --shot-every)",
     [](auto& o, auto& v) { return toPath(v, o.shotsDir); }},
    {"--shot-every", nullptr, "S", kFiles, kSeconds,
     "save a screenshot every S game seconds into --shots DIR",
     [](auto& o, auto& v) { return toSeconds(v, false, o.shotEvery); }},
    {"--draw", nullptr, "all|shots|none", kFiles, "expected all, shots or none",
     "headless: which frames are drawn. all (default): every one;\n"
     "shots: only the screenshots (\"shot\", --shot-every) and the\n"
     "frames the game captures itself; the rest run as before (logic,\n"
     "touches, the game's pixel tests) and only their drawing is left\n"
     "out; none: only the frames the game captures itself (\"shot\"\n"
     "commands are skipped; not with --shot-every)",
     [](auto& o, auto& v) { return toChoice(v, kDrawNames, kDrawModes, o.draw); }},

    {"--java", nullptr, "sim|silent", kJava, "expected sim or silent",
     "sim (default): answer as a phone would; silent: record every\n"
     "message, answer none (a script plays the Java part)",
     [](auto& o, auto& v) { return toChoice(v, kJavaNames, kJavaModes, o.java.mode); }},
    {"--banner-height", nullptr, "PX", kJava, "expected pixels (0 to 8192)",
     "banner height reported to the game, device pixels (default 100)",
     [](auto& o, auto& v) { return toInt(v, 0, config::kMaxFrameSide, o.java.bannerHeight); }},
    {"--banner-delay", nullptr, "S|never", kJava, kSecondsOrNever,
     "delay of the banner-height report (default 0.5)",
     [](auto& o, auto& v) { return toSeconds(v, true, o.java.bannerDelay); }},
    {"--interstitial-load", nullptr, "S|never", kJava, kSecondsOrNever,
     "delay from the interstitial request to \"returnFromAD\"\n"
     "(default 1.0)",
     [](auto& o, auto& v) { return toSeconds(v, true, o.java.interstitialLoad); }},
    {"--interstitial-show", nullptr, "S|never", kJava, kSecondsOrNever,
     "how long a shown interstitial covers the game before\n"
     "\"onCloseReturn\" (default 3.0; never: it is never closed)",
     [](auto& o, auto& v) { return toSeconds(v, true, o.java.interstitialShow); }},
    {"--video-show", nullptr, "S", kJava, kSeconds,
     "how long the video ad covers the game (default 5.0)",
     [](auto& o, auto& v) { return toSeconds(v, false, o.java.videoShow); }},
    {"--gallery", nullptr, "DIR", kJava, kPath,
     "where \"savePhoto\" copies the picture (default <writable>/gallery)",
     [](auto& o, auto& v) { return toPath(v, o.java.galleryDir); }},

    {"--promo-host", nullptr, "URL|none", kNetwork, "expected an http:// or https:// URL, or none",
     "promotion host for the game (default: the embedded loopback\n"
     "server serving the assets' \"promotion\" folder)",
     [](auto& o, auto& v) { return toPromoHost(v, o.promoHost); }},
    {"--net-wait", nullptr, "MS", kNetwork, "expected milliseconds (0 to 60000)",
     "wall time a frame waits for running transfers (default 1000\n"
     "headless, 0 in the window)",
     [](auto& o, auto& v) { return toInt(v, 0, 60000, o.netWaitMs); }},
    {"--open-urls", nullptr, nullptr, kNetwork, nullptr,
     "let the open-URL service start the desktop browser for http(s)\n"
     "links (off by default; every request is traced either way)",
     [](auto& o, auto&) { return o.openUrls = true; }},

    {"--help", "-h", nullptr, "", nullptr, "this text",
     [](auto& o, auto&) { return o.help = true; }},
};

// A label and its gap fill this width: "  --frame WxH" has 13 characters and gets 13 blanks. "
// --banner-delay S|never" has 24 and just fits with 2. "  --interstitial-load S|never" has 29, so
// it gets 3 blanks and its description starts further right.
constexpr size_t kHelpColumn = 26;  // where a description starts in --help

// Exact match on the name or alias, nullptr if there is none. Forms such as "--frame=960x640" or
// shortened names are therefore unknown options. The pointer is into the constant table and stays
// valid.
const Option* findOption(const std::string& arg) {
  for (const Option& opt : kOptions) {
    // The alias is tested for null first, because comparing a std::string with a null char pointer
    // is undefined.
    if (arg == opt.name || (opt.alias && arg == opt.alias)) return &opt;
  }
  return nullptr;
}

// The rules between options, once all are read; "" when they fit together.
std::string checkTogether(HostOptions& o) {
  // This block comes first since it changes `o`: "--monkey 7 --draw shots" passes the --draw rule
  // below without --headless, because the monkey has switched it on by then.
  if (o.monkey) {
    if (!o.scriptPath.empty()) {
      // The first broken rule is the one reported; later ones show up once it is mended.
      return "--monkey and --script exclude each other (the monkey makes its own script)";
    }
    o.headless = true;
    o.invariants = true;
  } else if (!o.recordPath.empty() && o.headless) {
    // Reached without a monkey only, so here `headless` is what the user asked for. In the window
    // --record stays allowed and takes down the player's input.
    return "--record needs --monkey SEED or the window (a headless script is already a record)";
  }
  // Drawing less than every frame is for headless runs, so the default All is the one value a
  // window accepts. The message names the mode again, as the option's text is no longer at hand.
  if (o.draw != DrawMode::All && !o.headless) {
    return std::string("--draw ") + (o.draw == DrawMode::Shots ? "shots" : "none") +
           " needs --headless (a window shows every frame)";
  }
  // Tested before the --shots rule, so "--draw none --shot-every 1" is told about the real
  // conflict and not asked for a folder that would not help.
  if (o.draw == DrawMode::None && o.shotEvery > 0) {
    return "--shot-every cannot be used with --draw none (no screenshot is drawn)";
  }
  // A plain --shots without --shot-every is fine, since a script's "shot" command can use the
  // folder.
  if (o.shotEvery > 0 && o.shotsDir.empty()) return "--shot-every needs --shots DIR";
  return "";
}

}  // namespace

std::string HostOptionsParser::helpText() {
  std::string text =
      "Usage: glowday [options]\n"
      "\n"
      "Runs the game in a window (default) or headless.\n";
  // Null means no entry has been seen yet, which is different from "", the group without a
  // heading.
  const char* group = nullptr;
  for (const Option& opt : kOptions) {
    // Compares the characters, not the pointers: equal string literals need not share an address.
    if (!group || std::string(group) != opt.group) {
      group = opt.group;
      text += "\n";
      // The blank line above is added for each new group, but "" gets no heading line, so --help
      // stands apart under an empty line.
      if (*group) text += std::string(group) + "\n";
    }
    // Shows the main name and the value form; an alias such as "-h" is accepted by findOption()
    // but not listed.
    std::string label = "  " + std::string(opt.name);
    if (opt.value) label += std::string(" ") + opt.value;
    // A label too long for the column keeps three spaces before its description.
    label.append(label.size() + 2 <= kHelpColumn ? kHelpColumn - label.size() : 3, ' ');
    text += label;
    // Copied character by character so that each '\n' can be followed by the indent. Lines after
    // the first start at kHelpColumn even if a long label pushed the first one to the right.
    for (const char* c = opt.help; *c; ++c) {
      text += *c;
      if (*c == '\n') text.append(kHelpColumn, ' ');
    }
    text += "\n";
  }
  // Written by hand, unlike the option list, so a change to the script commands or window keys
  // must be made here too. The line break right after the opening bracket is part of the text and
  // gives the blank line before it.
  text += R"(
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
  return text;
}

std::optional<HostOptions> HostOptionsParser::parse(const std::vector<std::string>& args,
                                                    std::string& error) {
  // The defaults go in before any argument is read, so an option simply overwrites them. If one is
  // given twice, the last value wins.
  HostOptions o;
  o.frameWidth = config::kDefaultFrameWidth;
  o.frameHeight = config::kDefaultFrameHeight;
  o.java.bannerHeight = config::kBannerHeight;
  o.java.bannerDelay = config::kBannerReplyDelay;
  o.java.interstitialLoad = config::kInterstitialLoadDelay;
  o.java.interstitialShow = config::kInterstitialShowTime;
  o.java.videoShow = config::kVideoShowTime;

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const Option* opt = findOption(a);
    if (!opt) {
      // Reading stops at the first bad argument. This holds after --help too: "--help --bogus"
      // gives the error, as --help just sets a flag and the loop goes on.
      error = "unknown option '" + a + "' (try --help)";
      return std::nullopt;
    }
    std::string v;
    // The value form doubles as the mark that an option takes a value; a switch has nullptr there
    // and uses up one argument.
    if (opt->value) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      // Takes the next argument as it is, even one that starts with "--", and moves `i` past it.
      // `a` still refers to the option itself, which the message below needs.
      v = args[++i];
    }
    if (!opt->apply(o, v)) {
      // `expects` is nullptr for switches and must not be added to a string. That holds because
      // each switch's function returns the `true` it has just assigned; a new switch that can fail
      // needs a text.
      error = a + ": " + opt->expects + ", got '" + v + "'";
      return std::nullopt;
    }
  }
  // Also clears what the caller had in `error`, so after success it is empty.
  error = checkTogether(o);
  if (!error.empty()) return std::nullopt;
  return o;
}

}  // namespace gd::host
