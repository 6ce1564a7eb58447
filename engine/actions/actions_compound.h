#pragma once
// Actions made of actions.
//
// Sequence: its parts one after the other. It is driven by its own time, so the time left
// over when one part ends goes on to the next in the same step, and an instant part (a
// call) fires on the frame at which the parts before it have run out. Each part starts
// (takes its start values) when it is first reached and ends on its exact end value.
// Spawn: its parts together; it lasts as long as the longest.
// Repeat: its part n times; RepeatForever: until stopped.
//
// Sequences, spawns and repeats can be eased as a whole (easing.h). RepeatForever cannot be
// part of anything: it never ends.

#include <vector>

#include "engine/actions/action_interval.h"

namespace gd {

class Sequence : public ActionInterval {
 public:
  /// `parts` must not be empty or hold null.
  explicit Sequence(std::vector<RefPtr<ActionInterval>> parts);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  RefPtr<Action> clone() const override;
  /// The parts reversed, in reverse order; null when one of them has no reverse.
  RefPtr<Action> reverse() const override;
  const std::vector<RefPtr<ActionInterval>>& parts() const { return parts_; }

 private:
  std::vector<RefPtr<ActionInterval>> parts_;
  std::vector<double> starts_;  // start time of each part
  std::vector<uint8_t> state_;  // 0 not started, 1 running, 2 at its end
  bool stopped_ = false;
};

class Spawn : public ActionInterval {
 public:
  explicit Spawn(std::vector<RefPtr<ActionInterval>> parts);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  RefPtr<Action> clone() const override;
  /// Null when one part has no reverse; parts of different lengths are reversed in place.
  RefPtr<Action> reverse() const override;
  const std::vector<RefPtr<ActionInterval>>& parts() const { return parts_; }

 private:
  std::vector<RefPtr<ActionInterval>> parts_;
  std::vector<uint8_t> ended_;
  bool stopped_ = false;
};

class Repeat : public ActionInterval {
 public:
  /// `times` runs of `inner` (0: does nothing).
  Repeat(RefPtr<ActionInterval> inner, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  RefPtr<Action> clone() const override;
  RefPtr<Action> reverse() const override;
  ActionInterval* inner() const { return inner_.get(); }

 private:
  RefPtr<ActionInterval> inner_;
  unsigned times_;
  unsigned completed_ = 0;
  bool stopped_ = false;
};

class RepeatForever : public Action {
 public:
  explicit RepeatForever(RefPtr<ActionInterval> inner);
  void startWithTarget(Node* target) override;
  void stop() override;
  /// Leftover time of one run goes into the next; a part of zero length runs once a frame.
  double step(double dt) override;
  [[nodiscard]] bool isDone() const override { return false; }
  RefPtr<Action> clone() const override;
  RefPtr<Action> reverse() const override;
  ActionInterval* inner() const { return inner_.get(); }

 private:
  RefPtr<ActionInterval> inner_;
  bool stopped_ = false;
};

}  // namespace gd
