#pragma once
// Timed actions on one property of the target. Durations in seconds, positions in points of
// the parent's space, angles in degrees clockwise, opacity 0..255. "To" actions start from
// the value the target has when the action starts; every one ends on its exact end value.

#include "engine/actions/action_interval.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace gd {

/// Waits.
class DelayTime : public ActionInterval {
 public:
  explicit DelayTime(double d) : ActionInterval(d) {}
  void update(float) override {}
  RefPtr<Action> clone() const override { return make<DelayTime>(duration_); }
  RefPtr<Action> reverse() const override { return clone(); }
};

class MoveTo : public ActionInterval {
 public:
  MoveTo(double d, Vec2 to) : ActionInterval(d), to_(to) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RefPtr<Action> clone() const override { return make<MoveTo>(duration_, to_); }

 private:
  Vec2 from_, to_;
};

/// Moves by `delta`. Moves add up: when something else moves the target meanwhile (another
/// moveBy, setPosition), this one carries on from there.
class MoveBy : public ActionInterval {
 public:
  MoveBy(double d, Vec2 delta) : ActionInterval(d), delta_(delta) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RefPtr<Action> clone() const override { return make<MoveBy>(duration_, delta_); }
  RefPtr<Action> reverse() const override { return make<MoveBy>(duration_, -delta_); }

 private:
  Vec2 delta_, start_, last_;
};

class ScaleTo : public ActionInterval {
 public:
  ScaleTo(double d, float sx, float sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RefPtr<Action> clone() const override { return make<ScaleTo>(duration_, toX_, toY_); }

 protected:
  float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

/// Multiplies the scale by (sx, sy); the reverse divides (null for a zero factor).
class ScaleBy : public ScaleTo {
 public:
  ScaleBy(double d, float sx, float sy) : ScaleTo(d, sx, sy), byX_(sx), byY_(sy) {}
  void startWithTarget(Node* target) override;
  RefPtr<Action> clone() const override { return make<ScaleBy>(duration_, byX_, byY_); }
  RefPtr<Action> reverse() const override;

 private:
  float byX_, byY_;
};

/// Rotates to `degrees` the short way round; ends on exactly `degrees`.
class RotateTo : public ActionInterval {
 public:
  RotateTo(double d, float degrees) : ActionInterval(d), to_(degrees) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RefPtr<Action> clone() const override { return make<RotateTo>(duration_, to_); }

 private:
  float from_ = 0, to_, diff_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  RotateBy(double d, float degrees) : ActionInterval(d), by_(degrees) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RefPtr<Action> clone() const override { return make<RotateBy>(duration_, by_); }
  RefPtr<Action> reverse() const override { return make<RotateBy>(duration_, -by_); }

 private:
  float from_ = 0, by_;
};

/// Fades the node's own opacity to `opacity`. The value moves from the start towards the
/// end and reaches the end only on the last step.
class FadeTo : public ActionInterval {
 public:
  FadeTo(double d, uint8_t opacity) : ActionInterval(d), to_(opacity) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RefPtr<Action> clone() const override { return make<FadeTo>(duration_, to_); }

 private:
  uint8_t from_ = 255, to_;
};

/// Tints the node's own colour to `color`, channel by channel like FadeTo.
class TintTo : public ActionInterval {
 public:
  TintTo(double d, Color3B color) : ActionInterval(d), to_(color) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RefPtr<Action> clone() const override { return make<TintTo>(duration_, to_); }

 private:
  Color3B from_, to_;
};

/// The 8-bit value at progress t between `from` and `to`: the change is rounded towards
/// `from`, so `to` is reached only at t >= 1. Clamped to 0..255 when easing overshoots.
uint8_t lerpByte(uint8_t from, uint8_t to, float t);

}  // namespace gd
