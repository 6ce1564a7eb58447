#pragma once
// ProgressTimer: a bar that shows part of a sprite's picture, from 0 to 100 percent. The
// visible part grows from the midpoint (normalised, (0, 0) bottom left of the picture) along
// the axes whose bar change rate is 1; an axis with rate 0 always shows whole. A bar that
// fills from the left edge: midpoint (0, 0.5), change rate (1, 0).
//
// The sprite is owned by the bar (not a child); its colour, opacity, blend function and
// program are used, multiplied by the bar's displayed colour and opacity.

#include "engine/actions/action_interval.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace gd {

class ProgressTimer : public Node {
 public:
  /// A bar showing `sprite` (null when the sprite is null), at 0 %.
  static RefPtr<ProgressTimer> create(Sprite* sprite);
  ProgressTimer();
  const char* typeName() const override { return "ProgressTimer"; }

  Sprite* sprite() const { return sprite_.get(); }
  /// Sets the picture; the content size becomes the sprite's.
  void setSprite(Sprite* sprite);

  /// Normalised point the bar grows from; default (0.5, 0.5). Clamped to 0..1.
  void setMidpoint(Vec2 m);
  Vec2 midpoint() const { return midpoint_; }
  /// Per axis 0..1: how much of that axis follows the percentage; default (1, 1).
  void setBarChangeRate(Vec2 r);
  Vec2 barChangeRate() const { return rate_; }
  /// 0..100 (clamped).
  void setPercentage(float percent);
  float percentage() const { return percent_; }

  /// The visible part in the bar's node space (points).
  Rect visibleRect() const;

  void draw(Renderer& renderer, const Affine& world) override;

 private:
  RefPtr<Sprite> sprite_;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
  float percent_ = 0;
};

/// Moves a ProgressTimer's percentage from where it is (or from `from`) to `to` over
/// `duration` seconds. Does nothing on a node that is not a ProgressTimer.
class ProgressTo : public ActionInterval {
 public:
  ProgressTo(double duration, float to) : ActionInterval(duration), to_(to) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RefPtr<Action> clone() const override { return make<ProgressTo>(duration_, to_); }

 private:
  float from_ = 0, to_;
};

class ProgressFromTo : public ActionInterval {
 public:
  ProgressFromTo(double duration, float from, float to) : ActionInterval(duration), from_(from), to_(to) {}
  void update(float t) override;
  RefPtr<Action> clone() const override { return make<ProgressFromTo>(duration_, from_, to_); }
  RefPtr<Action> reverse() const override { return make<ProgressFromTo>(duration_, to_, from_); }

 private:
  float from_, to_;
};

/// Builders in the style of engine/actions/builders.h.
inline RefPtr<ProgressTo> progressTo(float duration, float percent) {
  return make<ProgressTo>(duration, percent);
}
inline RefPtr<ProgressFromTo> progressFromTo(float duration, float from, float to) {
  return make<ProgressFromTo>(duration, from, to);
}

}  // namespace gd
