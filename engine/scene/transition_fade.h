#pragma once
// TransitionFade: the fade between two scenes that the director runs. Over the first half of
// the duration the outgoing scene fades out to a colour (black by default); half-way it
// leaves the stage and the incoming scene enters; over the second half the incoming scene
// fades in from the colour.
//
// Callbacks, in order: out->onExitTransitionDidStart() at start(); at the half-way point
// out->onExit() and out->cleanup(), then in->onEnter(); at the end
// in->onEnterTransitionDidFinish(). The outgoing scene keeps running (actions, schedules)
// until it leaves; the incoming one runs from its onEnter. The transition is not itself
// part of any tree: the director steps and draws it.

#include <functional>

#include "engine/base/color.h"
#include "engine/scene/scene.h"

namespace gd {

class TransitionFade : public Node {
 public:
  enum class Phase { FadingOut, FadingIn, Done };

  /// `out` may be null (then the fade starts from the colour). `duration` in seconds.
  TransitionFade(RefPtr<Scene> out, RefPtr<Scene> in, float duration, Color3B color = colors::kBlack);
  const char* typeName() const override { return "TransitionFade"; }

  /// Called with the incoming scene half-way, after the outgoing one has left and just
  /// before the incoming one's onEnter (the director makes it the running scene there).
  void setOnStageCallback(std::function<void(Scene*)> cb) { onStage_ = std::move(cb); }

  /// Tells the outgoing scene that it is leaving. Called once by the director.
  void start();
  /// Advances by `dt` seconds, running the half-way swap and the end when they are due.
  void advance(double dt);
  /// Runs whatever is left at once (swap and end).
  void finishNow();
  /// Stops without finishing: whichever scene is on stage leaves (onExit, cleanup).
  void abort();

  Phase phase() const { return phase_; }
  /// The scene on stage: the outgoing one until half-way, then the incoming one.
  Scene* shownScene() const { return phase_ == Phase::FadingOut ? out_.get() : in_.get(); }
  Scene* incoming() const { return in_.get(); }
  double duration() const { return duration_; }
  double elapsed() const { return elapsed_; }
  /// Opacity of the colour over the scene: 0 -> 255 in the first half, 255 -> 0 after.
  uint8_t overlayOpacity() const;

  /// Draws the scene on stage, then the colour over it.
  void visit(Renderer& renderer, const Affine& parent) override;

 private:
  void swap();
  void finish();
  void updateOverlay();

  RefPtr<Scene> out_, in_;
  RefPtr<LayerColor> overlay_;
  std::function<void(Scene*)> onStage_;
  double duration_;
  double elapsed_ = 0;
  Phase phase_ = Phase::FadingOut;
};

}  // namespace gd
