// The horizontal progress bar (geometry, drawing, progressTo) and frame animations.

#include "engine/actions/animate.h"
#include "engine/actions/builders.h"
#include "engine/base/config.h"
#include "engine/render/texture.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_test_support.h"

namespace gd::test {
namespace {

// One frame is 1/30 s, so 15 steps make half a second.
constexpr double kStep = config::kFrameInterval;

RefPtr<Sprite> barSprite(int w, int h, Color4B c) {
  Image img(w, h, c);
  img.premultiply();
  return Sprite::createWithTexture(Texture::create(img).get());
}

using ProgressBar = RenderTest;

TEST_F(ProgressBar, VisiblePartFollowsMidpointRateAndPercentage) {
  auto bar = ProgressTimer::create(barSprite(40, 10, {255, 0, 0, 255}).get());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->contentSize(), (Size{40, 10}));
  // Along an axis with rate 1 the visible length is size * percentage, and its origin is midpoint
  // * (size - length). At 25 % from the right that is 10 wide, starting at 1 * (40 - 10) = 30; at
  // 50 % from the middle it is 20 wide, starting at 0.5 * 20 = 10. An axis with rate 0 keeps its
  // full length.
  struct Case {
    Vec2 mid, rate;
    float pct;
    Rect want;
  } cases[] = {
      {{0, 0.5f}, {1, 0}, 0, {0, 0, 0, 10}},  // fills from the left: empty
      {{0, 0.5f}, {1, 0}, 25, {0, 0, 10, 10}},     {{0, 0.5f}, {1, 0}, 100, {0, 0, 40, 10}},
      {{1, 0.5f}, {1, 0}, 25, {30, 0, 10, 10}},     // from the right
      {{0.5f, 0.5f}, {1, 0}, 50, {10, 0, 20, 10}},  // from the middle, both ways
      {{0, 0}, {0, 1}, 40, {0, 0, 40, 4}},          // vertical, from the bottom
      {{0, 0.5f}, {1, 0}, 150, {0, 0, 40, 10}},     // clamped to 100
      {{0, 0.5f}, {1, 0}, -5, {0, 0, 0, 10}},       // clamped to 0
  };
  // One bar serves all the cases, so each setter must fully replace what the case before it left.
  for (const Case& c : cases) {
    bar->setMidpoint(c.mid);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.pct);
    Rect r = bar->visibleRect();
    EXPECT_NEAR(r.origin.x, c.want.origin.x, 1e-4) << c.pct;
    EXPECT_NEAR(r.origin.y, c.want.origin.y, 1e-4) << c.pct;
    EXPECT_NEAR(r.size.width, c.want.size.width, 1e-4) << c.pct;
    EXPECT_NEAR(r.size.height, c.want.size.height, 1e-4) << c.pct;
  }
  // The last case set -5, so the stored percentage is clamped as well, not just the rectangle.
  EXPECT_EQ(bar->percentage(), 0.0f);
}

TEST_F(ProgressBar, DrawsTheFilledPartOfItsPicture) {
  useFrame(64, 64, 64, 64);
  // Left half red, right half green: at 50 % from the left only red shows.
  Image img(40, 10, {0, 255, 0, 255});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) img.setPixel(x, y, {255, 0, 0, 255});
  img.premultiply();
  auto bar = ProgressTimer::create(Sprite::createWithTexture(Texture::create(img).get()).get());
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  // With the anchor at the corner, the bar covers x 10 to 50 and y 20 to 30 in the frame.
  bar->setAnchorPoint({0, 0});
  bar->setPosition(10, 20);
  auto scene = Scene::create();
  scene->addChild(bar.get());

  bar->setPercentage(50);
  drawScene(*renderer_, scene.get());
  EXPECT_TRUE(near(framePixel(12, 25), {255, 0, 0, 255}));
  // At 50 % the bar ends at x = 30. Were the whole picture squeezed into that half, x = 28 would
  // already be green, so red here means that the picture is cut and not scaled.
  EXPECT_TRUE(near(framePixel(28, 25), {255, 0, 0, 255}));
  EXPECT_TRUE(near(framePixel(32, 25), {0, 0, 0, 255}));

  bar->setPercentage(100);
  bar->setOpacity(128);
  drawScene(*renderer_, scene.get());
  // This is column 35 of the picture, in the green half; opacity 128 over black leaves green at
  // 128.
  EXPECT_TRUE(near(framePixel(45, 25), {0, 128, 0, 255}));

  bar->setPercentage(0);
  drawScene(*renderer_, scene.get());
  // An empty bar must not reach the renderer at all, not even as a quad without area.
  EXPECT_EQ(renderer_->stats().drawCalls, 0);
}

TEST_F(ProgressBar, ProgressToFillsOverItsDuration) {
  auto bar = ProgressTimer::create(barSprite(8, 8, {255, 255, 255, 255}).get());
  bar->setPercentage(20);
  auto a = progressTo(1.0f, 100);
  a->startWithTarget(bar.get());
  // The action starts from the bar's own 20, so half the duration gives 20 + 80 * 0.5 = 60.
  for (int i = 0; i < 15; ++i) a->step(kStep);
  EXPECT_NEAR(bar->percentage(), 60, 0.01);
  for (int i = 0; i < 15; ++i) a->step(kStep);
  EXPECT_TRUE(a->isDone());
  // Compared exactly: the end value must be set as such, whatever rounding the thirty steps have
  // gathered.
  EXPECT_EQ(bar->percentage(), 100.0f);

  auto back = progressFromTo(0.5f, 100, 0);
  back->startWithTarget(bar.get());
  back->step(0.25);
  EXPECT_NEAR(bar->percentage(), 50, 0.01);

  // On a node that is not a bar it does nothing.
  auto plain = Node::create();
  auto p = progressTo(1.0f, 100);
  p->startWithTarget(plain.get());
  p->step(2.0);
  EXPECT_TRUE(p->isDone());
}

struct FrameAnimation : RenderTest {
  void SetUp() override {
    RenderTest::SetUp();
    // Frame n is (n + 1) pixels wide, so the sprite's size tells which one shows.
    for (int n = 0; n < 3; ++n)
      writePicture("anim/" + std::to_string(n) + ".png", Image(n + 1, 1, {1, 2, 3, 255}));
  }
};

TEST_F(FrameAnimation, NumberedFramesInOrderOrReversed) {
  // Numbering starts at 0, and a file name is the prefix, the number and ".png".
  auto fwd = Animation::createNumbered("anim/", 3, 0.1f);
  ASSERT_TRUE(fwd);
  ASSERT_EQ(fwd->frames().size(), 3u);
  EXPECT_EQ(fwd->frames()[0].file, "anim/0.png");
  EXPECT_EQ(fwd->frames()[2].file, "anim/2.png");
  EXPECT_NEAR(fwd->duration(), 0.3, 1e-6);
  auto rev = Animation::createNumbered("anim/", 3, 0.1f, true);
  ASSERT_TRUE(rev);
  EXPECT_EQ(rev->frames()[0].file, "anim/2.png");
  EXPECT_EQ(rev->frames()[1].file, "anim/1.png");
  EXPECT_EQ(rev->frames()[2].file, "anim/0.png");
}

TEST_F(FrameAnimation, AnimateChangesThePictureEachDelay) {
  auto sprite = Sprite::create("anim/0.png");
  ASSERT_TRUE(sprite);
  auto a = animate(Animation::createNumbered("anim/", 3, 0.1f));
  a->startWithTarget(sprite.get());
  EXPECT_EQ(sprite->fileName(), "anim/0.png");
  std::vector<std::string> shown;
  // The frame shown is the elapsed time divided by the delay, rounded down. Step 3 reaches 0.1 s
  // and switches to frame 1, step 6 reaches 0.2 s and switches to frame 2, and step 9 ends the
  // action with the last frame still showing.
  while (!a->isDone()) {
    a->step(kStep);
    shown.push_back(sprite->fileName());
  }
  // 0.1 s = 3 frames of 1/30 s each.
  const std::vector<std::string> want = {"anim/0.png", "anim/0.png", "anim/1.png", "anim/1.png", "anim/1.png",
                                         "anim/2.png", "anim/2.png", "anim/2.png", "anim/2.png"};
  EXPECT_EQ(shown, want);
  EXPECT_EQ(sprite->contentSize(), (Size{3, 1}));
}

TEST_F(FrameAnimation, RepeatedRunsAndLoopsStartOverAtTheFirstFrame) {
  // Starts on the 3 pixel wide frame, which this animation does not contain, so the first width of
  // 1 proves that the run set its own picture.
  auto sprite = Sprite::create("anim/2.png");
  auto twice = repeat(animate(Animation::createNumbered("anim/", 2, 0.1f)), 2);
  twice->startWithTarget(sprite.get());
  std::vector<float> widths;
  for (int i = 0; i < 12; ++i) {
    twice->step(kStep);
    widths.push_back(sprite->contentSize().width);
  }
  EXPECT_TRUE(twice->isDone());
  // A run lasts 0.2 s, six steps. The sixth step ends the first run and already shows the second
  // one's first frame, while the twelfth has no run after it and stays on the last frame.
  EXPECT_EQ(widths, (std::vector<float>{1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2, 2}));

  auto looped = Animation::createNumbered("anim/", 3, 0.05f, false, 2);
  // Two loops of three frames: 2 * 3 * 0.05 s.
  EXPECT_NEAR(looped->duration(), 0.3, 1e-6);
  auto a = animate(looped);
  a->startWithTarget(sprite.get());
  // One loop takes 0.15 s, so 0.16 s lies 0.01 s into the second.
  a->step(0.16);
  EXPECT_EQ(sprite->fileName(), "anim/0.png") << "second loop";
}

TEST_F(FrameAnimation, MissingFramesAreLeftOutAndOriginalFrameCanBeRestored) {
  setLogToStderr(false);
  auto a = Animation::createWithFiles({"anim/0.png", "anim/missing.png", "anim/2.png"}, 0.1f);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->frames().size(), 2u);
  // With no frame left there is no animation at all, instead of an empty one.
  EXPECT_FALSE(Animation::createNumbered("nothing/", 3, 0.1f));
  setLogToStderr(true);

  writePicture("rest.png", Image(7, 7, {1, 1, 1, 255}));
  auto sprite = Sprite::create("rest.png");
  a->setRestoreOriginalFrame(true);
  auto act = animate(a);
  act->startWithTarget(sprite.get());
  // The missing file takes up no time: 0.15 s falls in the second remaining frame, anim/2.png.
  act->step(0.15);
  EXPECT_EQ(sprite->fileName(), "anim/2.png");
  // Stopped halfway, before its 0.2 s are over, the action still puts back the picture that the
  // sprite had when it started.
  act->stop();
  EXPECT_EQ(sprite->fileName(), "rest.png");

  // A node that is not a sprite is left alone.
  auto plain = Node::create();
  auto other = animate(Animation::createNumbered("anim/", 3, 0.1f));
  other->startWithTarget(plain.get());
  other->step(1.0);
  EXPECT_TRUE(other->isDone());
}

}  // namespace
}  // namespace gd::test
