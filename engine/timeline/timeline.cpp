/*
 * Plays timeline data on a target node. play() and the goto calls set the range and position,
 * step() turns elapsed time into whole frames, and advance() moves the position, writes track
 * values and runs callbacks. Tracks reach nodes through bindings made in startWithTarget(), so
 * commands given earlier wait in pending flags until then. A callback may start a range or jump;
 * both raise generation_, which the calling code compares to know that it must stop.
 */
#include "engine/timeline/timeline.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace gd {

namespace {
constexpr std::string_view kLog = "timeline";

// An empty path means the start node itself.
Node* resolve(const Node* from, const std::string& path) {
  if (path.empty()) return const_cast<Node*>(from);
  return from->getChildByPath(path);
}
}  // namespace

RefPtr<Timeline> Timeline::create(std::shared_ptr<const TimelineData> data, std::string fileName) {
  return make<Timeline>(std::move(data), std::move(fileName));
}

// Null data becomes an empty TimelineData, so the other methods use data_ without a test.
Timeline::Timeline(std::shared_ptr<const TimelineData> data, std::string fileName)
    : data_(data ? std::move(data) : std::make_shared<const TimelineData>()), file_(std::move(fileName)) {}

// --- playing --------------------------------------------------------------------------------

bool Timeline::play(std::string_view name, bool loop) {
  const AnimationRange* a = data_->findAnimation(name);
  // An unknown name changes nothing; what was playing goes on.
  if (!a) {
    logWarn(kLog, file_ + ": no animation '" + std::string(name) + "'");
    return false;
  }
  std::string animName = a->name;  // copy: callbacks below may replace the timeline's state
  pendingPause_ = false;
  if (Node* t = target()) {
    trace::emit("anim", {{"node", t->name()}, {"name", animName}, {"loop", loop}});
  } else {
    pendingTrace_ = animName;
    pendingTraceLoop_ = loop;
    hasPendingTrace_ = true;
  }
  // Set before startRange(), which can run event callbacks: if one starts something else, its
  // animation_ must stand.
  animation_ = animName;
  startRange(a->start, a->end, loop);
  return true;
}

void Timeline::gotoFrameAndPlay(int start) { gotoFrameAndPlay(start, data_->duration, true); }

void Timeline::gotoFrameAndPlay(int start, bool loop) { gotoFrameAndPlay(start, data_->duration, loop); }

void Timeline::gotoFrameAndPlay(int start, int end, bool loop) {
  hasPendingTrace_ = false;
  pendingPause_ = false;
  animation_.clear();
  startRange(start, end, loop);
}

// Fires no events. start_ and end_ keep the old range, in which resume() can go on.
void Timeline::gotoFrameAndPause(int frame) {
  ++generation_;
  hasPendingTrace_ = false;
  frame_ = std::clamp(frame, 0, data_->duration);
  if (frame != frame_)
    logWarn(kLog, file_ + ": frame " + std::to_string(frame) + " is outside 0.." +
                      std::to_string(data_->duration) + "; stopped at " + std::to_string(frame_));
  playing_ = false;
  fraction_ = 0;
  animation_.clear();
  if (Node* t = target()) {
    tracePause(t);
    applyAll();
  } else {
    pendingApply_ = true;
    pendingPause_ = true;
  }
}

void Timeline::tracePause(Node* t) const {
  if (!trace::enabled()) return;
  trace::emit("pause", {{"node", t->name()}, {"frame", static_cast<double>(frame_)}});
}

void Timeline::pause() { playing_ = false; }

void Timeline::resume() {
  // A range that ended without looping stays stopped, as frame_ equals end_; a looping one may go
  // on from end_ and wrap.
  if (frame_ < end_ || (loop_ && start_ <= frame_ && frame_ <= end_)) playing_ = true;
}

void Timeline::startRange(int start, int end, bool loop) {
  ++generation_;
  int last = data_->duration;
  int s = std::clamp(start, 0, last);
  // Clamped against the clamped start, so the range cannot be reversed: with a duration of 60,
  // 40..20 becomes 40..40 and 70..90 becomes 60..60.
  int e = std::clamp(end, s, last);
  if (s != start || e != end)
    logWarn(kLog, file_ + ": frames " + std::to_string(start) + ".." + std::to_string(end) + " clipped to " +
                      std::to_string(s) + ".." + std::to_string(e));
  start_ = s;
  end_ = e;
  loop_ = loop;
  frame_ = s;
  fraction_ = 0;
  playing_ = true;
  if (target()) {
    applyAll();
    // The lower bound is exclusive, so s - 1 includes the events of the start frame.
    fireEvents(s - 1, s);
  } else {
    pendingApply_ = true;
  }
}

// --- action ---------------------------------------------------------------------------------

void Timeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  // Comes first, because applyAll() writes through the bindings.
  bind();
  if (hasPendingTrace_ && target) {
    hasPendingTrace_ = false;
    trace::emit("anim", {{"node", target->name()}, {"name", pendingTrace_}, {"loop", pendingTraceLoop_}});
  }
  if (pendingPause_ && target) {
    pendingPause_ = false;
    tracePause(target);
  }
  if (pendingApply_ && target) {
    pendingApply_ = false;
    applyAll();
  }
}

double Timeline::step(double dt) {
  if (!playing_ || !target() || dt <= 0) return 0;
  RefPtr<Timeline> keep(this);  // a callback may stop the node's actions, releasing us
  fraction_ += dt * data_->fps;
  // The epsilon counts a frame that rounding left just short; the remainder is then slightly
  // negative and the max below makes it 0. Otherwise 2.75 gives 2 frames and keeps 0.75.
  double whole = std::floor(fraction_ + config::kTimelineFrameEpsilon);
  fraction_ = std::max(0.0, fraction_ - whole);
  // fraction_ is settled before this call, since a callback may start a range and reset it. The
  // cap keeps the cast within int after a very long dt.
  if (whole >= 1) advance(static_cast<int>(std::min<double>(whole, config::kTimelineMaxFrame)));
  return 0;
}

// Shares the read-only data; position, range and callbacks are not carried over.
RefPtr<Action> Timeline::clone() const { return make<Timeline>(data_, file_); }

void Timeline::advance(int frames) {
  const unsigned gen = generation_;
  const int prev = frame_;
  long next = long(prev) + frames;
  if (next < end_) {
    frame_ = int(next);
    applyChanged();
    fireEvents(prev, frame_);
    return;
  }
  if (!loop_) {
    // The state is final before callbacks run, so one that restarts the timeline is not
    // overwritten. In 0..10, 5 frames from 8 stop at 10 and fire the events of 9 and 10.
    frame_ = end_;
    playing_ = false;
    applyChanged();
    fireEvents(prev, end_);
    if (gen == generation_ && lastFrameFn_) {
      // Called through a copy, since the callback may replace lastFrameFn_ while it runs.
      auto fn = lastFrameFn_;
      fn();
    }
    return;
  }
  const long length = long(end_) - start_ + 1;
  // A step that starts on end_ counts as reaching it again after a whole lap: from 10 in 0..10, 1
  // frame does not, 11 do.
  const bool reachedEnd = prev < end_ || next - end_ >= length;
  fireEvents(prev, end_);
  if (gen != generation_) return;
  // Both ends belong to the range, so 0..10 has 11 frames and next = 13 gives 13 % 11 = 2.
  long offset = (next - start_) % length;
  frame_ = int(start_ + offset);
  applyChanged();
  fireEvents(start_ - 1, frame_);
  if (gen == generation_ && reachedEnd && lastFrameFn_) {
    auto fn = lastFrameFn_;
    fn();
  }
}

// Covers after < frame <= upTo. The break relies on the events being sorted by frame, as
// Parser::timeline() leaves them.
void Timeline::fireEvents(int after, int upTo) {
  if (!eventFn_ || data_->events.empty()) return;
  const unsigned gen = generation_;
  auto fn = eventFn_;
  for (const auto& e : data_->events) {
    if (e.frame <= after) continue;
    if (e.frame > upTo) break;
    fn(e.name, e.frame);
    if (gen != generation_) return;  // the callback jumped elsewhere
  }
}

// --- tracks ---------------------------------------------------------------------------------

void Timeline::bind() {
  bindings_.clear();
  Node* t = target();
  if (!t) return;
  std::set<std::string> reported;
  for (const auto& track : data_->tracks) {
    Node* n = resolve(t, track.path);
    if (!n) {
      if (reported.insert(track.path).second)
        logWarn(kLog,
                file_ + ": no node '" + track.path + "' under '" + t->name() + "'; its tracks are skipped");
      continue;
    }
    if (track.property == TrackProperty::Picture && !dynamic_cast<Sprite*>(n)) {
      logWarn(kLog,
              file_ + ": node '" + track.path + "' has no picture to change; its picture track is skipped");
      continue;
    }
    // The weak reference lets a node go away during play; write() then skips it. The track pointer
    // stays valid because data_ is held and const.
    bindings_.push_back({&track, WeakRef<Node>(n), -2});
  }
}

void Timeline::applyAll() {
  for (auto& b : bindings_) write(b, b.track->segmentAt(frame_));
}

// A held value is written on entering its segment, not at every frame, so what game code sets in
// between stays until the next key.
void Timeline::applyChanged() {
  for (auto& b : bindings_) {
    int seg = b.track->segmentAt(frame_);
    if (seg != b.segment || b.track->tweeningAt(frame_)) write(b, seg);
  }
}

void Timeline::write(Binding& b, int segment) {
  b.segment = segment;
  Node* n = b.node.get();
  if (!n) return;
  KeyValue v = b.track->valueAt(frame_);
  switch (b.track->property) {
    case TrackProperty::Position:
      n->setPosition(std::get<Vec2>(v));
      break;
    case TrackProperty::Scale: {
      Vec2 s = std::get<Vec2>(v);
      n->setScale(s.x, s.y);
      break;
    }
    case TrackProperty::Rotation:
      n->setRotation(std::get<float>(v));
      break;
    case TrackProperty::Opacity:
      // Clamped before the cast, so a value interpolated out of 0..255 cannot wrap.
      n->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(std::get<float>(v)), 0L, 255L)));
      break;
    case TrackProperty::Color:
      n->setColor(std::get<Color3B>(v));
      break;
    case TrackProperty::Visible:
      n->setVisible(std::get<bool>(v));
      break;
    case TrackProperty::Picture: {
      auto* sprite = static_cast<Sprite*>(n);  // checked in bind()
      const auto& file = std::get<std::string>(v);
      if (sprite->fileName() != file) sprite->setTexture(file);
      break;
    }
  }
}

// Looks paths up as bind() does, but logs and binds nothing. A null node gives an empty list.
std::vector<std::string> Timeline::unresolvedPaths(const Node* node) const {
  std::vector<std::string> missing;
  if (!node) return missing;
  for (const auto& track : data_->tracks) {
    if (resolve(node, track.path)) continue;
    if (std::find(missing.begin(), missing.end(), track.path) == missing.end()) missing.push_back(track.path);
  }
  return missing;
}

}  // namespace gd
