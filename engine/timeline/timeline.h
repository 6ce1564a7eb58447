#pragma once
// Timeline: plays the timeline of a scene file on a node. It is an action: run it with
// node->runAction(timeline) and it steps with game time, `fps` (60) timeline frames a
// second, so two frames per 1/30 s engine frame. It never finishes by itself; it stays on
// the node (paused or playing) until the node's actions are stopped.
//
// Tracks address nodes by name path from the node the timeline runs on; paths are looked up
// when it starts running, and a path that names no node logs one line and is skipped.
//
// Writing node properties: a jump (play, gotoFrameAndPlay, gotoFrameAndPause) writes every
// track's value at the new frame, so a frame shows the scene as authored there. While
// playing, a track writes its node only when the playhead enters another key or moves
// inside a changing (eased) segment, so properties that game code sets between keys stay
// as the code left them.
//
// Main thread only. Callbacks run from inside step() (or from the call that started the
// animation); they may start other animations on this timeline or stop the node's actions.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/ref.h"
#include "engine/timeline/timeline_data.h"

namespace gd {

class Node;

class Timeline : public Action {
 public:
  /// A timeline over `data`; `fileName` names it in log lines. Paused at frame 0.
  static RefPtr<Timeline> create(std::shared_ptr<const TimelineData> data, std::string fileName);
  Timeline(std::shared_ptr<const TimelineData> data, std::string fileName);

  // --- playing ----------------------------------------------------------------------------
  /// Plays the named animation from its first frame, once or looping, and reports it to the
  /// trace ("anim": node, name, loop). An unknown name logs a line, changes nothing and
  /// returns false.
  bool play(std::string_view name, bool loop);
  /// Plays frames start..end (both included; end defaults to the last frame of the
  /// timeline), looping by default as in the single-argument form.
  void gotoFrameAndPlay(int start);
  void gotoFrameAndPlay(int start, bool loop);
  void gotoFrameAndPlay(int start, int end, bool loop);
  /// "Stop at frame F": jumps to `frame`, writes every track's value there and pauses, and
  /// reports it to the trace ("pause": node, frame, the frame it stopped at once clamped to
  /// the timeline). Before the timeline runs on a node, the report waits for it, unless a
  /// play or another jump comes first.
  void gotoFrameAndPause(int frame);
  /// Stops advancing, keeping the frame; resume() goes on from it.
  void pause();
  void resume();

  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool isLooping() const { return loop_; }
  [[nodiscard]] int currentFrame() const { return frame_; }
  /// The range being played (or last played).
  [[nodiscard]] int startFrame() const { return start_; }
  [[nodiscard]] int endFrame() const { return end_; }
  /// The animation started by the last play(), "" after a frame jump.
  [[nodiscard]] const std::string& currentAnimation() const { return animation_; }
  /// The last frame of the timeline.
  [[nodiscard]] int duration() const { return data_->duration; }
  [[nodiscard]] float fps() const { return data_->fps; }
  [[nodiscard]] bool hasAnimation(std::string_view name) const {
    return data_->findAnimation(name) != nullptr;
  }
  [[nodiscard]] const AnimationRange* animation(std::string_view name) const {
    return data_->findAnimation(name);
  }
  [[nodiscard]] const TimelineData& data() const { return *data_; }
  [[nodiscard]] const std::string& fileName() const { return file_; }

  // --- callbacks --------------------------------------------------------------------------
  /// Called each time the playhead reaches the last frame of the playing range (once per
  /// round when looping). Replaces an earlier callback; an empty function removes it.
  void setLastFrameCallback(std::function<void()> fn) { lastFrameFn_ = std::move(fn); }
  /// Called for each frame event of the file that the playhead passes (start frame of a play
  /// included), with the event's name and frame.
  void setFrameEventCallback(std::function<void(const std::string& name, int frame)> fn) {
    eventFn_ = std::move(fn);
  }

  // --- lookup -----------------------------------------------------------------------------
  /// Track paths that name no node under `node` (checks a tree without running on it).
  [[nodiscard]] std::vector<std::string> unresolvedPaths(const Node* node) const;

  // --- action -----------------------------------------------------------------------------
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  [[nodiscard]] bool isDone() const override { return false; }
  /// A fresh timeline over the same data, paused at frame 0, with no callbacks.
  [[nodiscard]] RefPtr<Action> clone() const override;

 private:
  struct Binding {
    const Track* track = nullptr;
    WeakRef<Node> node;
    int segment = -2;  // key in force when last written; -2: never written
  };

  void bind();
  void startRange(int start, int end, bool loop);
  /// Writes every track at the current frame.
  void applyAll();
  /// Writes the tracks whose value changed since they were last written.
  void applyChanged();
  void write(Binding& b, int segment);
  void advance(int frames);
  void fireEvents(int after, int upTo);
  void tracePause(Node* t) const;

  std::shared_ptr<const TimelineData> data_;
  std::string file_;
  std::vector<Binding> bindings_;
  Node* boundTo_ = nullptr;  // the target bindings_ were made for (compared, never used)

  int frame_ = 0;
  int start_ = 0, end_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  bool pendingApply_ = false;  // a jump happened before the timeline ran on a node
  double fraction_ = 0;        // part of a frame carried to the next step
  unsigned generation_ = 0;    // counts jumps, so callbacks that jump stop the step's work
  std::string animation_;
  std::string pendingTrace_;  // an animation started before running: traced at start
  bool pendingTraceLoop_ = false;
  bool hasPendingTrace_ = false;
  bool pendingPause_ = false;  // a stop at a frame before running: traced at start

  std::function<void()> lastFrameFn_;
  std::function<void(const std::string&, int)> eventFn_;
};

}  // namespace gd
