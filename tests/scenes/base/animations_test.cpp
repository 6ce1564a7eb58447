// Animations: the touch gate, the scene change, the reusable animations and the geometry
// helpers (quadrant, angle, eye movement), and the blur program.

#include "scenes/base/Animations.h"

#include <set>

#include "engine/actions/builders.h"
#include "engine/events/event_listener.h"
#include "engine/render/shader_program.h"
#include "engine/scene/sprite.h"
#include "scenes/base/loadAd.h"
#include "tests/support/harness.h"

namespace game_test {
namespace {

// Adds nothing but a factory, so the tests can call the inherited helpers on a plain layer.
class AnimLayer : public loadAd {
 public:
  static gd::RefPtr<AnimLayer> create() { return gd::make<AnimLayer>(); }
};

class AnimationsTest : public SceneTest {
 protected:
  // The base set-up has to come first, as the layer is put on screen in the environment it
  // prepares. This layer's scene is also the first entry in the list of scene changes.
  void SetUp() override {
    SceneTest::SetUp();
    layer = AnimLayer::create();
    runLayer(layer.get());
  }
  gd::RefPtr<AnimLayer> layer;
};

TEST_F(AnimationsTest, EveryNewSceneOpensTheOneTouchGateOfTheApp) {
  layer->disableSceneTouch();
  EXPECT_FALSE(layer->isSceneTouchEnable());
  gd::RefPtr<AnimLayer> other = AnimLayer::create();  // the gate is shared...
  EXPECT_TRUE(layer->isSceneTouchEnable());           // ...and construction opens it
  other->disableSceneTouch();
  EXPECT_FALSE(layer->isSceneTouchEnable());
  layer->enableSceneTouch();
  // The gate lives in a settings key and not in the layer, which is why closing it through one
  // layer closes it for the other.
  EXPECT_TRUE(keys::get(keys::kTouchState));
}

TEST_F(AnimationsTest, PlayAnimationShowsTheNumberedPicturesInOrderOrReversed) {
  for (int i = 0; i < 3; ++i)
    writePicture("anim/" + std::to_string(i) + ".png", gd::Image(8 + i, 8, {255, 0, 0, 255}));
  struct Case {
    bool reverse;
    int times;
    std::vector<std::string> shown;
  };
  for (const Case& c :
       {Case{true, 1, {"anim/2.png", "anim/1.png", "anim/0.png"}},
        Case{false,
             2,
             {"anim/0.png", "anim/1.png", "anim/2.png", "anim/0.png", "anim/1.png", "anim/2.png"}}}) {
    SCOPED_TRACE(c.reverse);
    gd::RefPtr<gd::Sprite> s = gd::Sprite::createEmpty();
    layer->addChild(s.get());
    layer->playAnimation(s.get(), 3, "anim/", 0.1f, c.times, c.reverse);
    std::vector<std::string> shown;
    for (int f = 0; f < 30; ++f) {
      frames(1);
      // A name is noted only when it differs from the one before, so the list holds picture
      // changes and not frames. Two rounds of three pictures give six entries.
      if (shown.empty() || shown.back() != s->fileName()) shown.push_back(s->fileName());
    }
    EXPECT_EQ(shown, c.shown);
    // The loop must run long enough for the animation to end, or an action would still be counted
    // here.
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
    s->removeFromParent();
  }
}

// Quadrants count anticlockwise from the upper right. A point level with the first on either axis
// belongs to none and gives 0: (5, 9) seen from (5, 5) has the same x.
TEST_F(AnimationsTest, QuadrantOfBAsSeenFromA) {
  struct Case {
    gd::Vec2 a, b;
    int q;
  };
  for (const Case& c : {Case{{0, 0}, {1, 1}, 1}, Case{{0, 0}, {-1, 1}, 2}, Case{{0, 0}, {-1, -1}, 3},
                        Case{{0, 0}, {1, -1}, 4}, Case{{5, 5}, {5, 5}, 0}, Case{{5, 5}, {5, 9}, 0},
                        Case{{5, 5}, {9, 5}, 0}}) {
    EXPECT_EQ(layer->getQuardent(c.a, c.b), c.q) << c.b.x << "," << c.b.y;
  }
}

TEST_F(AnimationsTest, AngleAroundTheWindowCentreInEachQuadrant) {
  // Seen from the centre (480, 320); A = |atan(dy / dx)| + 90 in degrees.
  const float a30 = 30.0f + 90.0f;  // dy / dx = tan 30
  // The offset is 100 across and about 57.7 up, a slope of 30 degrees, so A is 120. The expected
  // angles are then 120 + 180 = 300 at the upper right, 540 - 120 = 420 at the upper left, 120 at
  // the lower left and -120 at the lower right. Points straight above or beside the centre give 0.
  const float dx = 100.0f, dy = 100.0f * std::tan(30.0f * 3.14159265f / 180.0f);
  struct Case {
    gd::Vec2 p;
    float angle;
  };
  for (const Case& c : {Case{{480 + dx, 320 + dy}, a30 + 180}, Case{{480 - dx, 320 + dy}, 540 - a30},
                        Case{{480 - dx, 320 - dy}, a30}, Case{{480 + dx, 320 - dy}, -a30},
                        Case{{480, 500}, 0}, Case{{100, 320}, 0}}) {
    EXPECT_NEAR(layer->getAngle(c.p), c.angle, 1e-3) << c.p.x << "," << c.p.y;
  }
}

TEST_F(AnimationsTest, IMoverTurnsTheEyeTowardsTheTouch) {
  gd::RefPtr<gd::Node> face = gd::Node::create();
  face->setPosition(100, 40);
  layer->addChild(face.get());
  gd::RefPtr<gd::Node> eye = gd::Node::create();
  eye->setPosition(380, 280);  // world (480, 320)
  face->addChild(eye.get());
  // Gives the eye a running shake, so that the check for no running actions below proves that
  // iMover stops it.
  layer->shakeNode(eye.get(), 1, 1, 1);

  // Straight above: the eye is put at its world position.
  layer->iMover(3.0f, eye.get(), {380, 280}, {480, 600});
  EXPECT_EQ(eye->position(), gd::Vec2(480, 320));
  EXPECT_EQ(eye->numberOfRunningActions(), 0u);
  EXPECT_TRUE(logged("] 0"));

  // Elsewhere: home moved by k / (distance to the right or top edge) times the offset.
  eye->setPosition(380, 280);
  // The eye is 480 from the right edge and 320 from the top. The touch lies 240 to the left and
  // 160 below, so each axis moves by -1.5: 3 / 480 * -240 and 3 / 320 * -160. The eye ends at
  // (378.5, 278.5) in its parent's coordinates.
  layer->iMover(3.0f, eye.get(), {380, 280}, {240, 160});
  EXPECT_NEAR(eye->positionX(), 380 + 3.0f / (960 - 480) * (240 - 480), 1e-4);
  EXPECT_NEAR(eye->positionY(), 280 + 3.0f / (640 - 320) * (160 - 320), 1e-4);
}

TEST_F(AnimationsTest, RunSceneFadesToTheNextSceneInHalfASecond) {
  gd::RefPtr<AnimLayer> next = AnimLayer::create();
  gd::RefPtr<gd::Scene> scene = gd::Scene::create();
  scene->addChild(next.get());
  layer->runScene(scene);
  // Partway through the fade the next layer is already running although the transition is not
  // over. The remaining 0.2 completes the half second.
  advance(0.3);
  EXPECT_TRUE(next->isRunning());
  EXPECT_TRUE(gd::Director::shared().isInTransition());
  advance(0.2);
  EXPECT_FALSE(gd::Director::shared().isInTransition());
  EXPECT_EQ(gd::Director::shared().runningScene(), scene.get());
  ASSERT_EQ(sceneChanges().size(), 2u);  // the first scene, then this one
  EXPECT_TRUE(atTime(sceneChanges()[1], 0.5));
}

TEST_F(AnimationsTest, LeavingASceneDropsItsListenersActionsAndEffectsThenPlaysTheClick) {
  auto listener = gd::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [](gd::Touch*, gd::Event*) { return true; };
  gd::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(listener, layer.get());
  // The listener and this endless action would not go away on their own, so their end below is the
  // work of leaveScene.
  layer->runAction(gd::repeatForever(gd::seq(gd::wait(1.0f))));
  const unsigned effect = layer->playEffect("sounds/popUp.mp3", true);

  gd::RefPtr<gd::Scene> scene = gd::Scene::create();
  scene->addChild(AnimLayer::create().get());
  layer->leaveScene(scene);
  EXPECT_FALSE(listener->isRegistered());
  EXPECT_EQ(layer->numberOfRunningActions(), 0u);
  EXPECT_EQ(audio().effectState(effect), gd::EffectState::Stopped);
  // The click has to be the last effect started; started before the old effects are dropped, it
  // could be cut off with them.
  EXPECT_EQ(audio().effectFiles().back(), "sounds/selection.mp3");
  advance(0.5);
  EXPECT_EQ(gd::Director::shared().runningScene(), scene.get());
}

TEST_F(AnimationsTest, ShakesComeBackToWhereTheyStarted) {
  gd::RefPtr<gd::Node> n = gd::Node::create();
  n->setPosition(100, 100);
  layer->addChild(n.get());
  layer->shakeNodeEase(n.get(), 0, -5, 0.5f);
  // One cycle is 0.5 seconds out and 0.5 back, so the node is at 95 after the first half and at
  // 100 after the second. The long advance must be a whole number of cycles for the last position
  // check to hold.
  advance(0.5);
  EXPECT_NEAR(n->positionY(), 95.0f, 1e-3);
  advance(0.5);
  EXPECT_NEAR(n->positionY(), 100.0f, 1e-3);
  advance(10.0);
  EXPECT_NEAR(n->positionY(), 100.0f, 1e-3);  // forever, without drifting
  EXPECT_EQ(n->numberOfRunningActions(), 1u);

  layer->reSetNode(n.get());
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(AnimationsTest, RemoveNodeFromScreenPushesItOutFadedAndParksIt) {
  gd::RefPtr<gd::Node> n = gd::Node::create();
  n->setPosition(100, 100);
  layer->addChild(n.get());
  layer->removeNodeFromScreen(n.get(), 1.0f);
  // This moment lies after the push of 200 to the right has finished and before the node is parked
  // off screen. By 1.5 seconds it is parked and fully transparent.
  advance(1.2);
  EXPECT_NEAR(n->positionX(), 300.0f, 0.01f);
  EXPECT_LT(n->opacity(), 200);
  advance(0.3);
  EXPECT_EQ(n->position(), gd::Vec2(-1000, 960));
  EXPECT_EQ(n->opacity(), 0);
}

TEST_F(AnimationsTest, SparklesJumpToRandomPlacesOnTheScreen) {
  gd::RefPtr<gd::Node> spark = gd::Node::create();
  layer->addChild(spark.get());
  layer->randomSparkle(spark.get());
  std::set<std::pair<float, float>> places;
  for (int round = 0; round < 6; ++round) {
    gd::Vec2 p = spark->position();
    // Places fall in x from 50 to below 910 and y from 75 to below 615, which keeps a margin
    // inside the 960 x 640 screen.
    EXPECT_GE(p.x, 50);
    EXPECT_LT(p.x, 50 + 860);
    EXPECT_GE(p.y, 75);
    EXPECT_LT(p.y, 75 + 540);
    places.insert({p.x, p.y});
    advance(0.6);  // one round
  }
  // The set drops duplicates, so this allows one repeated place in six random rounds.
  EXPECT_GE(places.size(), 5u);
}

TEST_F(AnimationsTest, RandomExpressionsPlayOneOfFourSoundsAboutOneTimeInThree) {
  for (int i = 0; i < 90; ++i) layer->playRandomExpression(layer.get());
  advance(1.1);
  const std::vector<std::string> files = audio().effectFiles();
  // Ninety calls at one in three give about 30 sounds. The bounds lie 15 to either side, more than
  // three standard deviations, so chance alone will rarely break the test.
  EXPECT_GT(files.size(), 15u);
  EXPECT_LT(files.size(), 45u);
  // The prefix has 10 characters, which leaves five: one character for the sound and a
  // four-character extension such as ".mp3".
  for (const std::string& f : files) EXPECT_TRUE(f.starts_with("sounds/ex_") && f.size() == 15) << f;
}

TEST_F(AnimationsTest, ChildRectAndBoxCollision) {
  gd::RefPtr<gd::Sprite> a = gd::Sprite::create("home.png");
  gd::RefPtr<gd::Sprite> b = gd::Sprite::create("home.png");
  ASSERT_TRUE(a && b);
  a->setPosition(100, 100);
  // Both sprites show the same picture, so placing them one width apart makes their edges meet
  // exactly. Touching counts as a collision, and one point more does not.
  b->setPosition(100 + a->contentSize().width, 100);  // edges touch
  layer->addChild(a.get());
  layer->addChild(b.get());
  EXPECT_TRUE(layer->checkCollosion(a.get(), b.get()));
  b->setPositionX(b->positionX() + 1);
  EXPECT_FALSE(layer->checkCollosion(a.get(), b.get()));

  // The second node is treated as if it were a child of the first, though here both are children
  // of the layer. Only the origin goes through the first node's transform; the size is taken over
  // unchanged.
  const gd::Rect r = layer->getChildRect(a.get(), b.get());
  EXPECT_EQ(r.size, b->boundingBox().size);
  EXPECT_EQ(r.origin, a->nodeToParentTransform().apply(b->boundingBox().origin));
}

TEST_F(AnimationsTest, TheBlurProgramBuildsWithItsUniforms) {
  gd::RefPtr<gd::Sprite> s = gd::Sprite::create("home.png");
  ASSERT_TRUE(s);
  layer->makeNodeBlur(s.get(), 4.0f);
  gd::ShaderProgram* p = layer->getGLProgram();
  ASSERT_NE(p, nullptr);
  const gd::UniformValue* resolution = p->uniformValue("resolution");
  ASSERT_NE(resolution, nullptr);
  // Reading the variant as a fixed type also checks the type, because std::get throws if the
  // uniform holds another one.
  EXPECT_EQ(std::get<gd::Vec2>(*resolution), gd::Vec2(s->contentSize().width, s->contentSize().height));
  EXPECT_EQ(std::get<float>(*p->uniformValue("sampleNum")), 7.0f);
  EXPECT_EQ(std::get<float>(*p->uniformValue("blurRadius")), 4.0f);
  layer->initGLProgram(s.get());
  // The program is fetched from the layer again after initGLProgram, which uses a radius of 1
  // where makeNodeBlur took the 4 it was given.
  EXPECT_EQ(std::get<float>(*layer->getGLProgram()->uniformValue("blurRadius")), 1.0f);
}

}  // namespace
}  // namespace game_test
