#pragma once
// HeldTool: one row of a level's dragged tools. A tool waits with its step's flag set; a
// touch on it picks it up (LevelBase::pickUpStep), and from then on its held node (the tool
// itself, or a stand-in shown while held) follows the finger and the row's move test runs
// at each move. A release before the tool is done glides the held node back to its rest
// point and restarts the tool's invitation loop; a tool that is done is dropped by the level
// (drop) and glides wherever the level sends it.
//
//   HeldTool("brush", brush_, brushFlag_)
//       .target(headDummy_)
//       .rest(kBrushRest)
//       .invitation(timeline(), "brushAni", kGlideTime)
//       .onMove([this](gd::Vec2) { paintMask(); })
//       .onRelease([this] { stopRubSound(); });
//
// The row keeps plain pointers: the nodes and the timeline belong to the level's tree and
// the flag is a member of the level, all alive as long as the level. Main thread only.

#include <functional>
#include <string>
#include <utility>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace gd {
class Timeline;
}

class HeldTool {
 public:
  using Hook = std::function<void()>;
  using MoveHook = std::function<void(gd::Vec2 p)>;

  /// The glide back to the rest point after a release, in seconds.
  static constexpr float kGlideTime = 0.2f;

  /// A tool on `node` (what the finger picks up, and what follows it unless `follows` says
  /// otherwise) that waits while `flag` is true.
  HeldTool(std::string name, gd::Node* node, bool& flag)
      : name_(std::move(name)), node_(node), heldNode_(node), flag_(&flag) {}

  /// The node that follows the finger while held (a stand-in of the tool); default the tool.
  HeldTool& follows(gd::Node* n) {
    heldNode_ = n;
    return *this;
  }
  /// What the tool is brought to (a rubbing target, a drop place); for tools that look.
  HeldTool& target(gd::Node* n) {
    target_ = n;
    return *this;
  }
  /// Where a release glides the held node back to (design points, in its parent), and in
  /// how many seconds.
  HeldTool& rest(gd::Vec2 p, float glide = kGlideTime) {
    rest_ = p;
    glide_ = glide;
    return *this;
  }
  /// The invitation loop that `t` plays again `after` seconds after the glide back.
  HeldTool& invitation(gd::Timeline* t, std::string animation, float after) {
    invitation_ = t;
    animation_ = std::move(animation);
    after_ = after;
    return *this;
  }
  /// What else happens at the pick-up (after the held node's actions stop).
  HeldTool& onPickUp(Hook fn) {
    pickUp_ = std::move(fn);
    return *this;
  }
  /// The level's test at each move, after the held node has followed the finger to `p`.
  HeldTool& onMove(MoveHook fn) {
    move_ = std::move(fn);
    return *this;
  }
  /// What a release does before the glide back (sounds, particles, hints stop).
  HeldTool& onRelease(Hook fn) {
    release_ = std::move(fn);
    return *this;
  }
  /// What happens when the glide back arrives, before the held node hides (hidesOnArrival).
  HeldTool& onArrival(Hook fn) {
    arrive_ = std::move(fn);
    return *this;
  }
  /// The held node hides when the glide back arrives (a stand-in gives way to the tool).
  HeldTool& hidesOnArrival() {
    hides_ = true;
    return *this;
  }

  [[nodiscard]] bool isHeld() const { return held_; }
  /// The tool is done while held: it no longer follows and a release does not glide it.
  void drop() { held_ = false; }

 private:
  friend class LevelBase;

  std::string name_;
  gd::Node* node_;
  gd::Node* heldNode_;
  bool* flag_;
  gd::Node* target_ = nullptr;
  gd::Vec2 rest_{};
  float glide_ = kGlideTime;
  gd::Timeline* invitation_ = nullptr;
  std::string animation_;
  float after_ = 0;
  Hook pickUp_;
  MoveHook move_;
  Hook release_;
  Hook arrive_;
  bool hides_ = false;
  bool held_ = false;
};
