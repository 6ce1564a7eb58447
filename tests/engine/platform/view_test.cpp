// View: exact-fit scaling and the conversion of view pixels into design points.

#include "engine/platform/view.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace gd::test {
namespace {

struct FrameCase {
  Size frame;
  // viewPixel counts y downwards from the top left, design counts y upwards from the bottom left.
  Vec2 viewPixel, design;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FrameCase.
void PrintTo(const FrameCase& c, std::ostream* os) {
  *os << c.frame.width << "x" << c.frame.height << " (" << c.viewPixel.x << ", " << c.viewPixel.y << ")";
}

class ViewConversion : public ::testing::TestWithParam<FrameCase> {};

// The design size is not set, so the cases rest on the default of 960 x 640. For the frame 2400 x
// 1080 and pixel (600, 270), x is 600 * 960 / 2400 = 240 and y is 640 - 270 * 640 / 1080 = 480.
TEST_P(ViewConversion, MapsViewPixelsOntoDesignPointsWithTheOriginAtTheBottomLeft) {
  const auto& c = GetParam();
  View v;
  v.setFrameSize(c.frame);
  Vec2 p = v.viewToDesign(c.viewPixel);
  EXPECT_NEAR(p.x, c.design.x, 1e-3);
  EXPECT_NEAR(p.y, c.design.y, 1e-3);
  // The way back has to undo the scaling and the flip of y.
  Vec2 back = v.designToView(p);
  EXPECT_NEAR(back.x, c.viewPixel.x, 1e-3);
  EXPECT_NEAR(back.y, c.viewPixel.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, ViewConversion,
                         ::testing::Values(FrameCase{{960, 640}, {0, 0}, {0, 640}},
                                           FrameCase{{960, 640}, {960, 640}, {960, 0}},
                                           FrameCase{{960, 640}, {100, 40}, {100, 600}},
                                           FrameCase{{1920, 1080}, {960, 540}, {480, 320}},
                                           FrameCase{{1920, 1080}, {0, 1080}, {0, 0}},
                                           FrameCase{{800, 1280}, {400, 320}, {480, 480}},
                                           FrameCase{{2400, 1080}, {600, 270}, {240, 480}}));

TEST(View, ExactFitStretchesEachAxisOnItsOwnAndShowsTheWholeDesign) {
  View v;
  v.setFrameSize({2400, 1080});
  v.setDesignResolutionSize({960, 640}, ResolutionPolicy::ExactFit);
  // 2400 / 960 across and 1080 / 640 up: the two factors differ because the proportions of the
  // design are not kept.
  EXPECT_FLOAT_EQ(v.scaleX(), 2.5f);
  EXPECT_FLOAT_EQ(v.scaleY(), 1.6875f);
  EXPECT_EQ(v.visibleSize(), Size(960, 640));
  EXPECT_EQ(v.visibleOrigin(), Vec2(0, 0));
  EXPECT_EQ(v.viewport(), Rect(0, 0, 2400, 1080));
}

TEST(View, WindowSizeInPixelsIsTheDesignTimesTheContentScale) {
  View v;
  v.setContentScaleFactor(2);
  EXPECT_EQ(v.winSize(), Size(960, 640));
  EXPECT_EQ(v.winSizeInPixels(), Size(1920, 1280));
}

TEST(View, RefusesEmptySizesAndKeepsTheOldOnes) {
  setLogToStderr(false);
  View v;
  v.setFrameSize({1280, 720});
  // One empty side refuses the whole size, so the good height of 720 is not taken on its own
  // either.
  v.setFrameSize({0, 720});
  v.setDesignResolutionSize({-1, 10});
  v.setContentScaleFactor(0);
  setLogToStderr(true);
  EXPECT_EQ(v.frameSize(), Size(1280, 720));
  EXPECT_EQ(v.designResolutionSize(), Size(960, 640));
  EXPECT_EQ(v.contentScaleFactor(), 1.0f);
}

}  // namespace
}  // namespace gd::test
