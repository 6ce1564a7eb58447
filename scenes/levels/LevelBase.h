#pragma once
// LevelBase: the skeleton every activity level is built on. A level is a layer of the scene
// base chain (loadAd) that loads one scene file with its timelines and leads the player
// through a chain of steps (LevelStep); the values it differs in come from its row of
// levels::kLevels (LevelValues.h). The level source adds its own nodes, its steps in the
// order they are tested, its intro after the row's wait and, where a tool is dragged, its
// move and release handling. Where a level departs from the common shape, its row says so
// (set-up and entry order, timelines, intro wait, burst) or it overrides one of the hooks
// below (gate, touch tests with their claim, what the completion shows, picture).
//
// Two variants:
//   - physics-world (levels 1, 2, 3, 6, 7, 8, 10): a scene with a physics world and an edge
//     box the size of the visible area; the touch trail; home and next are nodes "home" and
//     "next" of the scene file; home closes the touch gate and writes "HandPointerPosition".
//   - plain (levels 4, 5, 9): a plain scene; no trail; home, next and (levels that take a
//     picture) capture are sprites made from "home.png", "next_btn.png" and "capture.png"
//     (the capture button at scale 0 until the level shows it); the row's set-up parts
//     (ad loading screen, "black.png" strip, exit dialog, banner fit) come at set-up, the
//     sound button at entry; home and next end the touch handler unclaimed and leave the
//     touch gate open.
//
// Life: createScene -> set-up (init) -> entry (onEnter) -> intro (introStart at once, the
// row's wait, then the level's intro sequence) -> steps -> completion (the level-up popup) or leaving through
// home, next, the exit dialog or the popup. Leaving through home or next stops the layer's actions (so a
// running step sequence stops), removes the old scene's event listeners and fades to the new
// scene. Main thread only.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/action_interval.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/events/event.h"
#include "engine/physics/physics_scene.h"
#include "engine/scene/scene.h"
#include "scenes/base/loadAd.h"
#include "scenes/levels/HeldTool.h"
#include "scenes/levels/LevelStep.h"
#include "scenes/levels/LevelValues.h"

namespace gd {
class EventListenerTouchOneByOne;
class ParticleSystem;
class PhysicsBody;
class PhysicsContact;
class PhysicsWorld;
struct SceneDocument;
class Sprite;
class Timeline;
class Touch;
struct Acceleration;
}  // namespace gd

class LevelUp;
class exitMenu;

class LevelBase : public loadAd {
 public:
  // --- the level's values and names -------------------------------------------------------
  static constexpr const char* kMusic = "sounds/bg.mp3";
  static constexpr const char* kSelectionSound = LevelStep::kSelectionSound;
  static constexpr const char* kCompletionSound = "sounds/completion.mp3";
  static constexpr const char* kTrailFile = "particles/tinyExp.plist";
  static constexpr const char* kHandPointerPicture = "hand-XS.png";
  static constexpr const char* kBlackPicture = "black.png";
  static constexpr const char* kHomePicture = "home.png";
  static constexpr const char* kNextPicture = "next_btn.png";
  static constexpr const char* kCapturePicture = "capture.png";
  static constexpr const char* kFramePicture = "frame.png";
  /// Node names in the scene file (physics-world variant).
  static constexpr const char* kHomeName = "home";
  static constexpr const char* kNextName = "next";
  static constexpr const char* kCameraName = "camera";
  /// Border of the edge box, in points.
  static constexpr float kEdgeBorder = 3.0f;
  /// The hand pointer's bob: shakeNodeEase(hand, 0, -5, 0.5).
  static constexpr gd::Vec2 kHandBob{0, -5};
  static constexpr float kHandBobTime = 0.5f;
  /// Where the burst and the trail sit until a touch moves the trail.
  static constexpr gd::Vec2 kParticleHome{480, 320};
  /// The "black.png" strip over the area above the design space.
  static constexpr gd::Vec2 kBlackPosition{0, 640};
  static constexpr gd::Vec2 kBlackScale{9.8f, 10.0f};
  // Local z-orders of the common parts.
  static constexpr int kRootZ = 0;
  static constexpr int kTrailZ = 6;
  static constexpr int kHandZ = 7;
  static constexpr int kBlackZ = 20;
  static constexpr int kPopupZ = 20;
  static constexpr int kExitZ = 30;
  static constexpr int kPlainButtonZ = 1;
  static constexpr int kFrameZ = 20;
  static constexpr float kExitGlobalZ = 10.0f;

  /// A scene with a physics world holding a new level L (L::create(world)); null when the
  /// level's set-up fails.
  template <class L>
  static gd::RefPtr<gd::Scene> createPhysicsScene();
  /// A plain scene holding a new level L (L::create()); null when the set-up fails.
  template <class L>
  static gd::RefPtr<gd::Scene> createPlainScene();
  /// Makes L and runs its set-up with `world` (null for the plain variant); null (logged by
  /// the set-up) when it fails.
  template <class L>
  static gd::RefPtr<L> createLevel(gd::PhysicsWorld* world);

  ~LevelBase() override;
  const char* typeName() const override { return values_.className; }
  [[nodiscard]] const LevelValues& values() const { return values_; }
  [[nodiscard]] int levelNumber() const { return values_.number; }

  // --- physics, accelerometer --------------------------------------------------------------
  /// Keeps `world` (not owned) and gives the level an edge box the size of the visible area
  /// (the world's default material, border kEdgeBorder) on a new empty node at the centre of
  /// the visible area. Nothing else in a level has a body, so nothing ever touches it.
  void setPhyWorld(gd::PhysicsWorld* world);
  bool onContactBegin(gd::PhysicsContact& contact) { return false; }
  bool onContactPreSolve(gd::PhysicsContact& contact) { return false; }
  void onContactPostSolve(gd::PhysicsContact& contact) {}
  void onAcceleration(const gd::Acceleration& acc, gd::Event* event) {}

  // --- lifecycle ------------------------------------------------------------------------------
  /// The common entry (once): the entry parts in the level's order, the burst and the trail
  /// at (480, 320) stopped, the timelines that run at entry, the level's own entry, the hand
  /// pointer bobbing and hidden, the exit dialog; then the base entry.
  void onEnter() override;
  /// The intro (once): stop every effect (if the row says so); introStart(); wait the row's
  /// introWait; the level's intro sequence.
  void onEnterTransitionDidFinish() override;

  // --- touches --------------------------------------------------------------------------------
  /// The common front: gate (touchGateOpen; not claimed when closed); the point in the
  /// layer's space; home; next (neither ends the handler in the physics-world variant; in
  /// the plain variant each ends it unclaimed); the trail jumps to the point and restarts;
  /// the level's tests (touchBeganLevel), whose result is the claim.
  bool onTouchBegan(gd::Touch* touch, gd::Event* event);
  /// The trail follows the point; then touchMovedLevel.
  void onTouchMoved(gd::Touch* touch, gd::Event* event);
  /// The trail stops; then touchEndedLevel.
  void onTouchEnded(gd::Touch* touch, gd::Event* event);
  /// Exactly what touch end does.
  void onTouchCancelled(gd::Touch* touch, gd::Event* event) { onTouchEnded(touch, event); }

  // --- parts, for the level, tests and scripts ----------------------------------------------
  [[nodiscard]] gd::PhysicsWorld* physicsWorld() const { return world_; }
  [[nodiscard]] gd::PhysicsBody* edgeBody() const { return edgeBody_.get(); }
  [[nodiscard]] exitMenu* exitDialog() const { return exit_; }
  [[nodiscard]] gd::Node* homeButton() const { return home_; }
  [[nodiscard]] gd::Node* nextButton() const { return next_; }
  [[nodiscard]] gd::Node* cameraButton() const { return camera_; }
  [[nodiscard]] gd::Sprite* handPointer() const { return hand_.get(); }
  [[nodiscard]] gd::Node* root() const { return root_.get(); }
  /// The scene file's timeline i (runs on the root); null for a level without one.
  [[nodiscard]] gd::Timeline* timeline(int i = 0) const;
  /// Timeline k of character file i (0 .. characterCount - 1), or null.
  [[nodiscard]] gd::Timeline* characterTimeline(int i, int k = 0) const;
  /// The "frame.png" sprite of a level that takes pictures (hidden), else null.
  [[nodiscard]] gd::Sprite* pictureFrame() const { return frame_.get(); }
  /// The last touch's point in world space (design points, origin bottom left), for tests
  /// against nodes that are not direct children of the root (grids).
  [[nodiscard]] gd::Vec2 touchLocation() const { return touchWorld_; }
  /// The last touch's point in the space `n` is placed in (its parent's), where a node that
  /// starts at the finger must be put; the world point when `n` has no parent.
  [[nodiscard]] gd::Vec2 touchIn(const gd::Node* n) const;
  [[nodiscard]] gd::ParticleSystem* burst() const { return burst_.get(); }
  /// Null in the plain variant.
  [[nodiscard]] gd::ParticleSystem* trail() const { return trail_.get(); }
  /// The level-up popup once the level is complete, else null.
  [[nodiscard]] LevelUp* levelUp() const { return levelUp_.get(); }
  [[nodiscard]] const std::vector<LevelStep>& steps() const { return steps_; }
  /// The step named `name`, or null.
  [[nodiscard]] const LevelStep* step(std::string_view name) const;
  /// How many step touches have run (runStep) since the level was made; checks of the
  /// game's promises (nothing runs once the level is complete) read it.
  [[nodiscard]] int stepsRun() const { return stepsRun_; }
  /// Whether a looping rub sound has been started and not stopped since.
  [[nodiscard]] bool isRubSoundPlaying() const { return rubSoundPlaying_; }
  /// Whether the completion has run (once): from then on only the popup's buttons, the back
  /// key and the camera of a row that takes it after completion (level 10's capture) answer.
  [[nodiscard]] bool isComplete() const { return complete_; }

 protected:
  explicit LevelBase(const LevelValues& values);

  /// The set-up with the physics world (null for the plain variant): the texture cache
  /// emptied, the flags cleared, setPhyWorld, the listeners, the music and sound button, the
  /// burst and the trail, the scene file with "home" and "next", the level's own set-up
  /// (setUpLevel), the timelines, the hand pointer. False when the scene file cannot be
  /// loaded or the level's set-up fails (logged).
  virtual bool init(gd::PhysicsWorld* world);

  // --- what a level adds ----------------------------------------------------------------------
  /// Looks up the level's own nodes under root(), prepares them and its own timelines, and
  /// lists its steps (addStep) in the order they are tested. False fails the set-up.
  virtual bool setUpLevel() = 0;
  /// The pictures the level's own code makes sprites of at set-up and entry (names as
  /// Sprite::create takes them), decoded on the worker threads from the start of the set-up
  /// together with the skeleton's and the scene file's. Default: none.
  virtual std::vector<std::string> ownPictures() const { return {}; }
  /// The node that character timeline i runs on (default: none, logged).
  virtual gd::Node* characterNode(int i);
  /// The level's own part of the entry, after the timelines of the entry have started.
  virtual void enterLevel() {}
  /// What the intro does at once, before its wait (a level whose intro speaks at once, or
  /// starts an endless sequence). Default: nothing.
  virtual void introStart() {}
  /// What follows the intro's wait: usually the opening speech (playOpeningSpeech), the
  /// first invitation and the first step's flag. Null for nothing.
  virtual gd::RefPtr<gd::ActionInterval> introSequence() = 0;
  /// Whether a touch may begin (the touch gate; a level with a busy flag of its own adds it).
  /// A closed gate refuses the touch before home and next.
  virtual bool touchGateOpen() { return isSceneTouchEnable(); }
  /// The level's tests of a touch at `p` (layer space), after the common front; returns
  /// whether the touch is claimed (moves and the release follow only then). Default: the
  /// steps in their order, each hit run by runStep (a step that ends the handler stops the
  /// tests; one that ends it unclaimed returns false); claimed.
  virtual bool touchBeganLevel(gd::Vec2 p);
  /// A move at `p` after the trail followed it. Default: a held tool's held node follows
  /// `p` (the trail stops) and its move test runs.
  virtual void touchMovedLevel(gd::Vec2 p);
  /// A release (or cancel) at `p` after the trail stopped. Default: a held tool is let go:
  /// its release hook, then the glide back to its rest point and its invitation loop.
  virtual void touchEndedLevel(gd::Vec2 p);

  // --- helpers for levels ---------------------------------------------------------------------
  /// Adds a step; steps are tested in the order they were added.
  void addStep(LevelStep step);
  /// Adds a dragged tool; the returned row lives as long as the level.
  HeldTool& addHeldTool(HeldTool tool);
  /// The step that picks `tool` up: on its node while its flag is set, the flag kept, dragged
  /// to the tool's target (a tool with several targets names them with dragTo); the held
  /// node's actions stop (a glide back stays in the hand), the tool is held and its pick-up
  /// hook runs. The level adds its timeline stop and its click to the step.
  LevelStep pickUpStep(HeldTool& tool);
  /// Runs the touch of `step`: the flag cleared (unless it keeps it), the effects stopped if
  /// it says so, the click, the timeline stop, the animation, its own calls, then its
  /// sequence on the layer.
  void runStep(const LevelStep& step);
  /// Runs `sequence` on the level layer (home and next stop it).
  void runSequence(const gd::RefPtr<gd::ActionInterval>& sequence);
  /// Plays the level's opening speech (values().openingSpeech).
  void playOpeningSpeech();
  /// A step that ends well: the burst restarts and "sounds/completion.mp3" plays.
  void success();
  void showHandPointer(gd::Vec2 p);
  void hideHandPointer();
  /// Starts `file` looping unless a rub sound already plays, and marks it playing.
  void startRubSound(const char* file);
  /// Stops every effect and clears the rub-sound mark.
  void stopRubSound();
  /// The completion, the last call of the last step: runs showCompletion() once, and only
  /// while the level is not being left. Later calls (a second pass of an endless sequence,
  /// a step that was still running) do nothing.
  void levelComplete();
  /// What the completion shows. Default, the common completion: the level-up popup for this
  /// level at z-order 20, showLevel(), then the next and home buttons scaled to 0.
  virtual void showCompletion();
  /// Makes the level-up popup for this level and keeps it (levelUp()); not added. Null
  /// (logged) when it cannot be made.
  LevelUp* createLevelUpPopup();
  /// The node that the capture treats as the camera button from now on (level 10 takes the
  /// popup's).
  void setCameraButton(gd::Node* button) { camera_ = button; }

  // --- the picture ------------------------------------------------------------------------------
  /// The camera button was pressed: the shared capture. Physics-world variant: the camera's
  /// actions stop; home, next, the camera, the sound button and the trail hide; "frame.png"
  /// shows (showsFrame); the layer's vertical scale becomes 1 (pictureFullHeight) and the
  /// camera's scale 1. Plain variant: the touch gate closes; home, next, the capture button
  /// and the sound button hide; the layer's scale becomes (1, 1); the texture cache is
  /// emptied. Then beforePicture(), the shutter sound and the capture, answered by
  /// onScreenShot.
  void takePicture();
  /// The level's own nodes that must not be on the picture: hide them.
  virtual void beforePicture() {}
  /// After the picture (success or failure): show the level's own nodes again.
  virtual void afterPicture(bool succeeded) {}
  /// The capture's answer. Default, the preview ending: the touch gate opens, the camera's
  /// actions stop and the layer is refitted below the banner; the hidden buttons, the sound
  /// button and the trail come back and "frame.png" hides (after a failure too, so that the
  /// player keeps home and next); on success the photo preview runs.
  virtual void onScreenShot(bool succeeded, const std::string& path);
  /// After a failed picture: the touch gate opens, the layer is refitted below the banner and
  /// everything takePicture hid comes back (afterPicture(false)), so the player keeps a way on.
  void pictureFailed();
  /// Leaves for the level map (home) or the next level (next), as the variant says.
  void goHome();
  void goNext();
  /// What every way out of the level does first, once: stops the actions of the layer and of
  /// every node under the root (step sequences on tool nodes included) and every sound effect
  /// (looping rub sounds too). The popup's buttons call it through the popup; home and next
  /// go through leave(), which does the same around its click.
  void stopForLeaving();
  /// The first node named `name` under the root (depth first), or null with a log line
  /// naming the scene file. Paths "a/b/c" follow children from the first "a".
  gd::Node* lookUp(std::string_view name);

  /// The one hit test of the levels: whether `p` lies in `n`'s bounding box (in its parent's
  /// space) and the box is not empty (a node scaled to 0 takes no touch); false for null.
  static bool hits(const gd::Node* n, gd::Vec2 p) { return LevelStep::hitsBox(n, p); }

  /// Play `animation` on `t` (nothing when t is null); "stop at frame" on `t`.
  static void play(gd::Timeline* t, const std::string& animation, bool loop);
  static void stopAt(gd::Timeline* t, int frame);

 private:
  // Leaves for `scene` (made by `make` after the settings write): the sound and the
  // teardown of the variant; stays (logged) when the scene cannot be made.
  void leave(int handPointer, gd::RefPtr<gd::Scene> (*make)(int), int arg);
  // Every picture the set-up and the entry will make sprites of, as far as known up front.
  std::vector<std::string> setUpPictures(const gd::SceneDocument* sceneFile) const;
  void addEntryPart(EntryPart part);
  void addBlackStrip();
  void addExitDialog();
  void runSceneTimelines();
  void runCharacterTimelines();
  void showAfterPicture(bool succeeded);
  // The camera button, shown and hit at `p`: the picture. Whether it was hit.
  bool cameraTapped(gd::Vec2 p);
  // The level's tests with the camera where the row puts it; the claim.
  bool touchLevelAndCamera(gd::Vec2 p);
  // A touch at `p` (layer space) once the level is complete; the claim: the camera button
  // (the popup's capture) where the row tests it after completion, claimed; else nothing
  // answers, not claimed.
  bool touchAfterCompletion(gd::Vec2 p);

  const LevelValues& values_;
  gd::PhysicsWorld* world_ = nullptr;
  exitMenu* exit_ = nullptr;
  gd::Node* home_ = nullptr;
  gd::Node* next_ = nullptr;
  gd::Node* camera_ = nullptr;
  gd::RefPtr<gd::Sprite> hand_;
  gd::RefPtr<gd::Node> root_;

  std::vector<gd::RefPtr<gd::Timeline>> sceneTimelines_;
  // Per character file, its timelines.
  std::vector<std::vector<gd::RefPtr<gd::Timeline>>> characterTimelines_;
  gd::RefPtr<gd::Sprite> frame_;
  gd::Vec2 touchWorld_;
  gd::RefPtr<gd::ParticleSystem> burst_;
  gd::RefPtr<gd::ParticleSystem> trail_;
  gd::RefPtr<gd::PhysicsBody> edgeBody_;
  gd::RefPtr<LevelUp> levelUp_;
  gd::RefPtr<gd::EventListenerTouchOneByOne> touchListener_;
  std::vector<LevelStep> steps_;
  std::deque<HeldTool> heldTools_;
  bool rubSoundPlaying_ = false;
  int stepsRun_ = 0;
  bool entered_ = false;
  bool introStarted_ = false;
  bool leaving_ = false;
  bool complete_ = false;
  // The one touch the level follows (kNoTouch: none); other fingers are ignored until it
  // is let go, so a second finger can neither take nor drop a held tool.
  static constexpr int kNoTouch = -1;
  int touchId_ = kNoTouch;
};

template <class L>
gd::RefPtr<L> LevelBase::createLevel(gd::PhysicsWorld* world) {
  gd::RefPtr<L> level = gd::make<L>();
  if (!static_cast<LevelBase*>(level.get())->init(world)) return nullptr;
  return level;
}

template <class L>
gd::RefPtr<gd::Scene> LevelBase::createPhysicsScene() {
  gd::RefPtr<gd::PhysicsScene> scene = gd::PhysicsScene::create();
  gd::RefPtr<L> level = L::create(scene->physicsWorld());
  if (!level) return nullptr;
  scene->addChild(level.get());
  return scene;
}

template <class L>
gd::RefPtr<gd::Scene> LevelBase::createPlainScene() {
  gd::RefPtr<L> level = L::create();
  if (!level) return nullptr;
  gd::RefPtr<gd::Scene> scene = gd::Scene::create();
  scene->addChild(level.get());
  return scene;
}
