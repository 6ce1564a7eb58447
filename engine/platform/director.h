#pragma once
// Director: runs one scene at a time, changes scenes (at once or through a fade), and steps
// the engine frame by frame. It owns the View.
//
// How a host drives it (main thread only):
//
//   auto& d = Director::shared();
//   d.view().setFrameSize({w, h});            // window pixels
//   d.setRenderer(&renderer);                 // optional: without one nothing is drawn
//   d.runWithScene(firstScene);
//   while (!d.hasEnded()) {
//     deliver input: EventDispatcher::shared().dispatchTouchBegan(id, {px, py}) ...
//     headless:  d.mainLoop(config::kFrameInterval);       // one fixed step, then draw
//     window:    d.advanceRealTime(wallSecondsSinceLast);  // whole fixed steps, then draw
//   }
//
// One frame: (1) functions queued with Scheduler::performInMainThread, (2) the action
// manager, (3) the scheduler's update hooks and timers, (4) the scene fade, (5) scene
// changes asked for during the frame, (6) drawing. Game logic always moves in steps of the
// animation interval (1/30 s), so a headless run is repeatable.
//
// Scene changes and end() asked for while the engine is busy (inside a frame or an input
// dispatch) wait until that call returns; asked for from outside they happen at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/base/color.h"
#include "engine/base/config.h"
#include "engine/base/ref.h"
#include "engine/platform/view.h"

namespace gd {

class Renderer;
class Scene;
class TransitionFade;

class Director {
 public:
  /// The process-wide director (never destroyed).
  static Director& shared();

  /// Back to the state at launch: the scene and any fade dropped (onExit, cleanup), every
  /// action, timer, queued function and event listener removed, time and frame count at 0,
  /// the ended flag cleared, a default view, no renderer, no callback. For tests and for a
  /// host that starts over. Not to be called from inside a frame.
  void reset();

  View& view() { return view_; }
  const View& view() const { return view_; }
  /// Shortcuts to the view: design size in points, visible size and origin.
  Size winSize() const { return view_.winSize(); }
  Size visibleSize() const { return view_.visibleSize(); }
  Vec2 visibleOrigin() const { return view_.visibleOrigin(); }

  /// The renderer frames are drawn with; null (default) draws nothing. Not owned.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }

  /// Length of one logic step in seconds (default config::kFrameInterval).
  void setAnimationInterval(double seconds);
  double animationInterval() const { return interval_; }
  /// Whether a host should show frame statistics (default off). The engine draws none.
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }

  // --- scenes -------------------------------------------------------------------------------
  /// Runs the first scene: it enters at once (onEnter, onEnterTransitionDidFinish) and the
  /// scene-changed callback hears of it. With a scene already running it replaces it.
  void runWithScene(const RefPtr<Scene>& scene);
  /// Replaces the running scene without a fade: the old one gets onExitTransitionDidStart,
  /// onExit and cleanup, then the new one onEnter and onEnterTransitionDidFinish.
  void replaceScene(const RefPtr<Scene>& scene);
  /// Replaces the running scene through a fade to `color` and back over `duration` seconds
  /// (TransitionFade gives the order of callbacks). Touch, key and accelerometer events are
  /// dropped while it runs. A change asked for during a fade first finishes that fade.
  void replaceSceneWithFade(const RefPtr<Scene>& scene, float duration = config::kSceneFadeDuration,
                            Color3B color = colors::kBlack);
  /// The scene on stage (during a fade: the outgoing one until half-way, then the incoming
  /// one); null before the first scene and after end().
  Scene* runningScene() const { return running_.get(); }
  bool isInTransition() const { return static_cast<bool>(transition_); }
  /// The fade under way, or null.
  TransitionFade* transition() const { return transition_.get(); }
  /// Called with the new running scene once it is fully in: at once for runWithScene and
  /// replaceScene, when the fade has ended for replaceSceneWithFade.
  void setSceneChangedCallback(std::function<void(Scene*)> cb) { sceneChanged_ = std::move(cb); }

  // --- frame loop -----------------------------------------------------------------------------
  /// One frame of `dt` seconds (the headless host passes config::kFrameInterval), then
  /// drawing. Does nothing while the animation is stopped or after end().
  void mainLoop(double dt);
  /// Real-time stepping for a window: adds the wall time since the last call (capped at
  /// config::kMaxFrameStep), runs as many whole animation intervals as have built up, then
  /// draws once if any ran. Returns the number of steps run (0: nothing new to show).
  int advanceRealTime(double wallSeconds);
  /// Draws the current frame through the renderer, if there is one and a scene.
  void drawFrame();

  /// Stops / restarts the frame loop (going to the background and back): while stopped a
  /// frame does nothing at all and game time stands still; everything resumes where it was.
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return animating_; }
  /// Freezes / thaws game logic (actions, schedules, fades, game time) while frames are
  /// still drawn and queued main-thread functions still run.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }

  /// Seconds of game time run since launch (the sum of the steps actually run) and the number
  /// of those steps. Inside a frame they already count that frame.
  double gameTime() const { return gameTime_; }
  uint64_t frameCount() const { return frames_; }

  /// Ends the engine: the scene leaves (onExit, cleanup), every action, timer and listener is
  /// dropped and hasEnded() turns true; the host then closes. Textures and audio belong to
  /// the host to release.
  void end();
  bool hasEnded() const { return ended_; }

  /// Held by every engine entry point (a frame, an input dispatch): scene changes and end()
  /// asked for while one is held are carried out when the outermost one is released.
  class Busy {
   public:
    Busy();
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
  };

 private:
  struct Change {
    RefPtr<Scene> scene;
    bool fade = false;
    float duration = 0;
    Color3B color;
  };

  Director();
  ~Director();
  void request(Change change);
  void enter() { ++depth_; }
  void leave();
  void applyPending();
  void applyChange(const Change& change);
  void advanceTransition(double dt);
  void stepFrame(double dt);
  void purge();
  void finishEnd();

  View view_;
  Renderer* renderer_ = nullptr;
  double interval_ = config::kFrameInterval;
  bool displayStats_ = false;

  RefPtr<Scene> running_;
  RefPtr<TransitionFade> transition_;
  std::optional<Change> pending_;
  std::function<void(Scene*)> sceneChanged_;

  int depth_ = 0;
  bool endRequested_ = false;
  bool ended_ = false;
  bool animating_ = true;
  bool paused_ = false;
  double gameTime_ = 0;
  uint64_t frames_ = 0;
  double accumulator_ = 0;
};

}  // namespace gd
