#pragma once
// ActionInterval: an action with a finite duration, driven by its progress. step(dt) adds
// dt to the elapsed time and calls update(t) with t = elapsed / duration; the step that
// reaches the duration (within config::kTimeEpsilon) calls update(1) exactly, so every
// interval ends on its exact final value. A zero duration finishes on its first step.
//
// ActionInstant: an interval of zero duration that does its work once per run (show, hide,
// place, call...). Inside a sequence it fires on the frame at which the time before it has
// run out.
//
// Subclasses implement update(t) and clone(); they capture start values in
// startWithTarget(). Easing may hand update() values slightly outside 0..1.

#include "engine/actions/action.h"

namespace gd {

class ActionInterval : public Action {
 public:
  /// `duration` in seconds; negative values count as zero.
  explicit ActionInterval(double duration) : duration_(duration > 0 ? duration : 0) {}

  double duration() const { return duration_; }
  /// Seconds run since the start.
  double elapsed() const { return elapsed_; }

  void startWithTarget(Node* target) override;
  double step(double dt) override;
  [[nodiscard]] bool isDone() const override { return done_; }

  /// Puts the target in the state at progress `t` (0 = start, 1 = end).
  virtual void update(float t) = 0;

  /// clone() and reverse() with the interval type kept (reverse may be null).
  [[nodiscard]] RefPtr<ActionInterval> cloneInterval() const { return actionCast<ActionInterval>(clone()); }
  [[nodiscard]] RefPtr<ActionInterval> reverseInterval() const {
    return actionCast<ActionInterval>(reverse());
  }

 protected:
  /// The time in seconds at progress `t`: the exact elapsed time when `t` comes from this
  /// action's own step, t * duration when a parent or an easing drives it.
  double timeAt(float t) const;

  double duration_;
  double elapsed_ = 0;
  bool done_ = false;

 private:
  float stepT_ = -1;  // the progress the last step() handed to update()
};

class ActionInstant : public ActionInterval {
 public:
  ActionInstant() : ActionInterval(0) {}
  void startWithTarget(Node* target) override;
  /// Fires execute() the first time it is called after a start.
  void update(float t) override;

 protected:
  /// The action's work; the target may be null (gone) and must be tested.
  virtual void execute() = 0;

 private:
  bool fired_ = false;
};

}  // namespace gd
