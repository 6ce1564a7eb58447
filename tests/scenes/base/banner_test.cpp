// Banner fitting (loadBanner) and the banner-height report that the bridge hands to the
// game at once on the Java part's thread.

#include <limits>
#include <thread>

#include "scenes/base/loadAd.h"
#include "tests/support/harness.h"

namespace game_test {
namespace {

// Checks how a layer makes room for a banner and how the banner's height gets into the stored
// keys. The keys link the two halves: a height report writes the height and marks it known, and
// the next fit reads them to squash the layer and send "showAd". With no known height, a fit sends
// a request if banners are allowed. Tests set the keys first, then call the layer or feed in a
// reply, and judge the result by scale, keys, log and sent messages.
class BannerLayer : public loadAd {
 public:
  static gd::RefPtr<BannerLayer> create() { return gd::make<BannerLayer>(); }
};

const gd::BridgeParams kBundle{{"bundleid", "loadADMob"}};

class BannerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Every test starts with no known height and banners not allowed, and then changes just the
    // keys it is about.
    keys::set(keys::kScaleY, false);
    keys::set(keys::kAdData, 0);
    keys::set(keys::kBannerAllowed, false);
  }
  // Kept apart from SetUp so that a test can choose the frame size and the keys before the layer
  // is made and run.
  void start() {
    layer = BannerLayer::create();
    runLayer(layer.get());
  }
  gd::RefPtr<BannerLayer> layer;
};

TEST_F(BannerTest, WithNoKnownHeightAndNoBannersAllowedNothingHappens) {
  start();
  // A centre anchor makes a fit visible even without a scale change, because a squash moves the
  // anchor to (0, 0).
  layer->setAnchorPoint({0.5f, 0.5f});
  layer->setSceneScale(layer.get());
  EXPECT_TRUE(sent().empty());
  EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f);
  EXPECT_EQ(layer->anchorPoint(), gd::Vec2(0.5f, 0.5f));
  EXPECT_EQ(layer->bannerLayer(), nullptr);
}

TEST_F(BannerTest, AKnownHeightSquashesTheLayerFromTheBottomAndShowsTheBanner) {
  setFrame(1920, 1080);
  keys::set(keys::kScaleY, true);
  keys::set(keys::kAdData, 100);
  start();
  layer->setAnchorPoint({0.5f, 0.5f});
  layer->setSceneScale(layer.get());
  // The banner height counts in frame pixels, so it is divided by the frame's 1080 and not by the
  // 640 units of the layer.
  EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f - 100.0f / 1080.0f);
  EXPECT_FLOAT_EQ(layer->scaleX(), 1.0f);
  EXPECT_EQ(layer->anchorPoint(), gd::Vec2(0, 0));
  EXPECT_EQ(sentNames(), std::vector<std::string>{"showAd"});
  EXPECT_TRUE(logged("ad size form java 100.000000"));
  EXPECT_TRUE(logged("device scene height 1080"));
  // The top of the layer now ends 100 pixels below the top of the frame.
  const float topPixels = layer->convertToWorldSpace({0, 640}).y * gd::Director::shared().view().scaleY();
  // 640 * (1 - 100 / 1080) is about 580.74 units, and the view's factor of 1080 / 640 = 1.6875
  // turns that into 980 pixels. The sum works because the anchor at (0, 0) keeps the layer's
  // bottom edge in place.
  EXPECT_NEAR(topPixels, 1080.0f - 100.0f, 0.01f);

  layer->stretchBack(layer.get());
  EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f);
}

TEST_F(BannerTest, AHeightThatDoesNotFitTheScreenLeavesTheLayerWhole) {
  keys::set(keys::kScaleY, true);
  start();
  // With a frame 640 high, these heights would give scales of 0, about -6.8 and 1.03: a layer
  // flattened, flipped or taller than the screen.
  for (int height : {640, 5000, -20}) {
    SCOPED_TRACE(height);
    keys::set(keys::kAdData, height);
    layer->setSceneScale(layer.get());
    EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f);
  }
}

TEST_F(BannerTest, ABannerRequestReplacesTheBannerGroupWithReturnFromBannerOnTheLayer) {
  keys::set(keys::kBannerAllowed, true);
  start();
  bool decoyHeard = false;
  // The decoy sits in the same group that the banner request fills, so it shows whether the
  // request clears that group or adds to it.
  gd::NativeBridge::shared().addSelector(
      "bannerSel", "decoy", [&](gd::Node*, const gd::BridgeParams&) { decoyHeard = true; }, layer.get());

  layer->setSceneScale(layer.get());
  EXPECT_EQ(layer->bannerLayer(), layer.get());
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].name, "loadAdMobBanner");
  EXPECT_EQ(sent()[0].params, kBundle);
  EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f);

  reply("decoy");
  // Matched handlers run in the frame after the reply. Without this frame the next check would
  // pass even with the decoy still registered.
  frames(1);
  EXPECT_FALSE(decoyHeard);  // the group was removed first

  // The reply to the request is routed to "returnFromBanner" and is a height report.
  reply("returnFromBanner", {{"bundleid", "90"}});
  EXPECT_EQ(keys::get(keys::kAdData), 90);
  EXPECT_TRUE(keys::get(keys::kScaleY));
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"loadAdMobBanner", "hideAd"}));

  // The next fit squashes the layer.
  layer->setSceneScale(layer.get());
  EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f - 90.0f / 640.0f);
  EXPECT_EQ(sent().back().name, "showAd");
}

TEST_F(BannerTest, LoadBannerAdAsksForABannerUntilTheHeightIsKnown) {
  start();
  // setSceneScale sends nothing in this state, so the request shows that loadBannerAd does not
  // depend on the permission key.
  layer->loadBannerAd(layer.get());  // asks even while banners are not allowed
  EXPECT_EQ(sentNames(), std::vector<std::string>{"loadAdMobBanner"});
  keys::set(keys::kScaleY, true);
  keys::set(keys::kAdData, 64);
  layer->loadBannerAd(layer.get());
  EXPECT_EQ(sent().back().name, "showAd");
  EXPECT_FLOAT_EQ(layer->scaleY(), 0.9f);
}

// --- the banner-height report -----------------------------------------------------------------

class BannerReportTest : public BannerTest {
 protected:
  void SetUp() override {
    BannerTest::SetUp();
    start();
    // Needs the layer from start() as its target. The handler is a probe: a count of 0 means the
    // reply was used up before normal dispatch.
    gd::NativeBridge::shared().addSelector(
        "test", "returnFromBanner", [this](gd::Node*, const gd::BridgeParams&) { ++handled; }, layer.get());
  }
  int handled = 0;
};

TEST_F(BannerReportTest, AMatchedReplyWithABundleIdStoresTheHeightHidesTheBannerAndSkipsTheHandler) {
  struct Case {
    const char* value;
    int stored;
  };
  // Text without leading digits is still a report: it stores 0 and marks the height as known.
  for (const Case& c : {Case{"100", 100}, Case{"57px", 57}, Case{"abc", 0}, Case{"", 0}}) {
    SCOPED_TRACE(c.value);
    keys::set(keys::kScaleY, false);
    // No case yields -1, so a stored 0 can be told from a key that was not written.
    keys::set(keys::kAdData, -1);
    clearSent();
    reply("returnFromBanner", {{"bundleid", c.value}});
    // Stored at once, inside the entry point: no frame has run.
    EXPECT_EQ(keys::get(keys::kAdData), c.stored);
    EXPECT_TRUE(keys::get(keys::kScaleY));
    EXPECT_EQ(sentNames(), std::vector<std::string>{"hideAd"});
    frames(2);
    EXPECT_EQ(handled, 0);
  }
  EXPECT_TRUE(logged("ad size form java 100.000000"));
  EXPECT_TRUE(logged("device scene height 640"));
  // 1 - 100 / 640 = 0.84375, from the first case.
  EXPECT_TRUE(logged("scale of scene 0.843750"));
  EXPECT_EQ(logCount("breaked here"), 4u);
}

TEST_F(BannerReportTest, AMatchedReplyWithoutABundleIdReachesItsHandlerInTheNextFrame) {
  // The parameter's key decides the path, not the mere presence of parameters.
  reply("returnFromBanner", {{"other", "1"}});
  EXPECT_EQ(handled, 0);
  frames(1);
  EXPECT_EQ(handled, 1);
  EXPECT_FALSE(keys::get(keys::kScaleY));
  EXPECT_TRUE(sent().empty());
}

TEST_F(BannerReportTest, ANameThatMatchesNoSelectorIsIgnoredEvenWithABundleId) {
  reply("somethingElse", {{"bundleid", "100"}});
  frames(1);
  EXPECT_FALSE(keys::get(keys::kScaleY));
  EXPECT_EQ(keys::get(keys::kAdData), 0);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(handled, 0);
}

TEST_F(BannerReportTest, OnCloseReturnWithABundleIdIsABannerReportNotTheEndOfTheLoadingScreen) {
  layer->loadInterAd(layer.get(), nullptr);
  advanceTo(2.0);  // "onCloseReturn" is registered now
  // Drops the loading screen's own "hideAd", so that the one counted below can only come from the
  // report.
  clearSent();
  reply("onCloseReturn", {{"bundleid", "80"}});
  frames(1);
  EXPECT_EQ(keys::get(keys::kAdData), 80);
  EXPECT_EQ(sentNames(), std::vector<std::string>{"hideAd"});
  EXPECT_EQ(layer->loadingState(), loadAd::LoadingState::Shown);
  EXPECT_TRUE(keys::get(keys::kIsOnLoading));
  EXPECT_FALSE(logged("i am called onCloseReturn"));
}

TEST_F(BannerReportTest, TheReportRunsOnTheJavaThreadAtOnce) {
  std::thread java([this] { reply("returnFromBanner", {{"bundleid", "120"}}); });
  // No frame runs in this test, so the work must be finished inside the call. The join also orders
  // the thread's writes before the reads below.
  java.join();
  EXPECT_EQ(keys::get(keys::kAdData), 120);
  EXPECT_TRUE(keys::get(keys::kScaleY));
  EXPECT_EQ(sentNames(), std::vector<std::string>{"hideAd"});
}

TEST(BannerHeight, TheLeadingDecimalIntegerOfTheValue) {
  struct Case {
    const char* value;
    int32_t height;
  };
  // Leading blanks and one sign are accepted, and reading stops at the first other character, so
  // "1.9" gives 1. Values beyond 32 bits stop at the nearest limit instead of wrapping round.
  for (const Case& c : {Case{"100", 100}, Case{"  42px", 42}, Case{"+7", 7}, Case{"-5", -5}, Case{"abc", 0},
                        Case{"", 0}, Case{"1.9", 1}, Case{"99999999999", std::numeric_limits<int32_t>::max()},
                        Case{"-99999999999", std::numeric_limits<int32_t>::min()}}) {
    EXPECT_EQ(AdMessages::parseBannerHeight(c.value), c.height) << c.value;
  }
}

}  // namespace
}  // namespace game_test
