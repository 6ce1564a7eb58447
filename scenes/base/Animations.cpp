/*
 * Gives scenes a shared touch flag, a guarded scene change and ready-made node effects. The
 * effects mostly build an action, hand it to the node and return at once, so their results appear
 * over later frames, and null nodes are ignored. The touch flag lives in the settings, not in the
 * object, so all instances see the same value. Sparkles form a chain in which the last step of
 * each round starts the next, and those on a sprite take their places from random draws checked by
 * the pixel test. Callbacks that run later hold weak references and do nothing once their objects
 * are gone.
 */
#include "scenes/base/Animations.h"

#include <cmath>
#include <limits>

#include "app/common/GameLog.h"
#include "app/common/SettingsKeys.h"
#include "engine/actions/animate.h"
#include "engine/actions/builders.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/render/shader_program.h"
#include "engine/scene/sprite.h"
#include "scenes/base/PixelCollision.h"

namespace {

// Scene change.
constexpr float kSceneFade = 0.5f;
constexpr const char* kLeaveSound = "sounds/selection.mp3";

// Blur program.
constexpr const char* kBlurShader = "Shaders/Blur.fsh";
constexpr float kBlurRadius = 1.0f;
constexpr float kBlurSampleNum = 7.0f;

// removeNodeFromScreen: the push to the right, its duration, and the parking place.
constexpr gd::Vec2 kRemovePush{500, 0};
constexpr float kRemoveTime = 0.5f;
constexpr gd::Vec2 kRemoveParking{-1000, 960};

// eyeBlink and shakeNodeRandom.
constexpr float kBlinkFade = 0.05f;
constexpr float kBlinkPause = 5.0f;
constexpr float kShakeRandomPause = 3.0f;

// Sparkles: scale and turn of the first step, step time, and the screen margins of the
// random places.
constexpr float kSparkleScale = 1.1f;
constexpr float kSparkleTurn = 180.0f;
constexpr float kSparkleStep = 0.2f;
constexpr int kSparkleMargin = 100;
constexpr int kSparkleOffsetX = 50;
constexpr int kSparkleOffsetY = 75;

// Random expressions: "sounds/ex_" + 0..3 + ".mp3", played one time in three.
constexpr const char* kExpressionPrefix = "sounds/ex_";
constexpr int kExpressionCount = 4;
constexpr int kExpressionOdds = 3;

// getAngle: degrees per radian as the game computes it (180 / 3.14159265).
constexpr double kDegreesPerRadian = 57.29577957855229;

// iMover: the design size the eye offsets are scaled against.
constexpr float kEyeRangeWidth = 960.0f;
constexpr float kEyeRangeHeight = 640.0f;

// randomPoint: offsets from the bounding box origin.
constexpr float kRandomPointInset = 3.0f;
constexpr int kRandomPointShift = 5;

// Never negative, so a remainder taken from it is a valid offset from 0 up to the divisor minus
// one.
int randomNonNegative() { return gd::Random::shared().range(0, std::numeric_limits<int>::max()); }

// A node's position is given in its parent's space, so the parent does the conversion; without a
// parent the position is taken as it stands.
gd::Vec2 worldPosition(gd::Node* n) {
  gd::Node* parent = n->parent();
  return parent ? parent->convertToWorldSpace(n->position()) : n->position();
}

}  // namespace

Animations::Animations() {
  keys::set(keys::kTouchState, true);
  pixelCollision_ = PixelCollision::getInstance();
}

Animations::~Animations() = default;

// --- touch gate and scene change -----------------------------------------------------------

void Animations::enableSceneTouch() { keys::set(keys::kTouchState, true); }
void Animations::disableSceneTouch() { keys::set(keys::kTouchState, false); }
bool Animations::isSceneTouchEnable() { return keys::get(keys::kTouchState); }

void Animations::runScene(const gd::RefPtr<gd::Scene>& scene) {
  // With a null scene the running one simply stays, so callers can pass on the result of a failed
  // creation unchecked.
  if (!scene) {
    gd::logWarn("game", "scene change to a scene that could not be made; staying");
    return;
  }
  gd::Director::shared().replaceSceneWithFade(scene, kSceneFade);
}

void Animations::runWithInterScene(const gd::RefPtr<gd::Scene>& scene) { runScene(scene); }

void Animations::leaveScene(const gd::RefPtr<gd::Scene>& scene) {
  gd::EventDispatcher::shared().removeListenersForNode(this);
  stopAllActions();
  // The effects must be stopped before the leaving sound starts, or that sound would be cut off
  // too.
  gd::AudioEngine::shared().stopAllEffects();
  gd::AudioEngine::shared().playEffect(kLeaveSound);
  runScene(scene);
}

// --- reusable animations -------------------------------------------------------------------

void Animations::shakeNodeEase(gd::Node* n, float dx, float dy, float t) {
  if (!n) return;
  // Both moves are relative and cancel out, so a full cycle ends where it began. Stopping the
  // action midway leaves the node displaced.
  n->runAction(gd::repeatForever(
      gd::easeExponentialInOut(gd::seq(gd::moveBy(t, {dx, dy}), gd::moveBy(t, {-dx, -dy})))));
}

void Animations::shakeNode(gd::Node* n, float dx, float dy, float t) {
  if (!n) return;
  n->runAction(gd::repeatForever(gd::seq(gd::moveBy(t, {dx, dy}), gd::moveBy(t, {-dx, -dy}))));
}

void Animations::shakeNodeRandom(gd::Node* n, float dx, float dy, float t) {
  if (!n) return;
  n->runAction(gd::repeatForever(
      gd::seq(gd::moveBy(t, {dx, dy}), gd::moveBy(t, {-dx, -dy}), gd::wait(kShakeRandomPause))));
}

void Animations::scaleUpDown(gd::Node* n, float t, float s1, float s2) {
  if (!n) return;
  // The scales are absolute, so the node's own scale matters only until the first scaling ends.
  // The easing wraps the whole sequence and therefore bends the waits as well as the scalings; one
  // cycle lasts 4 * t.
  n->runAction(gd::repeatForever(
      gd::easeBounceInOut(gd::seq(gd::wait(t), gd::scaleTo(t, s1), gd::wait(t), gd::scaleTo(t, s2)))));
}

void Animations::eyeBlink(gd::Node* n, float hold) {
  if (!n) return;
  // One cycle lasts hold + 5.1 seconds: a hold of 2 gives a blink every 7.1 seconds.
  n->runAction(gd::repeatForever(
      gd::seq(gd::fadeIn(kBlinkFade), gd::wait(hold), gd::fadeOut(kBlinkFade), gd::wait(kBlinkPause))));
}

// Position, rotation and opacity are left alone, so this does not bring back a node that
// removeNodeFromScreen has faded out and parked.
void Animations::reSetNode(gd::Node* n) {
  if (!n) return;
  n->stopAllActions();
  n->setColor(gd::colors::kWhite);
  n->setScale(1.0f);
}

void Animations::removeNodeFromScreen(gd::Node* n, float delay) {
  if (!n) return;
  // An endless shake left running would go on moving the node after it has been parked. The node
  // stays a child of its parent throughout; it is only moved and faded.
  n->stopAllActions();
  n->runAction(gd::seq(gd::wait(delay),
                       gd::spawn(gd::moveBy(kRemoveTime, kRemovePush), gd::fadeOut(kRemoveTime)),
                       gd::place(kRemoveParking)));
}

void Animations::changeTexture(gd::Sprite* s, const std::string& file) {
  if (s) s->setTexture(file);
}

bool Animations::checkCollosion(gd::Node* a, gd::Node* b) {
  if (!a || !b) return false;
  // Each box is expressed in the space of its node's parent, so the answer is meaningful only when
  // both parents share the same space.
  return a->boundingBox().intersectsRect(b->boundingBox());
}

gd::Rect Animations::getChildRect(gd::Node* a, gd::Node* b) {
  if (!a || !b) return {};
  const gd::Rect box = b->boundingBox();
  // Only the origin is transformed; the size is copied unchanged. If a's transform is a plain
  // shift by (100, 50), a box at (10, 20) sized 30 x 40 becomes one at (110, 70), still 30 x 40.
  return {a->nodeToParentTransform().apply(box.origin), box.size};
}

gd::Vec2 Animations::randomScreenPoint() {
  const gd::Size win = gd::Director::shared().winSize();
  // The lower bound of 1 keeps the remainders below from dividing by zero in a tiny window. A 960
  // x 640 window gives ranges of 860 and 540, hence x from 50 to 909 and y from 75 to 614.
  const int rangeX = std::max(1, int(win.width) - kSparkleMargin);
  const int rangeY = std::max(1, int(win.height) - kSparkleMargin);
  const int r1 = randomNonNegative();
  const int r2 = randomNonNegative();
  return {float(r1 % rangeX + kSparkleOffsetX), float(r2 % rangeY + kSparkleOffsetY)};
}

void Animations::sparkleRound(gd::Node* spark, gd::Vec2 place, gd::WeakRef<gd::Sprite> onSprite) {
  spark->setPosition(place);
  gd::WeakRef<Animations> self(this);
  gd::WeakRef<gd::Node> sparkRef(spark);
  // Remembered now because an empty reference later could mean either that no sprite was given or
  // that the sprite has died. The first case goes on at random screen places, the second ends the
  // chain.
  const bool onTarget = onSprite.alive();
  // A round takes 0.6 seconds and ends at scale 0, so the jump to the next place is not seen. The
  // half turn is relative, so the starting angle alternates from round to round.
  spark->runAction(gd::seq(
      gd::spawn(gd::scaleTo(kSparkleStep, kSparkleScale), gd::rotateBy(kSparkleStep, kSparkleTurn)),
      gd::scaleTo(kSparkleStep, 0.0f), gd::wait(kSparkleStep), gd::call([self, sparkRef, onSprite, onTarget] {
        Animations* me = self.get();
        gd::Node* s = sparkRef.get();
        if (!me || !s) return;
        if (!onTarget) {
          me->sparkleRound(s, me->randomScreenPoint(), {});
        } else if (gd::Sprite* target = onSprite.get()) {
          me->sparkleRound(s, me->randomPoint(target), onSprite);
        }
      })));
}

void Animations::randomSparkle(gd::Node* spark) {
  if (spark) sparkleRound(spark, randomScreenPoint(), {});
}

void Animations::playAnimation(gd::Node* n, int count, const std::string& prefix, float delay, int times,
                               bool reverse) {
  // Zero or negative counts start nothing. Otherwise the run lasts about count * delay * times
  // seconds: 5 pictures at 0.1 played twice take 1 second.
  if (!n || count <= 0 || times <= 0) return;
  gd::RefPtr<gd::Animation> animation = gd::Animation::createNumbered(prefix, count, delay, reverse, 1);
  if (!animation) return;  // no picture could be loaded (logged by the texture cache)
  n->runAction(gd::repeat(gd::animate(animation), unsigned(times)));
}

void Animations::playRandomExpression(gd::Node* l) {
  if (!l) return;
  const float delay = float(gd::Random::shared().range(0, 1));
  gd::WeakRef<Animations> self(this);
  // The node only supplies the timing, so stopping its actions during the delay also cancels the
  // sound. It may outlive this object, whose music_ does the playing, hence the weak reference.
  l->runAction(gd::seq(gd::wait(delay), gd::call([self] {
                         Animations* me = self.get();
                         // The range includes both ends, so this draws 0, 1 or 2 and goes on only
                         // for 0. Each of the four sounds thus has a chance of 1 in 12.
                         if (!me || gd::Random::shared().range(0, kExpressionOdds - 1) != 0) return;
                         const int n = gd::Random::shared().range(0, kExpressionCount - 1);
                         me->music_.playEffect(kExpressionPrefix + std::to_string(n) + ".mp3", false);
                       })));
}

int Animations::getQuardent(gd::Vec2 a, gd::Vec2 b) {
  // The comparisons are strict, so points level on either axis fall through to 0, which iMover
  // takes as no quadrant.
  if (a.x < b.x && a.y < b.y) return 1;
  if (a.x > b.x && a.y < b.y) return 2;
  if (a.x > b.x && a.y > b.y) return 3;
  if (a.x < b.x && a.y > b.y) return 4;
  return 0;
}

float Animations::getAngle(gd::Vec2 p) {
  const gd::Size win = gd::Director::shared().winSize();
  const gd::Vec2 c{float(int(win.width / 2)), float(int(win.height / 2))};
  if (p.x == c.x || p.y == c.y) return 0.0f;
  // Between 90 and 180 here. The cases below turn it into an angle counted anticlockwise from
  // straight up, not reduced to one turn: around a centre of (480, 320), the point (580, 420)
  // gives 315, (380, 420) gives 405, (380, 220) gives 135 and (580, 220) gives -135.
  const double a = std::fabs(std::atan(double(p.y - c.y) / double(p.x - c.x)) * kDegreesPerRadian) + 90.0;
  const bool right = p.x > c.x, above = p.y > c.y;
  if (right && above) return float(a + 180.0);
  if (!right && above) return float(540.0 - a);
  if (!right && !above) return float(a);
  return float(-a);
}

void Animations::iMover(float k, gd::Node* n, gd::Vec2 home, gd::Vec2 touch) {
  if (!n) return;
  // A running move action would otherwise overwrite the position set below.
  n->stopAllActions();
  const gd::Vec2 w = worldPosition(n);
  const int q = getQuardent(w, touch);
  gd::Vec2 next = w;
  if (q != 0) {
    // An eye right on the range's edge does not move along that axis (no division by 0).
    const float spanX = kEyeRangeWidth - w.x, spanY = kEyeRangeHeight - w.y;
    // With k = 10, the eye at world x 460, home.x 50 and a touch at x 560, the span is 500 and the
    // new x is 50 + 10 / 500 * 100 = 52.
    next.x = home.x + (spanX != 0 ? (k / spanX) * (touch.x - w.x) : 0.0f);
    next.y = home.y + (spanY != 0 ? (k / spanY) * (touch.y - w.y) : 0.0f);
  }
  n->setPosition(next);
  gameLog("%d", q);
}

void Animations::initGLProgram(gd::Node* n) {
  if (!n) return;
  gd::RefPtr<gd::ShaderProgram> program = gd::ShaderProgram::createWithFragmentFile(
      kBlurShader, gd::ShaderProgram::Standard::PositionTextureColorNoMVP);
  if (!program) return;  // logged by the engine
  const gd::Size size = n->contentSize();
  program->setUniform("resolution", gd::Vec2{size.width, size.height});
  program->setUniform("blurRadius", kBlurRadius);
  program->setUniform("sampleNum", kBlurSampleNum);
  // Assigned last, so a null node or a failed load leaves the earlier program in place.
  glProgram_ = program;
}

void Animations::makeNodeBlur(gd::Node* n, float radius) {
  initGLProgram(n);
  // Replaces the default radius that initGLProgram has just set, so it has to come second.
  if (glProgram_) glProgram_->setUniform("blurRadius", radius);
}

// --- pixel-exact tests -----------------------------------------------------------------------

bool Animations::isPixelTransparentAtLocation(gd::Vec2 p, gd::Sprite* s) {
  return !pixelCollision_->collidesWithPoint(s, p);
}

gd::Vec2 Animations::randomPoint(gd::Sprite* s) {
  if (!s) return {};
  const gd::Rect box = s->boundingBox();
  const int w = int(s->contentSize().width), h = int(s->contentSize().height);
  // A side shorter than one point truncates to 0 and would make the remainder divide by zero; such
  // a sprite goes straight to the centre.
  if (w > 0 && h > 0) {
    for (int i = 0; i < kRandomPointMaxDraws; ++i) {
      const int r1 = randomNonNegative();
      const int r2 = randomNonNegative();
      // Inset and shift add up to -2, so a width of 100 with the box starting at x 200 gives x
      // from 198 to 297. A draw may thus fall just outside the box, and the pixel test decides
      // whether it counts.
      const gd::Vec2 p{box.minX() + kRandomPointInset + float(r1 % w - kRandomPointShift),
                       box.minY() + kRandomPointInset + float(r2 % h - kRandomPointShift)};
      if (!isPixelTransparentAtLocation(p, s)) return p;
    }
  }
  // Every draw missed (a sprite with no drawn pixel, or none under the points tried): give
  // up and answer the centre of the bounding box.
  return box.center();
}

void Animations::randomSparkleOnSprite(gd::Node* spark, gd::Sprite* target) {
  // The first place is drawn at once, the later ones at the end of each round. The target is held
  // weakly, so the sparkle does not keep it alive and stops after the round in which it dies.
  if (spark && target) sparkleRound(spark, randomPoint(target), gd::WeakRef<gd::Sprite>(target));
}
