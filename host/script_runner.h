#pragma once
// Plays a parsed script against the running engine, frame by frame. Before each frame the
// host calls beforeFrame(): it carries out the commands that take no frame (java, set,
// probe, fail capture, quit) and then the part of the next command that belongs to this
// frame (one touch event, the back key, one frame of a wait or a drag, a shot of this
// frame). Main thread.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "host/script.h"

namespace gd {
class Node;
}

namespace gd::host {

class ScriptRunner {
 public:
  struct Hooks {
    /// Hands a text to the bridge's entry point as the Java part would.
    std::function<void(const std::string& json)> deliverJava;
    /// Saves the frame about to be drawn as `path` (a PNG), for the command on `line`.
    std::function<void(const std::string& path, int line)> shot;
    /// Makes the next screen capture fail as a full disk would.
    std::function<void()> failCapture;
    /// Told of each touch ("down", "move", "up", "cancel"; design points; finger 1 ..) and
    /// back key the script plays, as it plays them (a window's --record writes them down).
    std::function<void(const char* phase, Vec2 design, int finger)> touched;
    std::function<void()> backKey;
  };
  enum class Status { Running, Done, Quit, Failed };

  /// `scriptFile` names the script in messages; relative java-file names are taken from
  /// `scriptDir`, relative shot names from `shotsDir` (else the current directory).
  ScriptRunner(std::vector<ScriptCommand> commands, std::string scriptFile, std::string scriptDir,
               std::string shotsDir, Hooks hooks);

  /// Adds commands after those still to run (the monkey hands its actions over so).
  void append(std::vector<ScriptCommand> commands);
  /// Every command has had its frames and none is waiting.
  [[nodiscard]] bool idle() const { return stepAt_ >= steps_.size() && next_ >= commands_.size(); }
  /// Carries out what is due before the next frame. Done: every command has had its
  /// frames. Failed: a command could not be carried out (see error()).
  Status beforeFrame();
  /// "FILE:LINE: what went wrong".
  [[nodiscard]] const std::string& error() const { return error_; }

  /// The node at `path` ("a" or "a/b/c") in the running scene, or null when there is none:
  /// of several of that name, the topmost that a finger can touch, else the first depth
  /// first (NodeFinder::find). `candidates` receives every node the path could mean.
  [[nodiscard]] static Node* findNode(const std::string& path, std::vector<Node*>* candidates = nullptr);
  /// Writes the "probe" trace event for `node`, reported under `name`.
  static void probe(Node* node, const std::string& name);
  /// Writes the value of a parsed `set` command into the settings store.
  static void applySetting(const ScriptCommand& c);

 private:
  using Step = std::function<bool()>;  // one frame's work; false on failure (error_ set)

  bool fail(const ScriptCommand& c, const std::string& why);
  bool resolve(const ScriptCommand& c, const ScriptPoint& p, Vec2& out);
  bool start(const ScriptCommand& c);
  // What start() queues or runs for one kind of command.
  void queueTouch(const ScriptCommand& c, int phase);
  void queueTap(const ScriptCommand& c);
  void queueDrag(const ScriptCommand& c, double frameInterval);
  void queueBackKey();
  void queueShot(const ScriptCommand& c);
  bool deliverJavaFile(const ScriptCommand& c);
  void touch(int phase, Vec2 design, int finger);

  std::vector<ScriptCommand> commands_;
  std::string file_, dir_, shotsDir_;
  Hooks hooks_;
  size_t next_ = 0;
  std::vector<Step> steps_;  // frames still owed by the current command, in order
  size_t stepAt_ = 0;
  std::string error_;
  bool failed_ = false, quit_ = false;
};

}  // namespace gd::host
