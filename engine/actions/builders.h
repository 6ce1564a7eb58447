/*
 * Wraps the constructors of the action classes in short functions, so that scene code can nest
 * them into one expression. Timed and instant builders make the leaves, seq, spawn and repeat
 * combine them, and the ease builders wrap a part or a whole combination. Parts are handed on by
 * reference, not cloned. An action stores the start values of its run, so use a clone where the
 * same movement is needed in two places.
 */
#pragma once
// Short builders for scene code, so that timed steps read like the game's step tables:
//
//   node->runAction(seq(wait(2.0f), call([this] { openStep(); }), moveTo(0.2f, {751.05f, 128.46f})));
//
// Durations in seconds, positions in points of the parent's space, angles in degrees
// clockwise, opacity 0..255. Every builder returns a fresh action that is not running.

#include <functional>
#include <utility>
#include <vector>

#include "engine/actions/actions_compound.h"
#include "engine/actions/actions_instant.h"
#include "engine/actions/actions_interval.h"
#include "engine/actions/easing.h"

namespace gd {

// --- instant --------------------------------------------------------------------------------
inline RefPtr<CallFunc> call(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }
inline RefPtr<Show> show() { return make<Show>(); }
inline RefPtr<Hide> hide() { return make<Hide>(); }
// Jumps to the position at once, without the in-between steps of moveTo.
inline RefPtr<Place> place(Vec2 pos) { return make<Place>(pos); }
/// Removes the target from its parent (with cleanup unless told otherwise).
inline RefPtr<RemoveSelf> removeSelf(bool cleanup = true) { return make<RemoveSelf>(cleanup); }

// --- timed ----------------------------------------------------------------------------------
inline RefPtr<DelayTime> wait(float seconds) { return make<DelayTime>(seconds); }
// The start position is read when the move is reached, so after a moveBy in a seq it sets out from
// where that one ended.
inline RefPtr<MoveTo> moveTo(float d, Vec2 pos) { return make<MoveTo>(d, pos); }
inline RefPtr<MoveBy> moveBy(float d, Vec2 delta) { return make<MoveBy>(d, delta); }
// One factor for both axes; the overload below takes them separately.
inline RefPtr<ScaleTo> scaleTo(float d, float s) { return make<ScaleTo>(d, s, s); }
inline RefPtr<ScaleTo> scaleTo(float d, float sx, float sy) { return make<ScaleTo>(d, sx, sy); }
// Relative to the scale at the start: a factor of 2 takes a node at 0.5 to 1, where scaleTo would
// take it to 2.
inline RefPtr<ScaleBy> scaleBy(float d, float s) { return make<ScaleBy>(d, s, s); }
inline RefPtr<ScaleBy> scaleBy(float d, float sx, float sy) { return make<ScaleBy>(d, sx, sy); }
// Turns at most half a circle. For full turns use rotateBy, which keeps the whole angle: 720 goes
// round twice.
inline RefPtr<RotateTo> rotateTo(float d, float degrees) { return make<RotateTo>(d, degrees); }
inline RefPtr<RotateBy> rotateBy(float d, float degrees) { return make<RotateBy>(d, degrees); }
inline RefPtr<FadeTo> fadeTo(float d, uint8_t opacity) { return make<FadeTo>(d, opacity); }
/// Fades to fully opaque (255) / fully transparent (0) from the current opacity.
inline RefPtr<FadeTo> fadeIn(float d) { return make<FadeTo>(d, uint8_t{255}); }
// Changes only the opacity; the node stays in the scene and keeps its visible flag. Follow it with
// hide or removeSelf where that matters.
inline RefPtr<FadeTo> fadeOut(float d) { return make<FadeTo>(d, uint8_t{0}); }
inline RefPtr<TintTo> tintTo(float d, Color3B color) { return make<TintTo>(d, color); }
inline RefPtr<TintTo> tintTo(float d, uint8_t r, uint8_t g, uint8_t b) {
  return make<TintTo>(d, Color3B{r, g, b});
}

// --- compound -------------------------------------------------------------------------------
/// The parts one after the other (at least one).
template <class... A>
RefPtr<Sequence> seq(A&&... parts) {
  // Stops an empty call at compile time, as Sequence must not be given an empty list.
  static_assert(sizeof...(A) > 0, "seq needs at least one action");
  return make<Sequence>(
      std::vector<RefPtr<ActionInterval>>{RefPtr<ActionInterval>(std::forward<A>(parts))...});
}
// For a list put together at run time. Its length is not checked here, so the caller must see to
// it that it holds at least one part and no null.
inline RefPtr<Sequence> seq(std::vector<RefPtr<ActionInterval>> parts) {
  return make<Sequence>(std::move(parts));
}
/// The parts together (at least one).
template <class... A>
RefPtr<Spawn> spawn(A&&... parts) {
  static_assert(sizeof...(A) > 0, "spawn needs at least one action");
  return make<Spawn>(std::vector<RefPtr<ActionInterval>>{RefPtr<ActionInterval>(std::forward<A>(parts))...});
}
// The parts of one run follow on from the last: repeating a moveBy of 10 three times moves the
// node by 30, while a repeated moveTo starts its second run already at its goal.
inline RefPtr<Repeat> repeat(RefPtr<ActionInterval> a, unsigned times) {
  return make<Repeat>(std::move(a), times);
}
// The result is not an ActionInterval, so it cannot be handed to seq, spawn or ease; run it on the
// node by itself.
inline RefPtr<RepeatForever> repeatForever(RefPtr<ActionInterval> a) {
  return make<RepeatForever>(std::move(a));
}

// --- easing ---------------------------------------------------------------------------------
inline RefPtr<EaseAction> ease(RefPtr<ActionInterval> a, EaseCurve c, EaseDir d) {
  return make<EaseAction>(std::move(a), c, d);
}
// In starts slowly, Out ends slowly, InOut does both. Halfway through the time, sine In is at
// about 0.29 of the way and sine Out at about 0.71.
inline RefPtr<EaseAction> easeSineIn(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Sine, EaseDir::In);
}
inline RefPtr<EaseAction> easeSineOut(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Sine, EaseDir::Out);
}
inline RefPtr<EaseAction> easeSineInOut(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Sine, EaseDir::InOut);
}
// More marked than sine: halfway through the time it is at 0.125 of the way, and the Out form at
// 0.875.
inline RefPtr<EaseAction> easeCubicIn(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Cubic, EaseDir::In);
}
inline RefPtr<EaseAction> easeCubicOut(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Cubic, EaseDir::Out);
}
inline RefPtr<EaseAction> easeCubicInOut(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Cubic, EaseDir::InOut);
}
// Barely moves at first: halfway through the time it has covered only about 0.03 of the way.
inline RefPtr<EaseAction> easeExponentialIn(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Exponential, EaseDir::In);
}
inline RefPtr<EaseAction> easeExponentialOut(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Exponential, EaseDir::Out);
}
inline RefPtr<EaseAction> easeExponentialInOut(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Exponential, EaseDir::InOut);
}
inline RefPtr<EaseAction> easeBounceIn(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Bounce, EaseDir::In);
}
// Reaches the end value early and falls back from it in ever smaller bounces before it rests
// there.
inline RefPtr<EaseAction> easeBounceOut(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Bounce, EaseDir::Out);
}
inline RefPtr<EaseAction> easeBounceInOut(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Bounce, EaseDir::InOut);
}
// Draws back behind the start before it sets off, by almost 0.09 of the way at half time. The Out
// form passes the end by as much and returns.
inline RefPtr<EaseAction> easeBackIn(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Back, EaseDir::In);
}
inline RefPtr<EaseAction> easeBackOut(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Back, EaseDir::Out);
}
inline RefPtr<EaseAction> easeBackInOut(RefPtr<ActionInterval> a) {
  return ease(std::move(a), EaseCurve::Back, EaseDir::InOut);
}

}  // namespace gd
