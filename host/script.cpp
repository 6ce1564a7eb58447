/*
 * Turns script text into a list of commands, stopping at the first bad line. Script::parse cuts
 * the text into lines, and parseLine takes the first word, looks it up in kCommands and passes the
 * rest of the line to that entry's reader. Readers share one convention: they fill the command and
 * return a reason, empty when the line is right. Most split their line with words() and walk it
 * with an index that the parse helpers advance on success, then check that nothing is left over.
 */
#include "host/script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace gd::host {
namespace {

// '\r' counts as a blank, so a line from a file with CRLF endings reads the same. '\n' is absent
// because parse() has already cut the text there.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the next blank-separated word of `s`.
std::string_view nextWord(std::string_view& s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  size_t n = 0;
  while (n < s.size() && !isBlank(s[n])) ++n;
  std::string_view w = s.substr(0, n);
  // The blank that ended the word stays at the front of `s`; readSet relies on this to strip
  // exactly one blank before a string value.
  s.remove_prefix(n);
  return w;
}

// The words of a command with fixed arguments, up to a word that starts a comment.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  // A '#' starts a comment only at the front of a word: "tap 1 2 # x" gives two words, while "a#b"
  // stays one. No word in the result is empty, so callers may use front() unchecked.
  for (std::string_view w = nextWord(s); !w.empty() && w.front() != '#'; w = nextWord(s)) out.push_back(w);
  return out;
}

bool parseNumber(std::string_view w, double& out) {
  if (w.empty()) return false;
  std::string s(w);
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  // The whole word must be used up, which refuses "3x". strtod also reads "inf" and "nan" without
  // setting errno, so isfinite turns those away.
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

bool parseInt(std::string_view w, int& out) {
  if (w.empty()) return false;
  std::string s(w);
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s.c_str(), &end, 10);
  // Where long is 64 bits, strtol accepts values an int cannot hold, so the range is tested before
  // the cast. `out` is left alone on failure.
  if (errno != 0 || end != s.c_str() + s.size() || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// Reads a point at args[i] ("X Y" or "@path"), advancing i.
bool parsePoint(const std::vector<std::string_view>& args, size_t& i, ScriptPoint& p, std::string& error) {
  if (i >= args.size()) {
    error = "expected a point (X Y or @name)";
    return false;
  }
  if (args[i].front() == '@') {
    std::string_view path = args[i].substr(1);
    // Empty steps are refused, so "@", "@/a", "@a/" and "@a//b" fail. A stored path is thus never
    // empty, which ScriptPoint::isNode() needs to tell a node from a plain point.
    if (path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find("//") != std::string_view::npos) {
      error = "bad node path '" + std::string(args[i]) + "'";
      return false;
    }
    p.nodePath = std::string(path);
    ++i;
    return true;
  }
  double x = 0, y = 0;
  if (i + 1 >= args.size() || !parseNumber(args[i], x) || !parseNumber(args[i + 1], y)) {
    error = "expected a point (X Y or @name), got '" + std::string(args[i]) + "'";
    return false;
  }
  p.point = {static_cast<float>(x), static_cast<float>(y)};
  i += 2;
  return true;
}

bool parseSeconds(const std::vector<std::string_view>& args, size_t& i, double& s, std::string& error) {
  // parseNumber has already refused NaN, which would pass both range comparisons. On failure `i`
  // stays on the offending word, so the message can quote it.
  if (i >= args.size() || !parseNumber(args[i], s) || s < 0 || s > Script::kMaxSeconds) {
    const std::string expected = "expected seconds (0 to " + std::to_string(int(Script::kMaxSeconds)) + ")";
    error = i < args.size() ? expected + ", got '" + std::string(args[i]) + "'" : expected;
    return false;
  }
  ++i;
  return true;
}

bool noMore(const std::vector<std::string_view>& args, size_t i, std::string& error) {
  if (i == args.size()) return true;
  error = "unexpected '" + std::string(args[i]) + "'";
  return false;
}

// A command's arguments: `rest` is the line after the command's name. Each reader fills
// `c` and returns the reason when the line is wrong ("" when it is right).
using ArgsReader = std::string (*)(std::string_view rest, ScriptCommand& c);

// The words left after `i` must be none (or a comment).
std::string endOfLine(const std::vector<std::string_view>& args, size_t i) {
  std::string why;
  return noMore(args, i, why) ? std::string() : why;
}

std::string readNothing(std::string_view rest, ScriptCommand&) { return endOfLine(words(rest), 0); }

std::string readWait(std::string_view rest, ScriptCommand& c) {
  auto args = words(rest);
  size_t i = 0;
  std::string why;
  if (!parseSeconds(args, i, c.seconds, why)) return why;
  return endOfLine(args, i);
}

// tap, down, move, up, cancel: a point; drag: two points and seconds. Without a finger first
// ("down 2 3" is the point (2, 3)), then with one.
bool readTouchFrom(const std::vector<std::string_view>& args, size_t from, ScriptCommand& c, std::string& why) {
  size_t i = from;
  // readTouch may call this twice on the same command. parsePoint does not clear nodePath for a
  // plain point, so a path left by a failed first try would make the second one's point look like
  // a node.
  c.a = {};
  c.b = {};
  if (c.op != ScriptOp::Drag) return parsePoint(args, i, c.a, why) && noMore(args, i, why);
  return parsePoint(args, i, c.a, why) && parsePoint(args, i, c.b, why) && parseSeconds(args, i, c.seconds, why) &&
         noMore(args, i, why);
}

std::string readTouch(std::string_view rest, ScriptCommand& c) {
  auto args = words(rest);
  std::string why;
  // The reading without a finger wins when both fit. "down 2 3 4" fails it, because 4 is left
  // over, and is then read as finger 2 at (3, 4).
  if (readTouchFrom(args, 0, c, why)) return "";
  int finger = 0;
  std::string withFinger;
  // A line that reads as neither is reported as read without a finger.
  if (args.size() < 2 || !parseInt(args[0], finger) || !readTouchFrom(args, 1, c, withFinger)) return why;
  // Checked after the rest has parsed, so "down 11 @cup" is told about the finger and not about a
  // bad point.
  if (finger < 1 || finger > kMaxFingers) {
    return "the finger is 1 to " + std::to_string(kMaxFingers) + ", got '" + std::string(args[0]) + "'";
  }
  c.finger = finger;
  return "";
}

// A command whose only argument is one fixed word ("key back", "fail capture").
template <const char* kWord, const char* kWrong>
std::string readWord(std::string_view rest, ScriptCommand&) {
  auto args = words(rest);
  if (args.empty() || args[0] != kWord) return kWrong;
  return endOfLine(args, 1);
}
// These are named arrays because a string literal cannot be a template argument.
constexpr char kBack[] = "back";
constexpr char kNotBack[] = "the only key is 'back'";
constexpr char kCapture[] = "capture";
constexpr char kNotCapture[] = "the only thing that can fail is 'capture'";

std::string readJava(std::string_view rest, ScriptCommand& c) {
  // words() is not used here: it would split the JSON at blanks and cut it at a word starting with
  // '#'.
  std::string_view json = trim(rest);  // the rest of the line
  if (json.empty()) return "expected a JSON text";
  c.text = std::string(json);
  return "";
}

std::string readJavaFile(std::string_view rest, ScriptCommand& c) {
  auto args = words(rest);
  if (args.empty()) return "expected a file name";
  c.text = std::string(args[0]);
  return endOfLine(args, 1);
}

std::string readShot(std::string_view rest, ScriptCommand& c) {
  auto args = words(rest);
  if (args.empty()) return "expected a file name ending in .png";
  c.text = std::string(args[0]);
  // At least five characters are needed, so a bare ".png" is refused and "a.png" passes.
  if (c.text.size() < 5 || c.text.compare(c.text.size() - 4, 4, ".png") != 0) {
    return "the file name must end in .png: '" + c.text + "'";
  }
  return endOfLine(args, 1);
}

std::string readProbe(std::string_view rest, ScriptCommand& c) {
  auto args = words(rest);
  size_t i = 0;
  std::string why;
  if (args.empty() || args[0].front() != '@') return "expected @name";
  if (!parsePoint(args, i, c.a, why)) return why;
  // parsePoint has checked the path and dropped the '@'; the same path is kept in both `a` and
  // `text`.
  c.text = c.a.nodePath;
  return endOfLine(args, i);
}

// set KEY bool|int VALUE, or set KEY string VALUE (the value runs to the end of the line).
std::string readSet(std::string_view rest, ScriptCommand& c) {
  std::string_view key = nextWord(rest);
  std::string_view type = nextWord(rest);
  if (key.empty() || key.front() == '#') return "expected KEY bool|int|string VALUE";
  c.text = std::string(key);
  if (type == "string") {
    // Blanks beyond the first belong to the value: two blanks before "x" store " x". A '\r' left
    // by a CRLF ending is removed, and an empty value is accepted.
    c.setType = SettingType::String;
    // One blank separates the type from the value.
    if (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
    c.stringValue = std::string(rest);
    return "";
  }
  auto args = words(rest);
  if (args.size() != 1) return "expected one value after the type";
  if (type == "bool") {
    c.setType = SettingType::Bool;
    if (args[0] != "true" && args[0] != "false") return "a bool is true or false, got '" + std::string(args[0]) + "'";
    c.boolValue = args[0] == "true";
  } else if (type == "int") {
    c.setType = SettingType::Int;
    if (!parseInt(args[0], c.intValue)) return "not a 32-bit integer: '" + std::string(args[0]) + "'";
  } else {
    return "the type is bool, int or string, got '" + std::string(type) + "'";
  }
  return "";
}

struct CommandForm {
  std::string_view name;
  ScriptOp op;
  ArgsReader read;
};
// Names are compared whole, so "java" does not catch "java-file" and the order of entries does not
// matter. A new command needs an entry here and a reader that returns "" on success.
constexpr CommandForm kCommands[] = {
    {"wait", ScriptOp::Wait, readWait},
    {"tap", ScriptOp::Tap, readTouch},
    {"down", ScriptOp::Down, readTouch},
    {"move", ScriptOp::Move, readTouch},
    {"up", ScriptOp::Up, readTouch},
    {"cancel", ScriptOp::Cancel, readTouch},
    {"drag", ScriptOp::Drag, readTouch},
    {"key", ScriptOp::KeyBack, readWord<kBack, kNotBack>},
    {"java", ScriptOp::Java, readJava},
    {"java-file", ScriptOp::JavaFile, readJavaFile},
    {"shot", ScriptOp::Shot, readShot},
    {"set", ScriptOp::Set, readSet},
    {"probe", ScriptOp::Probe, readProbe},
    {"fail", ScriptOp::FailCapture, readWord<kCapture, kNotCapture>},
    {"quit", ScriptOp::Quit, readNothing},
};

}  // namespace

int Script::framesFor(double seconds, double frameInterval) {
  // Rounds to the nearest frame: at 1/30 s a frame, 0.02 s is 0.6 and takes one frame, while 0.01
  // s is 0.3 and takes none. The interval must not be zero.
  return static_cast<int>(std::llround(seconds / frameInterval));
}

std::optional<ScriptCommand> Script::parseLine(std::string_view line, int number, std::string& error) {
  error.clear();
  std::string_view rest = line;
  std::string_view name = nextWord(rest);
  if (name.empty() || name.front() == '#') return std::nullopt;
  for (const CommandForm& form : kCommands) {
    if (form.name != name) continue;
    ScriptCommand c;
    c.line = number;
    c.op = form.op;
    // The reader's reason gets the command's name in front, as in "wait: expected seconds (0 to
    // 86400)".
    if (std::string why = form.read(rest, c); !why.empty()) {
      error = std::string(name) + ": " + why;
      return std::nullopt;
    }
    return c;
  }
  error = "unknown command '" + std::string(name) + "'";
  return std::nullopt;
}

std::optional<std::vector<ScriptCommand>> Script::parse(std::string_view text, ScriptParseError& error) {
  std::vector<ScriptCommand> out;
  int number = 0;
  for (size_t pos = 0;;) {
    ++number;
    size_t nl = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    std::string why;
    auto c = parseLine(line, number, why);
    // A blank line and a bad one both come back as nullopt; only the error text tells them apart,
    // so it is tested before `c`.
    if (!why.empty()) {
      error = {number, why};
      return std::nullopt;
    }
    if (c) out.push_back(std::move(*c));
    // The last line needs no newline. Text that does end in one gives a final empty line, which
    // parses as blank.
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return out;
}

}  // namespace gd::host
