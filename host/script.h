#pragma once
// The host's script: one command per line, read from a text file and run by ScriptRunner.
//
//   wait S                 S seconds of frames, rounded to whole frames (S at most 86400)
//   tap [F] P              down, then up one frame later
//   down [F] P | move [F] P | up [F] P | cancel [F] P     one touch event, one frame
//   drag [F] P1 P2 S       down at P1, one move a frame for S seconds ending at P2, then up
//                          (S at most 86400)
//   key back               the back key, one frame
//   java JSON              the rest of the line, delivered to the bridge's entry point
//   java-file FILE         a file's bytes, delivered unchanged
//   shot FILE.png          draws one frame and saves it
//   set KEY bool|int|string VALUE      writes the settings store
//   probe @name            writes a "probe" trace event for the node
//   fail capture           the next screen capture fails, as on a full disk (no frame)
//   quit                   ends the run
//
// F is the finger, 1 to kMaxFingers (default 1): "down 2 @cup" puts a second finger down
// while the first may still be down. A point P is "X Y" in design points (origin bottom left) or "@name" / "@a/b/c" (the centre
// of the node's world bounding box in the running scene). "#" at the start of a line, or
// after a blank in a command with fixed arguments, starts a comment; the rest of the line of
// "java" and of "set KEY string" is taken as it stands, "#" included.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace gd::host {

/// A point argument: either design points or a node path.
struct ScriptPoint {
  Vec2 point;
  /// "a/b/c" without the '@'; empty for a plain point.
  std::string nodePath;
  [[nodiscard]] bool isNode() const { return !nodePath.empty(); }
};

enum class ScriptOp {
  Wait,
  Tap,
  Down,
  Move,
  Up,
  Cancel,
  Drag,
  KeyBack,
  Java,
  JavaFile,
  Shot,
  Set,
  Probe,
  FailCapture,
  Quit
};

enum class SettingType { Bool, Int, String };

/// The fingers a script can put down at once.
inline constexpr int kMaxFingers = 10;

struct ScriptCommand {
  ScriptOp op = ScriptOp::Quit;
  /// Touch commands: the finger (1 .. kMaxFingers).
  int finger = 1;
  /// 1-based line in the file.
  int line = 0;
  /// wait and drag: seconds.
  double seconds = 0;
  /// Input commands: the point; drag: the start.
  ScriptPoint a;
  /// drag: the end.
  ScriptPoint b;
  /// java: the JSON text; java-file and shot: the file path as written; set: the key;
  /// probe: the node path (without '@').
  std::string text;
  /// set: type and value.
  SettingType setType = SettingType::String;
  bool boolValue = false;
  int intValue = 0;
  std::string stringValue;
};

struct ScriptParseError {
  int line = 0;
  std::string message;
};

class Script {
 public:
  /// The longest wait or drag, in game seconds: a day, 2,592,000 frames, far inside the
  /// frame counter's range (a time past it would wrap to a wait of no frames at all).
  static constexpr double kMaxSeconds = 86400;

  /// Parses a whole script. On the first bad line, returns nothing and fills `error`.
  [[nodiscard]] static std::optional<std::vector<ScriptCommand>> parse(std::string_view text,
                                                                       ScriptParseError& error);
  /// Parses one line (without its newline); nullopt for a blank or comment line, or on error
  /// (then `error` is non-empty).
  [[nodiscard]] static std::optional<ScriptCommand> parseLine(std::string_view line, int number,
                                                              std::string& error);
  /// Frames a command of `seconds` takes at `frameInterval`: round(seconds / interval).
  [[nodiscard]] static int framesFor(double seconds, double frameInterval);
};

}  // namespace gd::host
