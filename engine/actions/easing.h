#pragma once
// Easing: a curve times a direction, from one table. The curve gives the "in" shape f(t)
// (slow start); "out" is 1 - f(1 - t), "in-out" is f for the first half and its mirror for
// the second. Every combination gives exactly 0 at t = 0 and exactly 1 at t = 1.

#include "engine/actions/action_interval.h"

namespace gd {

enum class EaseCurve { Linear, Sine, Quad, Cubic, Exponential, Back, Bounce };
enum class EaseDir { In, Out, InOut };

/// The eased progress at `t` (0..1; values outside are clamped). Back overshoots below 0
/// (in) or above 1 (out) in the middle of the curve.
float easeValue(EaseCurve curve, EaseDir dir, float t);

/// Runs `inner` with its progress passed through the curve. Wraps any interval, sequences
/// and spawns included; the reverse eases the reversed action with the mirrored direction.
class EaseAction : public ActionInterval {
 public:
  EaseAction(RefPtr<ActionInterval> inner, EaseCurve curve, EaseDir dir);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  RefPtr<Action> clone() const override;
  RefPtr<Action> reverse() const override;

  ActionInterval* inner() const { return inner_.get(); }
  EaseCurve curve() const { return curve_; }
  EaseDir dir() const { return dir_; }

 private:
  RefPtr<ActionInterval> inner_;
  EaseCurve curve_;
  EaseDir dir_;
};

}  // namespace gd
