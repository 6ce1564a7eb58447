#pragma once
// Action: something that changes a node over time (or at once). Actions are reference
// counted; a running action is owned by the action manager and holds its target weakly:
// when the target is gone the action stops quietly.
//
// Time is in seconds of game time, kept in double so that whole frames add up exactly.
// Whoever steps an action holds a reference to it for the step (the action manager does),
// since a callback inside may stop it.

#include "engine/base/ref.h"

namespace gd {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  /// Binds the action to `target` and resets its progress. Called by the action manager
  /// (and by compound actions for their parts).
  virtual void startWithTarget(Node* target);
  /// Called once when the action is removed from the manager (finished or stopped). The
  /// target is not changed any further.
  virtual void stop();
  /// Advances the action by `dt` seconds. Returns the part of `dt` the action did not use:
  /// zero while it runs, the rest of the step on the step that finishes it.
  virtual double step(double dt) = 0;
  [[nodiscard]] virtual bool isDone() const = 0;
  /// A fresh copy (not started) that can run on another node.
  [[nodiscard]] virtual RefPtr<Action> clone() const = 0;
  /// The opposite action (moveBy(d) gives moveBy(-d)), or null when none is meaningful.
  [[nodiscard]] virtual RefPtr<Action> reverse() const { return nullptr; }

  /// The node the action works on; null before start or once that node is gone.
  Node* target() const { return target_.get(); }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  /// True while the action manager holds it (an action runs on one node at a time).
  bool isScheduled() const { return scheduled_; }

 protected:
  /// True when the action was started on a node that has been deleted since: it then
  /// finishes without touching anything (callbacks included).
  bool targetGone() const { return bound_ && !target_.alive(); }

  WeakRef<Node> target_;
  int tag_ = kInvalidTag;

 private:
  friend class ActionManager;
  bool scheduled_ = false;
  bool bound_ = false;
};

/// Casts a clone or reverse of a known action type back to that type (null stays null).
template <class T>
RefPtr<T> actionCast(const RefPtr<Action>& a) {
  return RefPtr<T>(static_cast<T*>(a.get()));
}

}  // namespace gd
