/*
 * Applies scene changes, ending and frame stepping around a nesting counter, depth_. A request
 * only records itself in pending_ or endRequested_; releasing the outermost Busy then carries it
 * out through applyPending. Requests take a Busy of their own, so one made outside a frame is
 * applied before the call returns. During a fade running_ follows the scene the fade shows, and
 * purge does the teardown shared by end and reset.
 */
#include "engine/platform/director.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/scheduler.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition_fade.h"

namespace gd {

Director& Director::shared() {
  static Director* d = new Director;
  return *d;
}

Director::Director() = default;
Director::~Director() = default;

Director::Busy::Busy() { Director::shared().enter(); }
Director::Busy::~Busy() { Director::shared().leave(); }

void Director::setAnimationInterval(double seconds) {
  // Written this way to refuse NaN as well. A zero interval would keep the loop in advanceRealTime
  // from using up its time.
  if (!(seconds > 0)) {
    logWarn("director", "animation interval refused: " + std::to_string(seconds));
    return;
  }
  interval_ = seconds;
}

// --- scenes ---------------------------------------------------------------------------------

void Director::runWithScene(const RefPtr<Scene>& scene) { replaceScene(scene); }

void Director::replaceScene(const RefPtr<Scene>& scene) { request({scene, false, 0, colors::kBlack}); }

void Director::replaceSceneWithFade(const RefPtr<Scene>& scene, float duration, Color3B color) {
  request({scene, true, duration, color});
}

void Director::request(Change change) {
  assert(change.scene && "no scene to run");
  if (!change.scene || ended_) return;
  // Released after pending_ is filled in, so outside a frame the change is applied as this
  // function returns.
  Busy busy;
  pending_ = std::move(change);  // the last request of a frame wins
}

void Director::leave() {
  assert(depth_ > 0);
  // Applied while depth_ is still 1: requests made by scene callbacks then nest at 2 and are left
  // for the loop in applyPending instead of recursing.
  if (depth_ == 1) applyPending();
  --depth_;
}

// An end request goes before a pending scene, which purge then drops. Changes beyond the cap stay
// pending until the next outermost release.
void Director::applyPending() {
  // A change's callbacks may ask for another change (or the end); those run here too.
  for (int round = 0; round < config::kMaxChainedSceneChanges && (pending_ || endRequested_); ++round) {
    if (endRequested_) {
      finishEnd();
      return;
    }
    // Taken out before the callbacks run, so that a new request they make is not wiped.
    Change c = std::move(*pending_);
    pending_.reset();
    applyChange(c);
  }
}

void Director::applyChange(const Change& c) {
  if (c.scene == running_.get() && !transition_) {
    logWarn("director", "the scene asked for is already running");
    return;
  }
  if (transition_) {
    // Finish the fade under way first, so every scene gets all its callbacks.
    RefPtr<TransitionFade> t = transition_;
    t->finishNow();
    // A zero step takes the normal route for a finished fade, which clears transition_ and calls
    // the scene-changed callback.
    advanceTransition(0);
  }
  // A fade needs a scene to leave, so with none running the change is made at once.
  if (c.fade && running_) {
    transition_ = make<TransitionFade>(running_, c.scene, c.duration, c.color);
    transition_->setOnStageCallback([this](Scene* s) { running_ = s; });
    transition_->start();
    advanceTransition(0);  // a zero-length fade ends here
    return;
  }
  // The old scene is still the running one while it leaves; the new one is from its onEnter.
  RefPtr<Scene> old = running_;
  if (old) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
  }
  running_ = c.scene;
  // Lets the old scene be freed before the new one enters, unless something else holds it.
  old = nullptr;
  running_->onEnter();
  running_->onEnterTransitionDidFinish();
  if (sceneChanged_) sceneChanged_(running_.get());
}

void Director::advanceTransition(double dt) {
  if (!transition_) return;
  // Keeps the fade alive through its callbacks and after transition_ is cleared.
  RefPtr<TransitionFade> t = transition_;
  t->advance(dt);
  running_ = t->shownScene();
  if (t->phase() == TransitionFade::Phase::Done) {
    transition_ = nullptr;
    if (sceneChanged_) sceneChanged_(running_.get());
  }
}

// --- frame loop -----------------------------------------------------------------------------

void Director::stepFrame(double dt) {
  if (ended_ || !animating_) return;
  // Its release at the end applies scene changes after the fade has moved on and before mainLoop
  // draws.
  Busy busy;
  if (!paused_) {
    gameTime_ += dt;
    ++frames_;
  }
  Scheduler::shared().runMainThreadQueue();
  if (!paused_) {
    ActionManager::shared().update(dt);
    Scheduler::shared().update(dt);
    advanceTransition(dt);
  }
}

void Director::mainLoop(double dt) {
  if (ended_ || !animating_) return;
  stepFrame(dt);
  drawFrame();
}

int Director::advanceRealTime(double wallSeconds) {
  if (ended_ || !animating_) {
    accumulator_ = 0;
    return 0;
  }
  accumulator_ += std::clamp(wallSeconds, 0.0, config::kMaxFrameStep);
  accumulator_ = std::min(accumulator_, config::kMaxFrameStep);
  int steps = 0;
  // At an interval of 1/30 s, 0.07 s built up gives two steps and leaves about 0.0033 s. The flags
  // are checked each time because a step may stop or end the engine.
  while (accumulator_ >= interval_ - config::kTimeEpsilon && animating_ && !ended_) {
    accumulator_ = std::max(0.0, accumulator_ - interval_);
    stepFrame(interval_);
    ++steps;
  }
  if (steps > 0) drawFrame();
  return steps;
}

void Director::drawFrame() {
  if (!renderer_ || ended_ || !animating_) return;
  // The fade stands in for the running scene as the root while it lasts.
  Node* root = transition_ ? static_cast<Node*>(transition_.get()) : running_.get();
  if (root) drawScene(*renderer_, root);
}

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
  animating_ = true;
  accumulator_ = 0;  // no burst of frames for the time spent stopped
}

// --- end and reset --------------------------------------------------------------------------

void Director::end() {
  if (ended_) return;
  Busy busy;
  endRequested_ = true;
}

void Director::purge() {
  pending_.reset();
  if (transition_) {
    RefPtr<TransitionFade> t = std::move(transition_);
    transition_ = nullptr;
    t->abort();
  }
  RefPtr<Scene> old = std::move(running_);
  running_ = nullptr;
  // A scene that has already left does not get its exit callbacks a second time.
  if (old && old->isRunning()) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
  }
  old = nullptr;
  // Cleared after the scene's exit callbacks, so actions and timers they start are dropped too.
  ActionManager::shared().removeAll();
  Scheduler::shared().removeAll();
  EventDispatcher::shared().reset();
}

void Director::finishEnd() {
  endRequested_ = false;
  purge();
  ended_ = true;
}

void Director::reset() {
  assert(depth_ == 0 && "Director::reset inside a frame");
  purge();
  endRequested_ = false;
  ended_ = false;
  animating_ = true;
  paused_ = false;
  gameTime_ = 0;
  frames_ = 0;
  accumulator_ = 0;
  interval_ = config::kFrameInterval;
  displayStats_ = false;
  renderer_ = nullptr;
  sceneChanged_ = nullptr;
  view_ = View();
}

}  // namespace gd
