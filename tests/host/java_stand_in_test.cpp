#include "host/java_stand_in.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/log.h"
#include "tests/support/common.h"

namespace gd::host {
namespace {

namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 30.0;

class JavaStandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    options.bannerHeight = 90;
    options.bannerDelay = 0.5;
    options.interstitialLoad = 1.0;
    options.interstitialShow = 3.0;
    options.videoShow = 2.0;
  }
  void TearDown() override {
    java.reset();
    setLogToStderr(true);
  }
  void make() {
    java = std::make_unique<JavaStandIn>(options, dir, [this](const std::string& text) {
      delivered.push_back({t, text});
      if (std::this_thread::get_id() == mainThread) onMainThread = true;
      if (onDeliver) onDeliver(text);
    });
  }
  // Runs frames up to game time `until`.
  void runTo(double until) {
    // `until` is a point on the clock, not a duration, and t carries over between calls. The small
    // margin keeps rounding in the summed steps from losing the last frame: runTo(0.45) stops
    // after 13 frames, and a following runTo(0.6) ends on the 18th.
    while (t + kDt <= until + 1e-9) {
      t += kDt;
      java->tick(t);
    }
  }

  JavaOptions options;
  test::ScratchDir scratch_;
  std::string dir = scratch_.path() + "/";
  std::unique_ptr<JavaStandIn> java;
  std::vector<std::pair<double, std::string>> delivered;
  std::function<void(const std::string&)> onDeliver;
  std::thread::id mainThread = std::this_thread::get_id();
  bool onMainThread = false;
  double t = 0;
};

TEST_F(JavaStandInTest, ReportsTheBannerHeightFromItsOwnThreadAfterTheDelay) {
  make();
  java->receive("loadAdMobBanner", {{"bundleid", "loadADMob"}}, t);
  runTo(0.45);
  EXPECT_TRUE(delivered.empty());
  runTo(0.6);
  ASSERT_EQ(delivered.size(), 1u);
  // The reply can come only on a tick, so its time may be off by up to one frame.
  EXPECT_NEAR(delivered[0].first, 0.5, kDt);
  EXPECT_EQ(delivered[0].second,
            R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"90"}})");
  EXPECT_FALSE(onMainThread);
  EXPECT_FALSE(java->bannerVisible());  // loaded, but not shown until "showAd"
  java->receive("showAd", {}, t);
  EXPECT_TRUE(java->bannerVisible());
  EXPECT_EQ(java->bannerHeight(), 90);
  java->receive("hideAd", {}, t);
  EXPECT_FALSE(java->bannerVisible());
}

TEST_F(JavaStandInTest, AMessageSentBackDuringADeliveryIsTakenInTheSameFrame) {
  make();
  // The bridge answers a banner report with "hideAd", from the delivering thread.
  onDeliver = [this](const std::string&) { java->receive("hideAd", {}, t); };
  java->receive("showAd", {}, t);
  java->receive("loadAdMobBanner", {}, t);
  runTo(1.0);
  ASSERT_EQ(java->received().size(), 3u);
  EXPECT_EQ(java->received()[2].name, "hideAd");
  EXPECT_FALSE(java->bannerVisible());
}

TEST_F(JavaStandInTest, PlaysTheInterstitialExchange) {
  make();
  java->receive("requestAdMobInterstitial", {{"bundleid", "loadADMob"}}, t);
  runTo(2.0);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].second, R"({"calling_method_name":"returnFromAD"})");
  EXPECT_NEAR(delivered[0].first, 1.0, kDt);
  java->receive("loadAdMobInterstitial", {{"bundleid", "loadADMob"}}, t);
  EXPECT_TRUE(java->interstitialVisible());
  // The ad was shown at 2.0 and stays for 3.0 seconds, so it is still up at 4.9 and its close is
  // reported at about 5.0.
  runTo(4.9);
  EXPECT_EQ(delivered.size(), 1u);
  runTo(5.1);
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[1].second, R"({"calling_method_name":"onCloseReturn"})");
  EXPECT_NEAR(delivered[1].first, 5.0, kDt);
  EXPECT_FALSE(java->interstitialVisible());
}

TEST_F(JavaStandInTest, AnInterstitialAskedForBeforeItLoadedIsNotShown) {
  make();
  java->receive("requestAdMobInterstitial", {}, t);
  runTo(0.5);
  // Asked at 0.5, before the load is done at 1.0. The request is dropped, not kept for later, so
  // no close report follows either.
  java->receive("loadAdMobInterstitial", {}, t);
  EXPECT_FALSE(java->interstitialVisible());
  runTo(10);
  ASSERT_EQ(delivered.size(), 1u);  // returnFromAD only
}

TEST_F(JavaStandInTest, NeverMeansNoReplyAndAnAdThatStaysUntilClicked) {
  // A negative time means never. It has to be set before make(), which hands the options over.
  options.bannerDelay = -1;
  options.interstitialShow = -1;
  make();
  java->receive("loadAdMobBanner", {}, t);
  java->receive("requestAdMobInterstitial", {}, t);
  runTo(1.5);
  java->receive("loadAdMobInterstitial", {}, t);
  runTo(60);
  ASSERT_EQ(delivered.size(), 1u);  // returnFromAD
  EXPECT_TRUE(java->interstitialVisible());
  // The click closes the ad and delivers the close report within the call, without a tick. With no
  // ad left to close, the second click returns false.
  EXPECT_TRUE(java->clickAdScreen(t));
  EXPECT_FALSE(java->interstitialVisible());
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[1].second, R"({"calling_method_name":"onCloseReturn"})");
  EXPECT_FALSE(java->clickAdScreen(t));
}

TEST_F(JavaStandInTest, SilentModeRecordsAndAnswersNothingButScriptsCanDeliver) {
  options.mode = JavaMode::Silent;
  make();
  java->receive("loadAdMobBanner", {{"bundleid", "loadADMob"}}, t);
  java->receive("requestAdMobInterstitial", {}, t);
  java->receive("callUnityAd10", {}, t);
  runTo(10);
  EXPECT_TRUE(delivered.empty());
  // In the normal mode this message puts the video up at once, so silent mode holds back the
  // screens as well as the replies.
  EXPECT_FALSE(java->videoVisible());
  ASSERT_EQ(java->received().size(), 3u);
  EXPECT_EQ(java->received()[0].params.at("bundleid"), "loadADMob");
  java->deliverNow(R"({"calling_method_name":"onCloseReturn"})");
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_FALSE(onMainThread);
}

TEST_F(JavaStandInTest, TheVideoAdCoversTheGameForItsTime) {
  make();
  java->receive("callUnityAd10", {}, t);
  EXPECT_TRUE(java->videoVisible());
  runTo(1.9);
  EXPECT_TRUE(java->videoVisible());
  runTo(2.1);
  EXPECT_FALSE(java->videoVisible());
  // The video ends by the clock alone, and no message tells the game that it closed.
  EXPECT_TRUE(delivered.empty());
}

TEST_F(JavaStandInTest, SavePhotoCopiesThePictureIntoNumberedGalleryFiles) {
  make();
  java->receive("savePhoto", {}, t);  // no picture yet: nothing saved
  EXPECT_TRUE(java->savedPhotos().empty());
  // The temporary stream closes at the end of the statement, so the picture is fully written
  // before savePhoto reads it.
  std::ofstream(dir + "GalleryImageName.png", std::ios::binary) << "first";
  java->receive("savePhoto", {}, t);
  std::ofstream(dir + "GalleryImageName.png", std::ios::binary) << "second";
  java->receive("savePhoto", {}, t);
  ASSERT_EQ(java->savedPhotos().size(), 2u);
  EXPECT_EQ(java->savedPhotos()[0], dir + "gallery/Glowday-0001.png");
  EXPECT_EQ(java->savedPhotos()[1], dir + "gallery/Glowday-0002.png");
  std::ifstream in(java->savedPhotos()[0], std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "first");
  // Exactly two files: the early call without a picture left nothing behind and used up no number,
  // and the second save did not overwrite the first.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir + "gallery"), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace gd::host
