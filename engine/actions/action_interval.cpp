/*
 * Turns elapsed seconds into the progress handed to update(), ending on exactly 1, and lets
 * instants do their work once per start on the same path.
 */
#include "engine/actions/action_interval.h"

#include <algorithm>

#include "engine/base/config.h"
#include "engine/scene/node.h"

namespace gd {

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
  stepT_ = -1;
}

double ActionInterval::step(double dt) {
  if (done_) return dt;
  if (targetGone()) {
    done_ = true;
    return dt;
  }
  elapsed_ += dt;
  float t = 1.0f;
  if (duration_ > config::kTimeEpsilon && elapsed_ < duration_ - config::kTimeEpsilon) {
    t = static_cast<float>(elapsed_ / duration_);
  } else {
    done_ = true;
  }
  stepT_ = t;
  update(t);
  // With a duration of 1, a step of 0.25 from 0.9 returns about 0.15. The max covers a finish up
  // to kTimeEpsilon early.
  return done_ ? std::max(0.0, elapsed_ - duration_) : 0.0;
}

double ActionInterval::timeAt(float t) const {
  if (t >= 1.0f) return duration_;
  // Going back through the float t would lose precision, so the stored seconds are used.
  if (t == stepT_) return std::min(elapsed_, duration_);
  return static_cast<double>(t) * duration_;
}

void ActionInstant::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  fired_ = false;
}

void ActionInstant::update(float) {
  if (fired_) return;
  fired_ = true;
  execute();
}

}  // namespace gd
