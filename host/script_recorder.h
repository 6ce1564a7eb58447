#pragma once
// Writes what was played as a script that --script replays: the monkey's actions as it
// makes them, and in the window the player's input, frame by frame. Frames with no input are
// written as waits. The file is flushed after each action, so after a crash it holds
// everything up to it. Main thread.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace gd::host {

class ScriptRecorder {
 public:
  ScriptRecorder() = default;
  ~ScriptRecorder() { close(); }
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  /// Opens `path` for writing (truncated). On failure returns false and fills `error`.
  [[nodiscard]] bool open(const std::string& path, std::string& error);
  void close();
  [[nodiscard]] bool isOpen() const { return file_ != nullptr; }

  /// Comment lines at the top ("# " is added to each).
  void comment(const std::string& text);
  /// Script lines as they stand (the monkey's).
  void lines(const std::vector<std::string>& lines);

  /// The window's input, one event per frame: call frame() once before each frame, with
  /// the event of that frame (if any) given just before through the calls below.
  /// `frameInterval` in seconds.
  /// phase: "down", "move", "up", "cancel"; a finger other than 1 is written before the point.
  void touch(const char* phase, Vec2 design, int finger = 1);
  void backKey();
  void java(const std::string& json);
  /// A frame ran; frames with nothing in them become "wait" lines.
  void frame(double frameInterval);

  /// "X Y" in design points, exact enough to map back to the same view pixel.
  [[nodiscard]] static std::string point(Vec2 design);

 private:
  void flushWait();
  void write(const std::string& line);

  std::FILE* file_ = nullptr;
  int idleFrames_ = 0;
  double interval_ = 0;
  bool eventThisFrame_ = false;
};

}  // namespace gd::host
