#pragma once
// LevelStep: one row of a level's step table. A step waits on one node while its flag is set;
// a touch in the node's box then clears the flag, plays the click, stops a timeline at the
// frame where the step begins, plays the step's animation, does what else the row says at
// the touch, and runs the row's sequence of waits and calls on the level layer (so home and
// next stop it). The sequence's last call usually sets the next step's flag. An open step has
// no flag: a button that answers whenever it is hit (while its guard holds), such as a panel's
// tab or a slot that can be pressed again and again.
//
//   LevelStep("tube", tube_, tubeFlag_)
//       .stopAt(timeline(), 190)
//       .play(timeline(), "pasteDrop")
//       .then([this] { return gd::seq(gd::call(...), gd::wait(2.333f), gd::call(...)); });
//
// The step keeps plain pointers: the node and the timelines belong to the level's tree and
// the flag is a member of the level, all alive as long as the level. It owns its names (the
// click sound, the animation), so names built at run time ("partMove" + i) are safe. Main
// thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/action_interval.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace gd {
class Timeline;
}

class LevelStep {
 public:
  /// Makes the sequence that runs on the level layer after the touch (made fresh each time).
  using Sequence = std::function<gd::RefPtr<gd::ActionInterval>()>;

  /// The click of most steps.
  static constexpr const char* kSelectionSound = "sounds/selection.mp3";

  /// A step on `node` (null: the step never hits) that waits while `flag` is true.
  LevelStep(std::string name, gd::Node* node, bool& flag)
      : name_(std::move(name)), node_(node), flag_(&flag) {}
  /// An open step on `node` (null: the step never hits): no flag, it waits for ever.
  LevelStep(std::string name, gd::Node* node) : name_(std::move(name)), node_(node) {}

  /// Stop every sound effect before the click.
  LevelStep& silenceFirst() {
    silenceFirst_ = true;
    return *this;
  }
  /// The click sound (default "sounds/selection.mp3"; null or empty for none).
  LevelStep& click(const char* sound) {
    click_ = sound ? sound : "";
    return *this;
  }
  LevelStep& click(std::string sound) {
    click_ = std::move(sound);
    return *this;
  }
  /// At the touch, `t` jumps to `frame` and pauses there (before the step's animation).
  LevelStep& stopAt(gd::Timeline* t, int frame) {
    stopTimeline_ = t;
    stopFrame_ = frame;
    return *this;
  }
  /// At the touch, `t` plays `animation` once.
  LevelStep& play(gd::Timeline* t, std::string animation) {
    playTimeline_ = t;
    animation_ = std::move(animation);
    return *this;
  }
  /// What else happens at the touch, after the click, the stop and the animation.
  LevelStep& also(std::function<void()> fn) {
    also_ = std::move(fn);
    return *this;
  }
  /// The sequence that then runs on the level layer.
  LevelStep& then(Sequence fn) {
    then_ = std::move(fn);
    return *this;
  }
  /// A hit leaves the flag set (a tool that is picked up stays the step's tool).
  LevelStep& keepFlag() {
    keepFlag_ = true;
    return *this;
  }
  /// A hit ends the touch handler: later steps are not tested on the same touch.
  LevelStep& endsHandler() {
    endsHandler_ = true;
    return *this;
  }
  /// A hit ends the touch handler and leaves the touch unclaimed: no move or release of
  /// this touch follows.
  LevelStep& endsUnclaimed() {
    endsUnclaimed_ = true;
    return *this;
  }
  /// The step waits only while `guard` holds; it is asked in the step's turn, after the
  /// earlier steps of the same touch have run.
  LevelStep& when(std::function<bool()> guard) {
    guard_ = std::move(guard);
    return *this;
  }
  /// The step waits only while its node is shown.
  LevelStep& whileShown() {
    whileShown_ = true;
    return *this;
  }
  /// The touch is tested in `space`'s own coordinates instead of the level layer's: for a
  /// node inside a panel or a grid (its box lies in that space).
  LevelStep& pointIn(gd::Node* space) {
    space_ = space;
    return *this;
  }
  /// The step's node is a held tool that does its work when dragged onto `target` (a tool
  /// with several targets names each). Read by tools that play the level (the host's
  /// monkey); the level's own drag code does the test.
  LevelStep& dragTo(gd::Node* target) {
    if (target) dragTargets_.push_back(target);
    return *this;
  }

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] gd::Node* node() const { return node_; }
  /// A hit leaves the flag set (a tool picked up, a button held down).
  [[nodiscard]] bool keepsFlag() const { return keepFlag_; }
  /// Where a held tool is dragged to (empty for a step that is tapped).
  [[nodiscard]] const std::vector<gd::Node*>& dragTargets() const { return dragTargets_; }
  /// Whether the step has no flag (a button that answers whenever it is hit, not a link of
  /// the level's chain).
  [[nodiscard]] bool isOpen() const { return flag_ == nullptr; }
  /// Whether the step waits for its touch: its flag (an open step always), its node shown
  /// if it asks so, and its guard.
  [[nodiscard]] bool isWaiting() const {
    if (flag_ && !*flag_) return false;
    if (whileShown_ && !(node_ && node_->isVisible())) return false;
    return !guard_ || guard_();
  }
  /// Whether `p` (in the level layer's space) lies in the node's bounding box, as the node
  /// reports it in its parent's space, while the step waits. A node scaled to nothing has
  /// an empty box and is never hit.
  [[nodiscard]] bool hits(gd::Vec2 p) const { return isWaiting() && hitsBox(node_, p); }
  /// The same for a touch at `p` in the layer's space and `world` in world space: tested in
  /// the step's own space (pointIn) when it has one.
  [[nodiscard]] bool hitsTouch(gd::Vec2 p, gd::Vec2 world) const {
    return hits(space_ ? space_->convertToNodeSpace(world) : p);
  }

  /// Whether `p` lies in `n`'s bounding box (in its parent's space) and the box is not empty:
  /// a box scaled to 0 is a single point that no finger means to touch.
  [[nodiscard]] static bool hitsBox(const gd::Node* n, gd::Vec2 p) {
    if (!n) return false;
    const gd::Rect box = n->boundingBox();
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(p);
  }

 private:
  friend class LevelBase;

  std::string name_;
  gd::Node* node_;
  bool* flag_ = nullptr;
  bool silenceFirst_ = false;
  std::string click_ = kSelectionSound;
  gd::Timeline* stopTimeline_ = nullptr;
  int stopFrame_ = 0;
  gd::Timeline* playTimeline_ = nullptr;
  std::string animation_;
  std::function<void()> also_;
  Sequence then_;
  bool keepFlag_ = false;
  bool endsHandler_ = false;
  bool endsUnclaimed_ = false;
  std::function<bool()> guard_;
  bool whileShown_ = false;
  gd::Node* space_ = nullptr;
  std::vector<gd::Node*> dragTargets_;
};
