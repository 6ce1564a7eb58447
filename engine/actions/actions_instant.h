#pragma once
// Instant actions: they act once, on the frame at which they are reached.

#include <functional>

#include "engine/actions/action_interval.h"
#include "engine/base/geometry.h"

namespace gd {

/// Calls a function. The function runs on the main thread from the frame update; it may add
/// or remove nodes and stop actions, this one included.
class CallFunc : public ActionInstant {
 public:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  RefPtr<Action> clone() const override { return make<CallFunc>(fn_); }
  /// Calls the same function.
  RefPtr<Action> reverse() const override { return clone(); }

 protected:
  void execute() override;

 private:
  std::function<void()> fn_;
};

/// Makes the target visible (Show) or invisible (Hide); each is the other's reverse.
class Show : public ActionInstant {
 public:
  RefPtr<Action> clone() const override { return make<Show>(); }
  RefPtr<Action> reverse() const override;

 protected:
  void execute() override;
};

class Hide : public ActionInstant {
 public:
  RefPtr<Action> clone() const override { return make<Hide>(); }
  RefPtr<Action> reverse() const override { return make<Show>(); }

 protected:
  void execute() override;
};

/// Sets the target's position (points, parent space).
class Place : public ActionInstant {
 public:
  explicit Place(Vec2 pos) : pos_(pos) {}
  RefPtr<Action> clone() const override { return make<Place>(pos_); }

 protected:
  void execute() override;

 private:
  Vec2 pos_;
};

/// Removes the target from its parent; with `cleanup` (default) its actions, schedules and
/// listeners stop as well, so a sequence that ends with this finishes here.
class RemoveSelf : public ActionInstant {
 public:
  explicit RemoveSelf(bool cleanup = true) : cleanup_(cleanup) {}
  RefPtr<Action> clone() const override { return make<RemoveSelf>(cleanup_); }

 protected:
  void execute() override;

 private:
  bool cleanup_;
};

}  // namespace gd
