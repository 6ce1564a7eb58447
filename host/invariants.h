#pragma once
// The game's promises, checked after every frame of a run (the monkey's always, a script's
// with --invariants). Each broken promise is one line "invariant NAME: what (frame F, scene
// S, t=T s)"; the host prints it, plays on and ends the run with a failure.
//
//   one-popup       at most one level-up popup at a time, and a level is completed once
//   after-complete  once the level-up popup is up, no step of the level runs
//   leaving         a level being left (during its fade) runs no sequence that would still
//                   call back under its scene file's root
//   way-out         in a level and in the photo scene, outside the loading screen and the
//                   fade, some way out can be tapped (home, next, a ready popup's buttons,
//                   the photo scene's buttons, the open exit dialog) at least once every
//                   kWayOutLimit seconds
//   touch-gate      the touch gate ("touchState") is not closed longer than kGateLimit
//                   seconds, outside the loading screen, the open exit dialog and a
//                   promotion window
//   looping-sound   no looping effect plays on kLoopGrace seconds after the scene that
//                   started it has gone
//   settings        every key the next launch reads is written with its type, and
//                   "HandPointerPosition" names a map button (0 .. 10)
//
// Events come from the trace (effects, settings writes; the writes may come from any
// thread) and the state from the running scene. Main thread, except onEvent.

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/trace.h"

namespace gd {
class Action;
class Node;
class Scene;
}  // namespace gd

namespace gd::host {

class Invariants {
 public:
  /// Seconds a level may go without a way out (the popup's reward takes about 7).
  static constexpr double kWayOutLimit = 10.0;
  /// Seconds the touch gate may stay closed (the longest dialog or ad the game waits out).
  static constexpr double kGateLimit = 12.0;
  /// Seconds a looping effect may outlive the scene that started it (the fade).
  static constexpr double kLoopGrace = 1.0;

  Invariants();
  ~Invariants();
  Invariants(const Invariants&) = delete;
  Invariants& operator=(const Invariants&) = delete;

  /// Listens to the trace (before the trace file, which still gets every event).
  void attach();
  void detach();
  /// A trace event; any thread.
  void onEvent(const trace::Event& e);
  /// Checks every promise on the frame that just ran; returns the lines of the promises
  /// broken on it (also kept in violations()).
  std::vector<std::string> afterFrame();
  [[nodiscard]] const std::vector<std::string>& violations() const { return violations_; }

  /// Whether `n` and all its parents are visible and its box on the screen has some area.
  [[nodiscard]] static bool tappable(const Node* n);
  /// Whether an action (or one inside it) still has a call to make. Timelines are the
  /// scene's own animations and do not count.
  [[nodiscard]] static bool callsBack(const Action* a);

 private:
  struct Loop {
    unsigned id;
    std::string file;
    WeakRef<Scene> scene;
    double goneSince = -1;
  };
  struct Setting {
    std::string key, type;
    trace::Value value;
  };
  void fail(std::vector<std::string>& out, const char* name, const std::string& what);
  void checkLevel(std::vector<std::string>& out, Scene* scene);
  void checkLeaving(std::vector<std::string>& out);
  void checkWayOut(std::vector<std::string>& out, Scene* scene, double now);
  void checkGate(std::vector<std::string>& out, bool dialogOpen, double now);
  void checkLoops(std::vector<std::string>& out, Scene* scene, double now);
  void checkSettings(std::vector<std::string>& out, const std::vector<Setting>& writes);

  std::vector<std::string> violations_;
  trace::Sink next_;
  bool attached_ = false;

  std::mutex mutex_;  // guards the two lists below
  std::vector<Loop> newLoops_;
  std::vector<Setting> writes_;

  std::vector<Loop> loops_;
  // The level now running, what it had done when first seen complete.
  WeakRef<Node> level_;
  WeakRef<Node> popup_;
  int stepsAtComplete_ = -1;
  // The last scene that ran outside a fade (the one a fade leaves).
  WeakRef<Scene> settled_;
  double wayOutSeen_ = 0, gateOpenSeen_ = 0;
  const void* wayOutScene_ = nullptr;
  // The promises already reported for the scene now running.
  const void* reportScene_ = nullptr;
  std::set<std::string> reported_;
};

}  // namespace gd::host
