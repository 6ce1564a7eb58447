// The ad loading screen of loadAd: its messages and timed end in each mode, the early end by
// the interstitial's close report, and close reports that come too late.

#include "engine/scene/menu.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "scenes/base/loadAd.h"
#include "tests/support/harness.h"

namespace game_test {
namespace {

class AdLayer : public loadAd {
 public:
  static gd::RefPtr<AdLayer> create() { return gd::make<AdLayer>(); }
};

const gd::BridgeParams kBundle{{"bundleid", "loadADMob"}};

class LoadAdTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The start-of-run values.
    keys::set(keys::kUseCase, 2);
    keys::set(keys::kLoad, 5);
    keys::set(keys::kShow, 1);
    keys::set(keys::kScaleY, false);
    keys::set(keys::kBannerAllowed, false);
    layer = AdLayer::create();
    runLayer(layer.get());
  }

  bool screenUp() const { return layer->getChildByName("bg") != nullptr; }

  gd::RefPtr<AdLayer> layer;
};

TEST_F(LoadAdTest, WithTheStartValuesTheScreenAsksAtTwoShowsTheBannerAtSixAndIsGoneAtSixPointTwo) {
  layer->loadInterAd(layer.get(), nullptr);

  // At once: the banner is hidden and an interstitial prepared; the screen covers the layer.
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_EQ(sent()[0].name, "hideAd");
  EXPECT_TRUE(sent()[0].params.empty());
  EXPECT_EQ(sent()[1].name, "requestAdMobInterstitial");
  EXPECT_EQ(sent()[1].params, kBundle);
  EXPECT_TRUE(keys::get(keys::kIsOnLoading));
  gd::Node* bg = layer->getChildByName("bg");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->localZOrder(), 9);
  EXPECT_EQ(bg->position(), gd::Vec2(0, 0));
  EXPECT_EQ(bg->anchorPoint(), gd::Vec2(0, 0));
  gd::Node* strip = bg->getChildByName("strip");
  auto* bar = dynamic_cast<gd::ProgressTimer*>(bg->getChildByName("bar"));
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(strip->localZOrder(), 3);
  EXPECT_EQ(bar->localZOrder(), 2);
  EXPECT_FLOAT_EQ(bar->positionX(), 480.0f);
  EXPECT_FLOAT_EQ(bar->positionY(), 320.0f - 640.0f * 34.0f / 100.0f);
  EXPECT_EQ(strip->position(), bar->position());
  EXPECT_EQ(bar->midpoint(), gd::Vec2(0, 0.5f));
  EXPECT_EQ(bar->barChangeRate(), gd::Vec2(1, 0));

  // The bar waits a second, then fills over `load` = 5 s.
  advanceTo(1.0);
  EXPECT_FLOAT_EQ(bar->percentage(), 0.0f);
  advanceTo(3.5);
  EXPECT_NEAR(bar->percentage(), 50.0f, 0.5f);

  advanceTo(6.2 - 1.0 / 30);
  EXPECT_TRUE(screenUp());
  advanceTo(6.2);
  EXPECT_FALSE(screenUp());
  EXPECT_FALSE(keys::get(keys::kIsOnLoading));

  EXPECT_EQ(sentNames(), (std::vector<std::string>{"hideAd", "requestAdMobInterstitial",
                                                   "loadAdMobInterstitial", "showAd"}));
  ASSERT_EQ(sent("loadAdMobInterstitial").size(), 1u);
  EXPECT_TRUE(atTime(sent("loadAdMobInterstitial")[0].time, 2.0));
  EXPECT_EQ(sent("loadAdMobInterstitial")[0].params, kBundle);
  EXPECT_TRUE(atTime(sent("showAd")[0].time, 6.0));
  EXPECT_TRUE(logged("i am back form hell"));
  EXPECT_EQ(layer->loadingState(), loadAd::LoadingState::Removed);

  advance(5.0);
  EXPECT_EQ(sent().size(), 4u);
}

TEST_F(LoadAdTest, ALayerReplacedUnderItsScreenClearsTheFlagUnlessTheNextLayerShowsItsOwn) {
  layer->loadInterAd(layer.get(), nullptr);
  advanceTo(4.0);
  ASSERT_TRUE(keys::get(keys::kIsOnLoading));
  gd::RefPtr<AdLayer> map = AdLayer::create();
  runLayer(map.get());  // home, pressed under the screen
  EXPECT_FALSE(keys::get(keys::kIsOnLoading));

  // The next layer's screen is up before the one under a screen leaves: the flag stays.
  gd::RefPtr<AdLayer> first = AdLayer::create(), second = AdLayer::create();
  runLayer(first.get());
  first->loadInterAd(first.get(), nullptr);
  second->loadInterAd(second.get(), nullptr);
  runLayer(second.get());
  EXPECT_TRUE(keys::get(keys::kIsOnLoading));
  advance(7.0);
  EXPECT_FALSE(keys::get(keys::kIsOnLoading));  // and its own end clears it
}

TEST_F(LoadAdTest, RepliesGoToReturnFromADUntilTheAskThenToOnCloseReturn) {
  layer->loadInterAd(layer.get(), nullptr);
  reply("returnFromAD");
  frames(1);
  EXPECT_EQ(logCount("i am called returnFromAD"), 1u);

  advanceTo(2.0);  // ask to show: the group now holds onCloseReturn only
  reply("returnFromAD");
  frames(1);
  EXPECT_EQ(logCount("i am called returnFromAD"), 1u);
  EXPECT_TRUE(screenUp());
}

TEST_F(LoadAdTest, UseCaseThreeIsAShortPauseAndTheBarNeverMoves) {
  keys::set(keys::kUseCase, 3);
  layer->loadInterAd(layer.get(), nullptr);
  auto* bar = dynamic_cast<gd::ProgressTimer*>(layer->getChildByName("bg")->getChildByName("bar"));
  ASSERT_NE(bar, nullptr);
  gd::WeakRef<gd::ProgressTimer> barRef(bar);

  advanceTo(0.2);
  ASSERT_EQ(sent("loadAdMobInterstitial").size(), 1u);
  EXPECT_TRUE(atTime(sent("loadAdMobInterstitial")[0].time, 0.2));
  EXPECT_EQ(bar->numberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(bar->percentage(), 0.0f);
  advanceTo(0.4 - 1.0 / 30);
  EXPECT_TRUE(screenUp());
  EXPECT_FLOAT_EQ(bar->percentage(), 0.0f);
  advanceTo(0.4);
  EXPECT_FALSE(screenUp());
  EXPECT_FALSE(barRef.alive());
  EXPECT_TRUE(atTime(sent("showAd")[0].time, 0.4));
  EXPECT_FALSE(keys::get(keys::kIsOnLoading));
  EXPECT_TRUE(logged("i am back form another hell"));
}

TEST_F(LoadAdTest, AnAskDueAfterTheBarsEndStillAsksAndItsCloseReportFindsTheScreenGone) {
  // From the start configuration: the bar fills in 2 s and the ask comes at show + 1 = 7 s.
  keys::set(keys::kLoad, 2);
  keys::set(keys::kShow, 6);
  layer->loadInterAd(layer.get(), nullptr);
  advanceTo(3.2);
  EXPECT_FALSE(screenUp());
  EXPECT_TRUE(sent("loadAdMobInterstitial").empty());
  advanceTo(7.0);
  ASSERT_EQ(sent("loadAdMobInterstitial").size(), 1u);
  EXPECT_TRUE(atTime(sent("loadAdMobInterstitial")[0].time, 7.0));
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"hideAd", "requestAdMobInterstitial", "showAd",
                                                   "loadAdMobInterstitial"}));

  reply("onCloseReturn");  // routed to the screen, which is over: nothing happens
  frames(1);
  EXPECT_TRUE(logged("i am called onCloseReturn"));
  EXPECT_EQ(sent().size(), 4u);
  EXPECT_EQ(layer->loadingState(), loadAd::LoadingState::Removed);
}

TEST_F(LoadAdTest, AnUnknownUseCaseRunsTheDefaultModeInsteadOfStayingUpForGood) {
  keys::set(keys::kUseCase, 7);
  layer->loadInterAd(layer.get(), nullptr);
  EXPECT_TRUE(logged("unknown useCase 7"));
  advanceTo(6.2);
  EXPECT_FALSE(screenUp());
  EXPECT_TRUE(atTime(sent("loadAdMobInterstitial")[0].time, 2.0));
  EXPECT_TRUE(atTime(sent("showAd")[0].time, 6.0));
}

TEST_F(LoadAdTest, ACloseReportEndsTheScreenAtOnceWithoutShowAdAndFreesTheMenu) {
  gd::RefPtr<gd::Menu> menu = gd::Menu::create();
  layer->addChild(menu.get());
  layer->loadInterAd(layer.get(), menu.get());
  EXPECT_FALSE(menu->isEnabled());

  advanceTo(3.0);
  reply("onCloseReturn");
  EXPECT_TRUE(screenUp());  // the handler runs in the next frame
  frames(1);
  EXPECT_FALSE(screenUp());
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_FALSE(keys::get(keys::kIsOnLoading));
  EXPECT_TRUE(logged("i am called onCloseReturn"));

  advance(6.0);  // the bar's timed end is gone with it
  EXPECT_TRUE(sent("showAd").empty());
  EXPECT_FALSE(logged("i am back form hell"));
}

// A close report stops the bar's steps only. In the bar modes the timed end is among them,
// so nothing more is sent; in the pause mode the layer's own timed end goes on: end A's
// "showAd", end B's banner fit (a second "showAd" once the banner is known, else the
// banner's request) and its log, with the pictures left alone (they are gone already).
TEST_F(LoadAdTest, ACloseReportStopsOnlyTheBarsStepsAndThePauseModesTimedEndStillSendsItsMessages) {
  struct Case {
    const char* name;
    int useCase;
    double closeAt;
    bool bannerKnown;
    std::vector<std::string> messages;  // from the loading screen's start to 7 s
    const char* endLog;                 // the timed end's log line, or null
  };
  const std::vector<Case> cases = {
      {"mode 2, banner known",
       2,
       3.0,
       true,
       {"hideAd", "requestAdMobInterstitial", "loadAdMobInterstitial", "showAd"},
       nullptr},
      {"mode 2, banner allowed",
       2,
       3.0,
       false,
       {"hideAd", "requestAdMobInterstitial", "loadAdMobInterstitial", "loadAdMobBanner"},
       nullptr},
      {"mode 3, banner known",
       3,
       0.3,
       true,
       {"hideAd", "requestAdMobInterstitial", "loadAdMobInterstitial", "showAd", "showAd", "showAd"},
       "i am back form another hell"},
      {"mode 3, banner allowed",
       3,
       0.3,
       false,
       {"hideAd", "requestAdMobInterstitial", "loadAdMobInterstitial", "loadAdMobBanner", "showAd",
        "loadAdMobBanner"},
       "i am back form another hell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys::set(keys::kScaleY, c.bannerKnown);
    keys::set(keys::kAdData, c.bannerKnown ? 64 : 0);
    keys::set(keys::kBannerAllowed, true);
    keys::set(keys::kUseCase, c.useCase);
    gd::RefPtr<AdLayer> l = AdLayer::create();
    layer->addChild(l.get());
    gd::RefPtr<gd::Menu> menu = gd::Menu::create();
    l->addChild(menu.get());
    clearSent();
    const double start = now();
    const size_t endLogs = c.endLog ? logCount(c.endLog) : 0;
    l->loadInterAd(l.get(), menu.get());

    advanceTo(start + c.closeAt);
    reply("onCloseReturn");
    frames(1);
    // At the close: the banner fit and nothing else.
    ASSERT_EQ(sent().size(), 4u);
    EXPECT_EQ(sent().back().name, c.messages[3]);
    EXPECT_EQ(l->getChildByName("bg"), nullptr);
    EXPECT_FALSE(keys::get(keys::kIsOnLoading));
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_NEAR(l->scaleY(), c.bannerKnown ? 0.9f : 1.0f, 1e-4);

    advanceTo(start + 7.0);
    EXPECT_EQ(sentNames(), c.messages);
    if (c.useCase == 3) {
      EXPECT_TRUE(atTime(sent().back().time, start + 0.4));
      EXPECT_EQ(logCount(c.endLog), endLogs + 1);
    } else {
      EXPECT_FALSE(logged("i am back form hell"));
    }
    EXPECT_EQ(l->getChildByName("bg"), nullptr);
    EXPECT_EQ(l->loadingState(), loadAd::LoadingState::Removed);
    EXPECT_FALSE(keys::get(keys::kIsOnLoading));
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_NEAR(l->scaleY(), c.bannerKnown ? 0.9f : 1.0f, 1e-4);
    l->removeFromParent();
  }
}

TEST_F(LoadAdTest, CloseReportsAfterTheEndOrTwiceTouchNothing) {
  // With a known banner every end of the screen fits the layer and sends "showAd": a close
  // report that did anything would show up as one more.
  keys::set(keys::kScaleY, true);
  keys::set(keys::kAdData, 64);
  struct Case {
    const char* name;
    int useCase;
    double closeAt;  // < 0: no early close
    size_t showAdsAtEnd;
  };
  for (const Case& c : {Case{"timed end, mode 2", 2, -1, 2}, Case{"timed end, mode 3", 3, -1, 2},
                        Case{"closed early, mode 2", 2, 3.0, 1},
                        // The close fits the layer (one), the timed end still runs: end A and end B (three).
                        Case{"closed between ask and end, mode 3", 3, 0.3, 3}}) {
    SCOPED_TRACE(c.name);
    gd::RefPtr<AdLayer> l = AdLayer::create();
    layer->addChild(l.get());
    keys::set(keys::kUseCase, c.useCase);
    clearSent();
    const double start = now();
    l->loadInterAd(l.get(), nullptr);
    if (c.closeAt >= 0) {
      advanceTo(start + c.closeAt);
      reply("onCloseReturn");
    }
    advanceTo(start + 7.0);
    EXPECT_EQ(l->loadingState(), loadAd::LoadingState::Removed);
    EXPECT_EQ(l->getChildByName("bg"), nullptr);
    EXPECT_EQ(sent("showAd").size(), c.showAdsAtEnd);

    keys::set(keys::kIsOnLoading, true);  // as if another screen were up
    reply("onCloseReturn");
    frames(1);
    reply("onCloseReturn");
    frames(1);
    EXPECT_EQ(sent("showAd").size(), c.showAdsAtEnd);
    EXPECT_TRUE(keys::get(keys::kIsOnLoading));
    l->removeFromParent();
  }
}

TEST_F(LoadAdTest, ACloseReportForALayerThatIsGoneIsDropped) {
  gd::RefPtr<AdLayer> other = AdLayer::create();
  layer->addChild(other.get());
  other->loadInterAd(other.get(), nullptr);
  advanceTo(2.5);
  reply("onCloseReturn");  // scheduled for the next frame...
  other->removeFromParent();
  other = nullptr;  // ...by which time the layer is gone
  frames(2);
  EXPECT_FALSE(logged("i am called onCloseReturn"));
}

TEST_F(LoadAdTest, TheScreenShowsFullHeightAndTheTimedEndFitsTheLayerBelowTheBanner) {
  keys::set(keys::kScaleY, true);
  keys::set(keys::kAdData, 64);
  layer->setScaleY(0.5f);
  layer->loadInterAd(layer.get(), nullptr);
  EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f);
  advanceTo(6.2);
  EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f - 64.0f / 640.0f);
}

TEST_F(LoadAdTest, ASecondScreenReplacesTheFirst) {
  layer->loadInterAd(layer.get(), nullptr);
  advanceTo(1.5);
  layer->loadInterAd(layer.get(), nullptr);
  size_t backgrounds = 0;
  for (const auto& child : layer->children()) backgrounds += child->name() == "bg";
  EXPECT_EQ(backgrounds, 1u);
  advanceTo(7.0);  // the first screen's timers died with it
  EXPECT_EQ(sent("loadAdMobInterstitial").size(), 1u);
  EXPECT_TRUE(atTime(sent("loadAdMobInterstitial")[0].time, 3.5));
  EXPECT_TRUE(screenUp());
  advanceTo(7.7);
  EXPECT_FALSE(screenUp());
  EXPECT_EQ(sent("showAd").size(), 1u);
  EXPECT_TRUE(atTime(sent("showAd")[0].time, 7.5));
}

}  // namespace
}  // namespace game_test
