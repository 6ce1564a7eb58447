/*
 * Combines actions to run one after another, side by side, a number of times or without end. The
 * finite ones are driven by progress: update(t) turns t into seconds with timeAt() and hands each
 * part its own local progress, so parts are updated, not stepped. The endless one steps its inner
 * action and carries unused time into the next run. All keep a stopped_ flag, cleared on start,
 * because a callback in a part may stop the whole in the middle of a loop. A reverse is null when
 * a part has none.
 */
#include "engine/actions/actions_compound.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/actions/actions_interval.h"
#include "engine/base/config.h"

namespace gd {
namespace {

constexpr double kEps = config::kTimeEpsilon;

double sumOf(const std::vector<RefPtr<ActionInterval>>& parts) {
  double s = 0;
  for (auto& p : parts) {
    assert(p && "null part in a sequence");
    s += p->duration();
  }
  return s;
}

double maxOf(const std::vector<RefPtr<ActionInterval>>& parts) {
  double m = 0;
  for (auto& p : parts) {
    assert(p && "null part in a spawn");
    m = std::max(m, p->duration());
  }
  return m;
}

std::vector<RefPtr<ActionInterval>> clonesOf(const std::vector<RefPtr<ActionInterval>>& parts) {
  std::vector<RefPtr<ActionInterval>> out;
  out.reserve(parts.size());
  for (auto& p : parts) out.push_back(p->cloneInterval());
  return out;
}

}  // namespace

// --- Sequence -------------------------------------------------------------------------------

Sequence::Sequence(std::vector<RefPtr<ActionInterval>> parts)
    : ActionInterval(sumOf(parts)), parts_(std::move(parts)) {
  // The base class is initialized before parts_, so sumOf() read the list before it was moved.
  assert(!parts_.empty());
  double t = 0;
  for (auto& p : parts_) {
    // Durations 1, 0 and 2 give starts 0, 1 and 1, with a total of 3.
    starts_.push_back(t);
    t += p->duration();
  }
  // 0 is not started, 1 is running, 2 is at its end.
  state_.assign(parts_.size(), 0);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  std::fill(state_.begin(), state_.end(), 0);
  stopped_ = false;
}

void Sequence::stop() {
  stopped_ = true;
  for (size_t i = 0; i < parts_.size(); ++i) {
    // Parts that reached their end are stopped only here, together with the running one; parts
    // never started are left out.
    if (state_[i] != 0) parts_[i]->stop();
    state_[i] = 0;
  }
  ActionInterval::stop();
}

void Sequence::update(float t) {
  const bool end = t >= 1.0f;
  const double time = timeAt(t);
  const size_t n = parts_.size();
  for (size_t i = 0; i < n && !stopped_; ++i) {
    ActionInterval* p = parts_[i].get();
    const double start = starts_[i], d = p->duration();
    const bool last = i + 1 == n;
    // At the end this test is off, so a step that jumps over several parts still starts and
    // finishes each of them in order. The first part is exempt, so it also gets an eased time
    // below zero.
    if (i > 0 && !end && time < start - kEps) break;  // not reached yet
    if (state_[i] == 0) {
      // Started only when reached, so a part that captures start values sees what the earlier
      // parts left behind.
      p->startWithTarget(target());
      state_[i] = 1;
    }
    float local = 1.0f;
    if (!end && d > kEps && (last || time < start + d - kEps)) {
      // With parts of 1 s and 2 s, t = 0.5 is 1.5 s: the first part gets 1 and the second (1.5 -
      // 1) / 2 = 0.25. A part within kEps of its start could come out just below 0, hence the
      // clamp.
      local = static_cast<float>((time - start) / d);
      if (i > 0) local = std::max(local, 0.0f);
      if (!last) local = std::min(local, 1.0f);
    }
    // A finished part is updated again only if an eased progress falls back into it, which also
    // returns its state to 1.
    if (state_[i] == 2 && local >= 1.0f) continue;  // already at its end
    p->update(local);
    // stop() has reset state_ by now; writing to it below would mark a stopped part as started.
    if (stopped_) return;
    state_[i] = local >= 1.0f ? 2 : 1;
  }
}

RefPtr<Action> Sequence::clone() const { return make<Sequence>(clonesOf(parts_)); }

RefPtr<Action> Sequence::reverse() const {
  std::vector<RefPtr<ActionInterval>> rev;
  for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
    RefPtr<ActionInterval> r = (*it)->reverseInterval();
    if (!r) return nullptr;
    rev.push_back(r);
  }
  return make<Sequence>(std::move(rev));
}

// --- Spawn ----------------------------------------------------------------------------------

Spawn::Spawn(std::vector<RefPtr<ActionInterval>> parts)
    : ActionInterval(maxOf(parts)), parts_(std::move(parts)) {
  assert(!parts_.empty());
  ended_.assign(parts_.size(), 0);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  stopped_ = false;
  std::fill(ended_.begin(), ended_.end(), 0);
  // All parts start together here, unlike in a sequence, so each captures its start values before
  // any of them has run.
  for (auto& p : parts_) p->startWithTarget(target);
}

void Spawn::stop() {
  if (!stopped_)
    for (auto& p : parts_) p->stop();
  stopped_ = true;
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const bool end = t >= 1.0f;
  const double time = timeAt(t);
  for (size_t i = 0; i < parts_.size() && !stopped_; ++i) {
    ActionInterval* p = parts_[i].get();
    const double d = p->duration();
    float local = 1.0f;
    // Parts of 1 s and 2 s at t = 0.25 (0.5 s) get 0.5 and 0.25. A part of no length keeps local
    // at 1 and so finishes on the first update.
    if (!end && d > kEps) {
      // The longest parts follow the (possibly eased) progress as it is.
      if (d >= duration_ - kEps) {
        local = t;
      } else if (time < d - kEps) {
        local = static_cast<float>(time / d);
      }
    }
    if (ended_[i] && local >= 1.0f) continue;
    p->update(local);
    ended_[i] = local >= 1.0f;
  }
}

RefPtr<Action> Spawn::clone() const { return make<Spawn>(clonesOf(parts_)); }

RefPtr<Action> Spawn::reverse() const {
  std::vector<RefPtr<ActionInterval>> rev;
  for (auto& p : parts_) {
    RefPtr<ActionInterval> r = p->reverseInterval();
    if (!r) return nullptr;
    // A shorter part ran at the start; reversed, it runs at the end.
    if (r->duration() < duration_ - kEps)
      r = make<Sequence>(std::vector<RefPtr<ActionInterval>>{make<DelayTime>(duration_ - r->duration()), r});
    // With parts of 1 s and 3 s, the short one becomes a 2 s delay followed by its 1 s reverse.
    rev.push_back(r);
  }
  return make<Spawn>(std::move(rev));
}

// --- Repeat ---------------------------------------------------------------------------------

Repeat::Repeat(RefPtr<ActionInterval> inner, unsigned times)
    : ActionInterval(inner ? inner->duration() * times : 0), inner_(std::move(inner)), times_(times) {
  assert(inner_);
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  stopped_ = false;
  // With zero times the inner action is never started, so stop() and update() leave it alone too.
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (!stopped_ && times_ > 0) inner_->stop();
  stopped_ = true;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  if (times_ == 0) return;
  const bool end = t >= 1.0f;
  const double d = inner_->duration();
  const double time = timeAt(t);
  // The number of runs that should be complete by now: all of them at the end or when the inner
  // action has no length. The clamp keeps a negative eased time from reaching the unsigned cast.
  unsigned runs = times_;
  if (!end && d > kEps)
    runs = static_cast<unsigned>(std::clamp(std::floor((time + kEps) / d), 0.0, static_cast<double>(times_)));
  while (completed_ < runs) {
    // Every run ends on exactly 1 before the next start, even when one step covers several, so an
    // inner action with relative changes builds on a full run.
    inner_->update(1.0f);
    if (stopped_) return;
    // The last run is not stopped here; stop() does that when the whole action is removed.
    if (++completed_ < times_) {
      inner_->stop();
      inner_->startWithTarget(target());
    }
  }
  if (completed_ < times_) {
    // An inner run of 0.5 s repeated 4 times at 1.2 s has 2 runs complete and gets (1.2 - 1.0) /
    // 0.5 = 0.4. d cannot be zero here, since then all runs were completed above.
    float local = static_cast<float>((time - completed_ * d) / d);
    // completed_ does not go down when an eased progress falls back, so later runs are held at
    // their start.
    if (completed_ > 0) local = std::max(local, 0.0f);
    inner_->update(std::min(local, 1.0f));
  }
}

RefPtr<Action> Repeat::clone() const { return make<Repeat>(inner_->cloneInterval(), times_); }

RefPtr<Action> Repeat::reverse() const {
  RefPtr<ActionInterval> r = inner_->reverseInterval();
  return r ? make<Repeat>(r, times_) : nullptr;
}

// --- RepeatForever --------------------------------------------------------------------------

RepeatForever::RepeatForever(RefPtr<ActionInterval> inner) : inner_(std::move(inner)) { assert(inner_); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  stopped_ = false;
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (!stopped_) inner_->stop();
  stopped_ = true;
  Action::stop();
}

double RepeatForever::step(double dt) {
  if (targetGone()) return 0;
  double left = inner_->step(dt);
  // With an inner action of 0.5 s, a step of 1.2 finishes two runs and puts the remaining 0.2 into
  // a third. The target is tested because a callback may have deleted the node.
  while (!stopped_ && inner_->isDone() && target()) {
    inner_->stop();
    inner_->startWithTarget(target());
    // An inner action of no length uses up no time, so without this test the loop would not end;
    // it runs once per step instead. The restart comes first, so the next step finds the action
    // ready.
    if (inner_->duration() <= kEps || left <= 0) break;
    left = inner_->step(left);
  }
  return 0;
}

RefPtr<Action> RepeatForever::clone() const { return make<RepeatForever>(inner_->cloneInterval()); }

RefPtr<Action> RepeatForever::reverse() const {
  RefPtr<ActionInterval> r = inner_->reverseInterval();
  return r ? make<RepeatForever>(r) : nullptr;
}

}  // namespace gd
