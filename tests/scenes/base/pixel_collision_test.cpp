// PixelCollision on the real renderer (llvmpipe): the point test, the sprite test with its
// solid-colour passes and alpha threshold, and the operations Animations builds on them.

#include <cstring>

#include "engine/render/render_texture.h"
#include "engine/render/shader_program.h"
#include "engine/scene/sprite.h"
#include "scenes/base/loadAd.h"
#include "tests/support/harness.h"

namespace game_test {
namespace {

// Checks collision tests that look at drawn pixels instead of boxes. Small generated pictures with
// known opaque and clear parts are placed so that each answer can be worked out from coordinates.
// A sprite test first compares boxes, then draws both sprites into an off-screen target and reads
// the alpha of the overlap back through the pixel reader. The singleton, its target and the
// reader's buffer are shared by successive tests, so a value read back belongs to the latest call
// only.
class PixelLayer : public loadAd {
 public:
  static gd::RefPtr<PixelLayer> create() { return gd::make<PixelLayer>(); }
};

constexpr gd::Color4B kClear{0, 0, 0, 0};
constexpr gd::Color4B kWhite{255, 255, 255, 255};

// A 40 x 40 picture whose left or right half is opaque and the other half transparent.
gd::Image halfImage(bool leftOpaque) {
  // Starts fully clear, so the loop has to write the opaque half only.
  gd::Image img(40, 40, kClear);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Comparing with the flag picks the side: x = 5 is written when leftOpaque is true, x = 25
      // when it is false.
      if ((x < 20) == leftOpaque) img.setPixel(x, y, kWhite);
    }
  }
  return img;
}

class PixelCollisionTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    writePicture("pc/left.png", halfImage(true));
    writePicture("pc/right.png", halfImage(false));
    writePicture("pc/opaque.png", gd::Image(40, 40, kWhite));
    writePicture("pc/clear.png", gd::Image(40, 40, kClear));
    // Has no red at all, so a point test that relied on that channel would miss it.
    writePicture("pc/blue.png", gd::Image(20, 20, {0, 0, 255, 255}));
    layer = PixelLayer::create();
    runLayer(layer.get());
    tester = PixelCollision::getInstance();
  }

  gd::Sprite* add(const std::string& picture, gd::Vec2 pos, gd::Node* parent = nullptr) {
    gd::RefPtr<gd::Sprite> s = gd::Sprite::create(picture);
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(s) << picture;
    s->setPosition(pos);
    (parent ? parent : layer.get())->addChild(s.get());
    // The caller gets a borrowed pointer: the parent holds the sprite, and the pointer must not be
    // used once the sprite has been removed.
    return s.get();
  }
  /// The alpha of the first pixel the last sprite test read.
  int readAlpha() const { return tester->pixelReader()->buffer()[3]; }

  gd::RefPtr<PixelLayer> layer;
  PixelCollision* tester = nullptr;
};

TEST_F(PixelCollisionTest, TheSingletonDrawsIntoATargetOfTheWindowSizeMadeByTheFirstTest) {
  EXPECT_EQ(PixelCollision::getInstance(), tester);
  // Fetching the instance does not create the target; the first test does.
  EXPECT_EQ(tester->renderTarget(), nullptr);
  gd::Sprite* a = add("pc/left.png", {100, 100});
  // The sprite's box is 80..120 both ways and its left half is drawn, so (85, 110) lies on an
  // opaque pixel.
  EXPECT_TRUE(tester->collidesWithPoint(a, {85, 110}));
  ASSERT_NE(tester->renderTarget(), nullptr);
  EXPECT_EQ(tester->renderTarget()->pixelSize(), (gd::PixelSize{960, 640}));
  ASSERT_NE(tester->solidColorProgram(), nullptr);
  EXPECT_TRUE(tester->solidColorProgram()->hasUniform("u_color_red"));
  EXPECT_TRUE(tester->solidColorProgram()->hasUniform("u_color_blue"));
  EXPECT_EQ(tester->pixelReader()->readSize(), gd::Size(1, 1));
}

TEST_F(PixelCollisionTest, OverlappingBoxesCollideOnlyWhereBothHaveDrawnPixels) {
  // a: box x 80..120, drawn 80..100. b: drawn on its right half.
  gd::Sprite* a = add("pc/left.png", {100, 100});
  struct Case {
    float bx;  // b's box is bx - 20 .. bx + 20, drawn bx .. bx + 20
    bool boxes, pixels;
  };
  for (const Case& c : {Case{120, true, false},  // overlap 100..120: transparent in both
                        Case{110, true, false},  // drawn parts 80..100 and 110..130 miss
                        Case{95, true, true},    // drawn parts meet on 95..100
                        Case{200, false, false}}) {
    SCOPED_TRACE(c.bx);
    gd::Sprite* b = add("pc/right.png", {c.bx, 100});
    // With false the boxes alone decide. The call without a third argument must agree with the
    // pixel test.
    EXPECT_EQ(tester->collidesWithSprite(a, b, false), c.boxes);
    EXPECT_EQ(tester->collidesWithSprite(a, b, true), c.pixels);
    EXPECT_EQ(tester->collidesWithSprite(a, b), c.pixels);
    b->removeFromParent();
  }
}

TEST_F(PixelCollisionTest, APixelCountsOnlyWithACombinedAlphaAbove50) {
  // Drawn additively with source alpha, two sprites of alpha p and q leave an alpha of
  // p^2 / 255 + q^2 / 255 (each rounded by the blender): 25 + 25 for 80 and 80, 25 + 26 for
  // 80 and 81.
  writePicture("pc/a80.png", gd::Image(10, 10, {255, 255, 255, 80}));
  writePicture("pc/a81.png", gd::Image(10, 10, {255, 255, 255, 81}));
  // Both partners lie exactly on this sprite, so every pixel of the overlap has the same combined
  // alpha.
  gd::Sprite* a = add("pc/a80.png", {300, 300});
  gd::Sprite* b80 = add("pc/a80.png", {300, 300});
  gd::Sprite* b81 = add("pc/a81.png", {300, 300});

  // 80 * 80 / 255 rounds to 25, so the sum is 50, which is not above the threshold. With 81 the
  // second part rounds to 26 and the sum of 51 counts.
  EXPECT_FALSE(tester->collidesWithSprite(a, b80));
  // Shows that the miss came from a value exactly on the threshold and not from an empty read. It
  // must run before the next sprite test, which overwrites the buffer.
  ASSERT_EQ(readAlpha(), 50) << "the blender's rounding differs from llvmpipe's";
  EXPECT_TRUE(tester->collidesWithSprite(a, b81));
  ASSERT_EQ(readAlpha(), 51) << "the blender's rounding differs from llvmpipe's";
}

TEST_F(PixelCollisionTest, OpaqueBoxesTouchingAtAnEdgeShareNoPixel) {
  gd::Sprite* a = add("pc/opaque.png", {100, 100});
  // Its box is 120..160 and the first one ends at 120, so they share a line but no area.
  gd::Sprite* right = add("pc/opaque.png", {140, 100});
  gd::Sprite* above = add("pc/opaque.png", {100, 140});
  EXPECT_FALSE(tester->collidesWithSprite(a, right));
  EXPECT_FALSE(tester->collidesWithSprite(a, above));
  // The box now starts at 119, which leaves an overlap one pixel wide.
  right->setPositionX(139);
  EXPECT_TRUE(tester->collidesWithSprite(a, right));
}

TEST_F(PixelCollisionTest, BoxesMeetingOffScreenShareNoPixelThatCanBeRead) {
  gd::Sprite* a = add("pc/opaque.png", {-100, 100});
  gd::Sprite* b = add("pc/opaque.png", {-90, 100});
  // The boxes are x -120..-80 and -110..-70. They do overlap, but wholly to the left of the
  // target, where there is nothing to read.
  EXPECT_TRUE(tester->collidesWithSprite(a, b, false));
  EXPECT_FALSE(tester->collidesWithSprite(a, b, true));
  // Half on screen: the visible half of the overlap is tested.
  a->setPositionX(5);
  // The boxes are now -15..25 and -25..15. Of their overlap -15..15, the part 0..15 is on screen.
  b->setPositionX(-5);
  EXPECT_TRUE(tester->collidesWithSprite(a, b, true));
}

TEST_F(PixelCollisionTest, TheTestedSpritesComeBackAsTheyWereAndDrawTheSame) {
  gd::Sprite* a = add("pc/left.png", {100, 100});
  gd::Sprite* b = add("pc/opaque.png", {110, 100});
  // Differs from the default that b keeps, so the checks can tell a restored blend function from
  // one reset to the default.
  a->setBlendFunc(gd::BlendFunc::kNonPremultiplied);
  frames(1);
  const gd::Image before = readFrame();
  // Guards the comparison below against two blank frames. World y counts from the bottom and image
  // rows from the top, hence 640 - 100.
  ASSERT_EQ(before.pixel(90, 640 - 100).r, 255);  // the frame shows a's drawn half

  EXPECT_TRUE(tester->collidesWithSprite(a, b));
  // This point is in a's clear half but on opaque b, so a hit here would mean that other sprites
  // get drawn into the test.
  EXPECT_FALSE(tester->collidesWithPoint(a, {115, 100}));

  EXPECT_EQ(a->position(), gd::Vec2(100, 100));
  EXPECT_EQ(b->position(), gd::Vec2(110, 100));
  EXPECT_EQ(a->program(), nullptr);
  EXPECT_EQ(b->program(), nullptr);
  EXPECT_EQ(a->blendFunc(), gd::BlendFunc::kNonPremultiplied);
  EXPECT_EQ(b->blendFunc(), gd::BlendFunc::kPremultiplied);
  frames(1);
  const gd::Image after = readFrame();
  // Equal sizes are required first, since memcmp reads the same number of bytes from both images.
  ASSERT_EQ(before.byteSize(), after.byteSize());
  EXPECT_EQ(0, std::memcmp(before.data(), after.data(), before.byteSize()));
}

TEST_F(PixelCollisionTest, APointHitsADrawnPixelOfTheSpriteWhateverItsColour) {
  gd::Sprite* half = add("pc/left.png", {100, 100});
  gd::Sprite* blue = add("pc/blue.png", {300, 300});
  struct Case {
    gd::Sprite* s;
    gd::Vec2 p;
    bool hit;
  };
  // The half picture is hit on its drawn side and missed on its clear side, outside its box and
  // off the screen. The blue box spans 290..310, so 315 is outside.
  for (const Case& c :
       {Case{half, {90, 100}, true}, Case{half, {110, 100}, false}, Case{half, {400, 400}, false},
        Case{half, {-30, 100}, false}, Case{blue, {300, 300}, true}, Case{blue, {315, 300}, false}}) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(tester->collidesWithPoint(c.s, c.p), c.hit);
    // The layer's question is the exact opposite, so a point outside the sprite counts as
    // transparent too.
    EXPECT_EQ(layer->isPixelTransparentAtLocation(c.p, c.s), !c.hit);
  }
}

TEST_F(PixelCollisionTest, InsideASquashedParentTheSpriteIsTestedWhereItIsDrawn) {
  // As under the banner: the parent keeps half its height.
  gd::RefPtr<gd::Node> squashed = gd::Node::create();
  squashed->setScale(1.0f, 0.5f);
  layer->addChild(squashed.get());
  gd::Sprite* s = add("pc/opaque.png", {100, 200}, squashed.get());  // world box y 90..110
  // The point is given in the space of the sprite's parent, so it is halved like the sprite
  // itself.
  EXPECT_TRUE(tester->collidesWithPoint(s, {100, 215}));             // world y 107.5
  EXPECT_FALSE(tester->collidesWithPoint(s, {100, 230}));            // world y 115
  gd::Sprite* other = add("pc/opaque.png", {100, 118});              // world box y 98..138
  // The world boxes share y 98..110. Without the parent's scale the first box would be 180..220
  // and miss the other.
  EXPECT_TRUE(tester->collidesWithSprite(s, other));
}

TEST_F(PixelCollisionTest, RandomPointsLieOnDrawnPixelsAndAClearSpriteGivesItsCentre) {
  gd::Sprite* half = add("pc/left.png", {200, 200});
  // Half of the box is clear, so a pick that ignored transparency would pass all twenty rounds
  // only about once in a million runs.
  for (int i = 0; i < 20; ++i) {
    const gd::Vec2 p = layer->randomPoint(half);
    EXPECT_TRUE(tester->collidesWithPoint(half, p)) << p.x << "," << p.y;
    EXPECT_LT(p.x, 200.0f);
  }
  gd::Sprite* clear = add("pc/clear.png", {500, 300});
  // With no drawn pixel to find, the search has to end, and it falls back to the sprite's
  // position.
  EXPECT_EQ(layer->randomPoint(clear), gd::Vec2(500, 300));
}

TEST_F(PixelCollisionTest, SparklesOnASpriteStayOnItsDrawnPixels) {
  gd::Sprite* half = add("pc/left.png", {200, 200});
  gd::RefPtr<gd::Node> spark = gd::Node::create();
  layer->addChild(spark.get());
  layer->randomSparkleOnSprite(spark.get(), half);
  for (int round = 0; round < 4; ++round) {
    // The first check comes before any time has passed, so the sparkle must be placed on a drawn
    // pixel at once. Both nodes share a parent, so the position needs no conversion.
    EXPECT_TRUE(tester->collidesWithPoint(half, spark->position()));
    advance(0.6);
  }
  half->removeFromParent();  // the target is gone: the sparkle stops after its round
  advance(1.2);
  EXPECT_EQ(spark->numberOfRunningActions(), 0u);
}

TEST_F(PixelCollisionTest, TheReaderBufferOnlyGrows) {
  gd::RefPtr<PixelCollision::PixelReaderNode> reader = PixelCollision::PixelReaderNode::create({0, 0});
  // Even an empty read size gets room for one pixel of four bytes.
  EXPECT_EQ(reader->bufferSize(), 4u);
  reader->setReadSize({4, 4});
  EXPECT_EQ(reader->bufferSize(), 64u);
  reader->setReadSize({2, 2});
  // The buffer stays at 4 * 4 * 4 = 64 bytes although 2 * 2 pixels need 16, so its size does not
  // tell how much was read.
  EXPECT_EQ(reader->bufferSize(), 64u);
  EXPECT_EQ(reader->readSize(), gd::Size(2, 2));
  reader->setReadSize({10, 10});
  EXPECT_EQ(reader->bufferSize(), 400u);
}

TEST_F(PixelCollisionTest, WithAContentScaleOfTwoTheTargetAndTheOverlapAreInPixels) {
  // The old instance must go before the scale changes, and the pointer has to be fetched again
  // because the old one is no longer valid.
  PixelCollision::destroyInstance();
  gd::Director::shared().view().setContentScaleFactor(2.0f);
  tester = PixelCollision::getInstance();
  // In points the overlap is x 10..30 and y 20..30, that is 20 x 10 at (10, 20). Doubling each
  // number gives the expected pixels.
  EXPECT_EQ(tester->getIntersection({0, 0, 30, 30}, {10, 20, 50, 50}), gd::Rect(20, 40, 40, 20));

  gd::Sprite* a = add("pc/left.png", {100, 100});
  gd::Sprite* b = add("pc/right.png", {120, 100});
  EXPECT_FALSE(tester->collidesWithSprite(a, b));
  ASSERT_NE(tester->renderTarget(), nullptr);
  EXPECT_EQ(tester->renderTarget()->pixelSize(), (gd::PixelSize{1920, 1280}));
  b->setPositionX(95);
  EXPECT_TRUE(tester->collidesWithSprite(a, b));
  // Points are still passed in points, not pixels: 85 is in the drawn half 80..100 and 105 in the
  // clear one.
  EXPECT_TRUE(tester->collidesWithPoint(a, {85, 110}));
  EXPECT_FALSE(tester->collidesWithPoint(a, {105, 110}));
}

}  // namespace
}  // namespace game_test
