/*
 * Steps a fade through FadingOut, FadingIn and Done. advance adds up time and calls swap and
 * finish when they are due, and overlayOpacity derives the colour's strength from phase and
 * elapsed time. The incoming scene must not be null, since swap and finish dereference it.
 */
#include "engine/scene/transition_fade.h"

#include <algorithm>

#include "engine/actions/actions_interval.h"
#include "engine/base/config.h"

namespace gd {

TransitionFade::TransitionFade(RefPtr<Scene> out, RefPtr<Scene> in, float duration, Color3B color)
    : out_(std::move(out)), in_(std::move(in)), duration_(std::max(0.0f, duration)) {
  overlay_ = LayerColor::create(Color4B{color.r, color.g, color.b, 0});
  setContentSize({config::kDesignWidth, config::kDesignHeight});
}

void TransitionFade::start() {
  if (out_) out_->onExitTransitionDidStart();
  if (!out_) swap();  // nothing to fade out: the new scene enters at once
  advance(0);
}

void TransitionFade::advance(double dt) {
  if (phase_ == Phase::Done) return;
  elapsed_ += dt;
  const double half = duration_ / 2;
  // Two separate checks let one large step run both: with a duration of 0, the advance(0) in
  // start() swaps and finishes at once.
  if (phase_ == Phase::FadingOut && elapsed_ >= half - config::kTimeEpsilon) swap();
  if (phase_ == Phase::FadingIn && elapsed_ >= duration_ - config::kTimeEpsilon) finish();
  updateOverlay();
}

void TransitionFade::finishNow() {
  if (phase_ == Phase::FadingOut) swap();
  if (phase_ == Phase::FadingIn) finish();
  updateOverlay();
}

void TransitionFade::abort() {
  if (phase_ == Phase::Done) return;
  // During FadingOut the incoming scene has not entered yet, so only the outgoing one has to
  // leave.
  RefPtr<Scene> leaving = phase_ == Phase::FadingOut ? out_ : in_;
  phase_ = Phase::Done;
  if (leaving && leaving->isRunning()) {
    leaving->onExit();
    leaving->cleanup();
  }
  out_ = nullptr;
}

void TransitionFade::swap() {
  // The local reference keeps the scene alive through onExit and cleanup after out_ is emptied.
  RefPtr<Scene> leaving = std::move(out_);
  out_ = nullptr;
  phase_ = Phase::FadingIn;
  if (leaving) {
    leaving->onExit();
    leaving->cleanup();
  }
  if (onStage_) onStage_(in_.get());
  in_->onEnter();
}

void TransitionFade::finish() {
  phase_ = Phase::Done;
  in_->onEnterTransitionDidFinish();
}

uint8_t TransitionFade::overlayOpacity() const {
  const double half = duration_ / 2;
  // Also guards the divisions by half below.
  if (half <= config::kTimeEpsilon || phase_ == Phase::Done) return 0;
  if (phase_ == Phase::FadingOut) return lerpByte(0, 255, static_cast<float>(std::min(1.0, elapsed_ / half)));
  // The clamp holds the opacity at 255 when swap ran before half, either by the epsilon or at time
  // 0 without an outgoing scene.
  return lerpByte(255, 0, static_cast<float>(std::clamp((elapsed_ - half) / half, 0.0, 1.0)));
}

void TransitionFade::updateOverlay() { overlay_->setOpacity(overlayOpacity()); }

void TransitionFade::visit(Renderer& renderer, const Affine& parent) {
  if (Scene* s = shownScene()) s->visit(renderer, parent);
  if (overlay_->opacity() > 0) overlay_->visit(renderer, parent);
}

}  // namespace gd
