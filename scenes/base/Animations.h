#pragma once
// Animations: the second link of the scene base chain (derives from loadBanner). It adds the
// app-wide touch gate, the scene change through a fade, a set of small reusable animations
// (shake, pulse, blink, sparkle, frame animation, eye movement), the blur program and the
// pixel-exact tests built on PixelCollision.
//
// Constructing one (any scene or the level-up popup) opens the touch gate ("touchState" =
// true) and fetches the PixelCollision singleton. Durations are in seconds, distances in
// design points. "Forever" means until the node's actions are stopped. Main thread only.

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "scenes/base/Music.h"
#include "scenes/base/loadBanner.h"

namespace gd {
class Scene;
class ShaderProgram;
class Sprite;
}  // namespace gd

class PixelCollision;

class Animations : public loadBanner {
 public:
  Animations();
  ~Animations() override;
  const char* typeName() const override { return "Animations"; }

  // --- touch gate and scene change ---------------------------------------------------------
  /// Open / close the app-wide touch gate ("touchState").
  void enableSceneTouch();
  void disableSceneTouch();
  /// Reads "touchState" (default true). Every touch handler starts with this test.
  bool isSceneTouchEnable();
  /// Replaces the running scene with `scene` through a 0.5 s fade.
  void runScene(const gd::RefPtr<gd::Scene>& scene);
  /// The same as runScene.
  void runWithInterScene(const gd::RefPtr<gd::Scene>& scene);
  /// Leaves this scene for `scene`: removes the layer's event listeners, stops its actions
  /// and every sound effect, plays "sounds/selection.mp3", then runScene(scene).
  void leaveScene(const gd::RefPtr<gd::Scene>& scene);

  // --- touches ---------------------------------------------------------------------------
  /// The one way a scene listens to touches: a one-by-one listener that swallows the touches
  /// `scene` claims, bound to its public onTouchBegan and to whichever of onTouchMoved,
  /// onTouchEnded and onTouchCancelled it has, added with scene-graph priority on `scene`.
  /// Returns the listener (kept by the dispatcher while `scene` is in the tree).
  template <class S>
  static gd::RefPtr<gd::EventListenerTouchOneByOne> addTouchListener(S* scene);
  /// Switches the accelerometer on and binds `scene`'s onAcceleration to it, with scene-graph
  /// priority on `scene`.
  template <class S>
  static void addAccelerationListener(S* scene);

  // --- reusable animations -----------------------------------------------------------------
  /// Forever: move by (dx, dy) in t, then back in t, the pair eased exponential in-out.
  void shakeNodeEase(gd::Node* n, float dx, float dy, float t);
  /// As shakeNodeEase, without easing.
  void shakeNode(gd::Node* n, float dx, float dy, float t);
  /// Forever: move by (dx, dy) in t, back in t, then wait 3.0.
  void shakeNodeRandom(gd::Node* n, float dx, float dy, float t);
  /// Forever: wait t, scale to s1 in t, wait t, scale to s2 in t, eased bounce in-out.
  void scaleUpDown(gd::Node* n, float t, float s1, float s2);
  /// Forever: fade in over 0.05, wait `hold`, fade out over 0.05, wait 5.0.
  void eyeBlink(gd::Node* n, float hold);
  /// Stops the node's actions, tints it white at once and sets its scale to 1.0.
  void reSetNode(gd::Node* n);
  /// Stops the node's actions; after `delay`, moves it by (500, 0) while fading out over
  /// 0.5, then puts it at (-1000, 960).
  void removeNodeFromScreen(gd::Node* n, float delay);
  /// Gives the sprite the picture `file` (kept unchanged when the file cannot be loaded).
  void changeTexture(gd::Sprite* s, const std::string& file);
  /// Whether the bounding boxes of a and b intersect (touching edges count).
  bool checkCollosion(gd::Node* a, gd::Node* b);
  /// b's bounding box with its origin carried through a's node-to-parent transform.
  gd::Rect getChildRect(gd::Node* a, gd::Node* b);
  /// Endless sparkle at random screen places: scale to 1.1 while turning 180 degrees over
  /// 0.2, shrink to 0 over 0.2, wait 0.2, again somewhere else.
  void randomSparkle(gd::Node* spark);
  /// Frame animation of the pictures prefix + 0 .. count - 1 + ".png" (descending when
  /// `reverse`), `delay` seconds a frame, run `times` times on the sprite `n`.
  void playAnimation(gd::Node* n, int count, const std::string& prefix, float delay, int times, bool reverse);
  /// After 0 or 1 s (even odds), `l` plays "sounds/ex_0.mp3" .. "sounds/ex_3.mp3" with
  /// probability 1/3, through this object's own Music.
  void playRandomExpression(gd::Node* l);
  /// Quadrant of b seen from a: 1 right-above, 2 left-above, 3 left-below, 4 right-below,
  /// 0 when they share an x or a y.
  int getQuardent(gd::Vec2 a, gd::Vec2 b);
  /// Angle of p around the centre of the window, in degrees (0 when p shares an x or a y
  /// with the centre).
  float getAngle(gd::Vec2 p);
  /// Turns an eye `n` towards `touch` (world points): its position becomes `home` moved by
  /// k / (distance to the right / top edge) times the offset of the touch.
  void iMover(float k, gd::Node* n, gd::Vec2 home, gd::Vec2 touch);
  /// Builds the blur program from "Shaders/Blur.fsh" and installs it on this layer, with
  /// "resolution" = the content size of `n`, "blurRadius" = 1.0 and "sampleNum" = 7.0.
  void initGLProgram(gd::Node* n);
  /// initGLProgram(n), then "blurRadius" = `radius`.
  void makeNodeBlur(gd::Node* n, float radius);
  /// The program installed by initGLProgram, or null.
  gd::ShaderProgram* getGLProgram() const { return glProgram_.get(); }

  // --- pixel-exact tests (PixelCollision) -------------------------------------------------
  /// Whether `p` (in the space of `s`'s parent) misses every drawn pixel of `s`.
  bool isPixelTransparentAtLocation(gd::Vec2 p, gd::Sprite* s);
  /// A random point (in the space of `s`'s parent) on a drawn pixel of `s`; after
  /// kRandomPointMaxDraws misses (a fully transparent sprite), the centre of its bounding box.
  gd::Vec2 randomPoint(gd::Sprite* s);
  /// The endless sparkle of randomSparkle, each new place drawn by randomPoint(target).
  void randomSparkleOnSprite(gd::Node* spark, gd::Sprite* target);

  /// How many random points randomPoint tries before it gives up.
  static constexpr int kRandomPointMaxDraws = 64;

 protected:
  // Own sound player, used only by playRandomExpression.
  Music music_;
  // The process-wide pixel tester.
  PixelCollision* pixelCollision_ = nullptr;
  // The program installed on this layer by initGLProgram.
  gd::RefPtr<gd::ShaderProgram> glProgram_;

 private:
  // One round of the sparkle at `place`, then `next` picks the following place.
  void sparkleRound(gd::Node* spark, gd::Vec2 place, gd::WeakRef<gd::Sprite> onSprite);
  gd::Vec2 randomScreenPoint();
};

template <class S>
gd::RefPtr<gd::EventListenerTouchOneByOne> Animations::addTouchListener(S* scene) {
  gd::RefPtr<gd::EventListenerTouchOneByOne> l = gd::EventListenerTouchOneByOne::create();
  l->setSwallowTouches(true);
  l->onTouchBegan = [scene](gd::Touch* t, gd::Event* e) { return scene->onTouchBegan(t, e); };
  if constexpr (requires(gd::Touch* t, gd::Event* e) { scene->onTouchMoved(t, e); })
    l->onTouchMoved = [scene](gd::Touch* t, gd::Event* e) { scene->onTouchMoved(t, e); };
  if constexpr (requires(gd::Touch* t, gd::Event* e) { scene->onTouchEnded(t, e); })
    l->onTouchEnded = [scene](gd::Touch* t, gd::Event* e) { scene->onTouchEnded(t, e); };
  if constexpr (requires(gd::Touch* t, gd::Event* e) { scene->onTouchCancelled(t, e); })
    l->onTouchCancelled = [scene](gd::Touch* t, gd::Event* e) { scene->onTouchCancelled(t, e); };
  gd::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(l, scene);
  return l;
}

template <class S>
void Animations::addAccelerationListener(S* scene) {
  gd::EventDispatcher& dispatcher = gd::EventDispatcher::shared();
  dispatcher.setAccelerometerEnabled(true);
  dispatcher.addEventListenerWithSceneGraphPriority(
      gd::EventListenerAcceleration::create(
          [scene](const gd::Acceleration& a, gd::Event* e) { scene->onAcceleration(a, e); }),
      scene);
}
