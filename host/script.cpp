#include "host/script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace gd::host {
namespace {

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
  s.remove_prefix(n);
  return w;
}

// The words of a command with fixed arguments, up to a word that starts a comment.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  for (std::string_view w = nextWord(s); !w.empty() && w.front() != '#'; w = nextWord(s)) out.push_back(w);
  return out;
}

bool parseNumber(std::string_view w, double& out) {
  if (w.empty()) return false;
  std::string s(w);
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

bool parseInt(std::string_view w, int& out) {
  if (w.empty()) return false;
  std::string s(w);
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s.c_str(), &end, 10);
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

struct OpName {
  std::string_view name;
  ScriptOp op;
};
constexpr OpName kOps[] = {
    {"wait", ScriptOp::Wait},   {"tap", ScriptOp::Tap},
    {"down", ScriptOp::Down},   {"move", ScriptOp::Move},
    {"up", ScriptOp::Up},       {"cancel", ScriptOp::Cancel},
    {"drag", ScriptOp::Drag},   {"key", ScriptOp::KeyBack},
    {"java", ScriptOp::Java},   {"java-file", ScriptOp::JavaFile},
    {"shot", ScriptOp::Shot},   {"set", ScriptOp::Set},
    {"probe", ScriptOp::Probe}, {"fail", ScriptOp::FailCapture},
    {"quit", ScriptOp::Quit},
};

}  // namespace

int Script::framesFor(double seconds, double frameInterval) {
  return static_cast<int>(std::llround(seconds / frameInterval));
}

std::optional<ScriptCommand> Script::parseLine(std::string_view line, int number, std::string& error) {
  error.clear();
  std::string_view rest = line;
  std::string_view name = nextWord(rest);
  if (name.empty() || name.front() == '#') return std::nullopt;

  ScriptCommand c;
  c.line = number;
  bool known = false;
  for (const OpName& o : kOps) {
    if (o.name == name) {
      c.op = o.op;
      known = true;
      break;
    }
  }
  if (!known) {
    error = "unknown command '" + std::string(name) + "'";
    return std::nullopt;
  }
  const std::string cmd(name);
  auto fail = [&](const std::string& why) -> std::optional<ScriptCommand> {
    error = cmd + ": " + why;
    return std::nullopt;
  };

  // Commands whose last argument is the rest of the line.
  if (c.op == ScriptOp::Java) {
    std::string_view json = trim(rest);
    if (json.empty()) return fail("expected a JSON text");
    c.text = std::string(json);
    return c;
  }
  if (c.op == ScriptOp::Set) {
    std::string_view key = nextWord(rest);
    std::string_view type = nextWord(rest);
    if (key.empty() || key.front() == '#') return fail("expected KEY bool|int|string VALUE");
    c.text = std::string(key);
    if (type == "string") {
      c.setType = SettingType::String;
      // One blank separates the type from the value; the value runs to the end of the line.
      if (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
      while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
      c.stringValue = std::string(rest);
      return c;
    }
    auto args = words(rest);
    if (args.size() != 1) return fail("expected one value after the type");
    if (type == "bool") {
      c.setType = SettingType::Bool;
      if (args[0] == "true") {
        c.boolValue = true;
      } else if (args[0] == "false") {
        c.boolValue = false;
      } else {
        return fail("a bool is true or false, got '" + std::string(args[0]) + "'");
      }
    } else if (type == "int") {
      c.setType = SettingType::Int;
      if (!parseInt(args[0], c.intValue)) return fail("not a 32-bit integer: '" + std::string(args[0]) + "'");
    } else {
      return fail("the type is bool, int or string, got '" + std::string(type) + "'");
    }
    return c;
  }

  auto args = words(rest);
  size_t i = 0;
  std::string why;
  // The touch commands' arguments, after the finger (if any) at `from`.
  auto touchArgs = [&](size_t from, std::string& err) {
    i = from;
    c.a = {};
    c.b = {};
    if (c.op != ScriptOp::Drag) return parsePoint(args, i, c.a, err) && noMore(args, i, err);
    return parsePoint(args, i, c.a, err) && parsePoint(args, i, c.b, err) && parseSeconds(args, i, c.seconds, err) &&
           noMore(args, i, err);
  };
  switch (c.op) {
    case ScriptOp::Wait:
      if (!parseSeconds(args, i, c.seconds, why)) return fail(why);
      break;
    case ScriptOp::Tap:
    case ScriptOp::Down:
    case ScriptOp::Move:
    case ScriptOp::Up:
    case ScriptOp::Cancel:
    case ScriptOp::Drag: {
      // Without a finger first ("down 2 3" is the point (2, 3)); then with one.
      if (touchArgs(0, why)) break;
      int finger = 0;
      std::string withFinger;
      // A line that reads as neither is reported as read without a finger.
      if (args.size() < 2 || !parseInt(args[0], finger) || !touchArgs(1, withFinger)) return fail(why);
      if (finger < 1 || finger > kMaxFingers) {
        return fail("the finger is 1 to " + std::to_string(kMaxFingers) + ", got '" + std::string(args[0]) + "'");
      }
      c.finger = finger;
      break;
    }
    case ScriptOp::KeyBack:
      if (args.empty() || args[0] != "back") return fail("the only key is 'back'");
      i = 1;
      break;
    case ScriptOp::JavaFile:
      if (args.empty()) return fail("expected a file name");
      c.text = std::string(args[i++]);
      break;
    case ScriptOp::Shot:
      if (args.empty()) return fail("expected a file name ending in .png");
      c.text = std::string(args[i++]);
      if (c.text.size() < 5 || c.text.compare(c.text.size() - 4, 4, ".png") != 0) {
        return fail("the file name must end in .png: '" + c.text + "'");
      }
      break;
    case ScriptOp::Probe:
      if (args.empty() || args[0].front() != '@') return fail("expected @name");
      if (!parsePoint(args, i, c.a, why)) return fail(why);
      c.text = c.a.nodePath;
      break;
    case ScriptOp::FailCapture:
      if (args.empty() || args[0] != "capture") return fail("the only thing that can fail is 'capture'");
      i = 1;
      break;
    case ScriptOp::Quit:
    default:
      break;
  }
  if (!noMore(args, i, why)) return fail(why);
  return c;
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
    if (!why.empty()) {
      error = {number, why};
      return std::nullopt;
    }
    if (c) out.push_back(std::move(*c));
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return out;
}

}  // namespace gd::host
