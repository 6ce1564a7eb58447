/*
 * Reshapes the progress of another action without changing its duration. EaseAction passes start
 * and stop on to its inner action and sends each t through easeValue before the inner update. One
 * "in" shape per curve is enough, as the Out and InOut forms are derived from it.
 */
#include "engine/actions/easing.h"

#include <cassert>
#include <cmath>

#include "engine/base/geometry.h"

namespace gd {
namespace {

constexpr float kBackOvershoot = 1.70158f;

float bounceOut(float t) {
  // 7.5625 is 2.75 squared, so each arc reaches 1 where the next begins. Between those points the
  // value dips to 0.75, 0.9375 and 0.984375.
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// The "in" shape of each curve on 0..1, with f(0) = 0 and f(1) = 1.
float curveIn(EaseCurve c, float t) {
  switch (c) {
    case EaseCurve::Linear:
      return t;
    case EaseCurve::Sine:
      return 1.0f - std::cos(t * kPi / 2);
    case EaseCurve::Quad:
      return t * t;
    case EaseCurve::Cubic:
      return t * t * t;
    case EaseCurve::Exponential:
      return t == 0 ? 0.0f : std::exp2(10.0f * (t - 1.0f));
    case EaseCurve::Back:
      // Negative until t is about 0.63, so the inner action must cope with progress outside 0..1.
      return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case EaseCurve::Bounce:
      return 1.0f - bounceOut(1.0f - t);
  }
  return t;
}

}  // namespace

float easeValue(EaseCurve curve, EaseDir dir, float t) {
  if (t <= 0) return 0.0f;
  // Exactly 1, because the inner actions compare t with 1 to set their end value.
  if (t >= 1) return 1.0f;
  switch (dir) {
    case EaseDir::In:
      return curveIn(curve, t);
    case EaseDir::Out:
      return 1.0f - curveIn(curve, 1.0f - t);
    case EaseDir::InOut:
      // Each half runs the curve at double speed and half height; both give 0.5 at t = 0.5, so
      // they join without a jump.
      return t < 0.5f ? curveIn(curve, 2 * t) / 2 : 1.0f - curveIn(curve, 2 - 2 * t) / 2;
  }
  return t;
}

EaseAction::EaseAction(RefPtr<ActionInterval> inner, EaseCurve curve, EaseDir dir)
    : ActionInterval(inner ? inner->duration() : 0), inner_(std::move(inner)), curve_(curve), dir_(dir) {
  // The other methods use inner_ without a test, so it must not be null.
  assert(inner_);
}

void EaseAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseAction::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void EaseAction::update(float t) { inner_->update(easeValue(curve_, dir_, t)); }

RefPtr<Action> EaseAction::clone() const { return make<EaseAction>(inner_->cloneInterval(), curve_, dir_); }

RefPtr<Action> EaseAction::reverse() const {
  RefPtr<ActionInterval> r = inner_->reverseInterval();
  if (!r) return nullptr;
  // Played backwards, a slow start becomes a slow end, so In and Out change places; InOut is
  // symmetric and stays.
  EaseDir d = dir_ == EaseDir::In ? EaseDir::Out : dir_ == EaseDir::Out ? EaseDir::In : EaseDir::InOut;
  return make<EaseAction>(r, curve_, d);
}

}  // namespace gd
