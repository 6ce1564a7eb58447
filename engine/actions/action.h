#pragma once
// Action: something that changes a node over time (or at once). Actions are reference
// counted; a running action is owned by the action manager and holds its target weakly:
// when the target is gone the action stops quietly.

#include "engine/base/ref.h"

namespace gd {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  /// Binds the action to `target` and resets its progress. Called by the action manager.
  virtual void startWithTarget(Node* target);
  /// Called once when the action is removed (finished or stopped).
  virtual void stop();
  /// Advances the action by `dt` seconds of game time.
  virtual void step(float dt) = 0;
  [[nodiscard]] virtual bool isDone() const = 0;
  /// A fresh copy that can run on another node.
  [[nodiscard]] virtual RefPtr<Action> clone() const = 0;

  Node* target() const { return target_.get(); }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }

 protected:
  WeakRef<Node> target_;
  int tag_ = kInvalidTag;
};

}  // namespace gd
