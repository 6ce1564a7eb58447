// The exit dialog over a host layer: the back key opening and closing it with the banner
// messages, the busy time, the buttons, and the tiles drawn from the downloaded exit picture.

#include <set>

#include "engine/events/event_listener.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/timeline.h"
#include "promo/exitMenu.h"
#include "scene_support.h"
#include "scenes/front/GamePlaySceneSelection.h"
#include "scenes/levels/LevelBase.h"

namespace promo_test {
namespace {

class ExitMenuTest : public PromoSceneTest {
 protected:
  /// A host layer in a running scene, with the dialog added as the level scenes do.
  void createDialog() {
    host = gd::Layer::create();
    host->setName("host");
    runLayer(host.get());
    dialog = exitMenu::createExitMenu(nullptr, host.get());
    ASSERT_TRUE(dialog);
    dialog->setGlobalZOrder(10);
    host->addChild(dialog.get(), 30);
  }
  /// Creates the dialog, waits for its reply and its busy time.
  void createReadyDialog() {
    createDialog();
    netUntil([&] { return dialog->isBuilt(); });
    ASSERT_TRUE(dialog->isBuilt());
    netAdvance(exitMenu::kBusyTime + 0.1);
    ASSERT_FALSE(dialog->isBusy());
  }
  void back() {
    gd::EventDispatcher::shared().dispatchKeyReleased(gd::KeyCode::Back);
    netFrames(1);
  }
  gd::Node* button(const char* name) { return dialog->panel()->getChildByName(name); }
  void tapNode(gd::Node* n) { tap(centre(n)); }

  gd::RefPtr<gd::Layer> host;
  gd::RefPtr<exitMenu> dialog;
};

// What the dialog sends and how it leaves its host, at set-up and again at each close:
// "showAd", then the host's banner fit (a second "showAd" and the squash when the banner's
// height is known, the banner's request when banners are allowed but none is known, nothing
// before the main menu allowed them), then, once the main menu was reached or while the
// loading screen is up, "hideAd" with the host at full height.
struct BannerCase {
  const char* name;
  bool scaleY, bannerAllowed, onMain, loading;
  std::vector<std::string> messages;
  float hostScale;
};

const std::vector<BannerCase>& bannerCases() {
  static const std::vector<BannerCase> cases = {
      // A banner of 64 px on a 640 px frame leaves 0.9 of the height.
      {"banner known", true, true, false, false, {"showAd", "showAd"}, 0.9f},
      {"banner known, main reached", true, true, true, false, {"showAd", "showAd", "hideAd"}, 1.0f},
      {"banner known, loading", true, true, false, true, {"showAd", "showAd", "hideAd"}, 1.0f},
      {"banner known, main reached, loading", true, true, true, true, {"showAd", "showAd", "hideAd"}, 1.0f},
      {"banner allowed, not known", false, true, false, false, {"showAd", "loadAdMobBanner"}, 1.0f},
      {"banner allowed, main reached",
       false,
       true,
       true,
       false,
       {"showAd", "loadAdMobBanner", "hideAd"},
       1.0f},
      {"banners not allowed yet", false, false, false, false, {"showAd"}, 1.0f},
      {"banners not allowed, loading", false, false, false, true, {"showAd", "hideAd"}, 1.0f},
  };
  return cases;
}

void setBannerState(const BannerCase& c) {
  keys::set(keys::kScaleY, c.scaleY);
  keys::set(keys::kAdData, c.scaleY ? 64 : 0);
  keys::set(keys::kBannerAllowed, c.bannerAllowed);
  keys::set(keys::kIsOnMain, c.onMain);
}

TEST_F(ExitMenuTest, SetUpSendsShowAdFitsTheHostThenHidesTheBannerOnceTheMainMenuWasReached) {
  for (const BannerCase& c : bannerCases()) {
    SCOPED_TRACE(c.name);
    setBannerState(c);
    keys::set(keys::kIsOnLoading, c.loading);
    clearSent();
    createDialog();
    EXPECT_EQ(sentNames(), c.messages);
    EXPECT_NEAR(host->scaleY(), c.hostScale, 1e-4);
    if (c.scaleY && c.hostScale < 1.0f) { EXPECT_EQ(host->anchorPoint(), gd::Vec2(0, 0)); }
    gd::Director::shared().reset();
  }
}

TEST_F(ExitMenuTest, BackTwiceOpensAndClosesAndTheBannerComesBackOnlyOffTheMainMenuAndLoadingScreen) {
  for (const BannerCase& c : bannerCases()) {
    SCOPED_TRACE(c.name);
    setBannerState(c);
    keys::set(keys::kIsOnLoading, false);
    createReadyDialog();
    clearSent();

    back();
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(dialog->timeline()->currentAnimation(), "exitIn");
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"hideAd"}));
    EXPECT_FLOAT_EQ(host->scaleY(), 1.0f);
    EXPECT_FALSE(keys::get(keys::kTouchState));
    netAdvance(0.5);
    EXPECT_NEAR(dialog->panel()->positionY(), 0.0f, 0.01f);  // in place

    // The loading screen's state is read again at the close.
    keys::set(keys::kIsOnLoading, c.loading);
    clearSent();
    back();
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(dialog->timeline()->currentAnimation(), "exitOut");
    EXPECT_EQ(sentNames(), c.messages);
    EXPECT_NEAR(host->scaleY(), c.hostScale, 1e-4);
    EXPECT_FALSE(keys::get(keys::kTouchState));
    netAdvance(exitMenu::kReopenDelay);
    EXPECT_TRUE(keys::get(keys::kTouchState));
    gd::Director::shared().reset();
  }
}

TEST_F(ExitMenuTest, TheBannerRequestedByTheDialogIsReportedAndTheNextCloseSquashesTheHost) {
  // Before the main menu (a scene that the policy or splash could host): banners allowed,
  // none known yet.
  setBannerState({"", false, true, false, false, {}, 1.0f});
  keys::set(keys::kIsOnLoading, false);
  createReadyDialog();
  ASSERT_EQ(sent("loadAdMobBanner").size(), 1u);
  EXPECT_EQ(sent("loadAdMobBanner")[0].params, (gd::BridgeParams{{"bundleid", "loadADMob"}}));

  clearSent();
  reply("returnFromBanner", {{"bundleid", "64"}});
  EXPECT_TRUE(keys::get(keys::kScaleY));
  EXPECT_EQ(int(keys::get(keys::kAdData)), 64);
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"hideAd"}));

  back();
  clearSent();
  back();
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"showAd", "showAd"}));
  EXPECT_NEAR(host->scaleY(), 0.9f, 1e-4);
}

TEST_F(ExitMenuTest, SetUpCallsForLinksAndIsBusyForThreeSeconds) {
  serveSamples();
  startServer();
  keys::set(keys::kIsOnMain, false);
  keys::set(keys::kScaleY, true);
  keys::set(keys::kAdData, 64);
  createDialog();
  EXPECT_TRUE(dialog->isBusy());
  EXPECT_FALSE(keys::get(keys::kTouchState));
  // The downloader was started by the dialog: both configurations were asked for.
  netUntil([] { return Promotion::instance()->finishedCount() == 3; });
  EXPECT_EQ(Promotion::instance()->finishedCount(), 3);

  // Opened at 1 s, a tap on "no" is ignored while busy.
  back();
  ASSERT_TRUE(dialog->isOpen());
  tapNode(button("no"));
  EXPECT_TRUE(dialog->isOpen());
  netAdvance(exitMenu::kBusyTime);
  EXPECT_FALSE(dialog->isBusy());
  tapNode(button("no"));
  EXPECT_FALSE(dialog->isOpen());
}

TEST_F(ExitMenuTest, BackIsIgnoredWhileTheLoadingScreenIsUp) {
  createReadyDialog();
  keys::set(keys::kIsOnLoading, true);
  back();
  EXPECT_FALSE(dialog->isOpen());
  keys::set(keys::kIsOnLoading, false);
  back();
  EXPECT_TRUE(dialog->isOpen());
}

TEST_F(ExitMenuTest, WithoutTheExitPictureTheDialogShowsNoPromotedApps) {
  createReadyDialog();
  EXPECT_EQ(dialog->exitTile(0), nullptr);
  EXPECT_EQ(dialog->exitTile(1), nullptr);
  EXPECT_FALSE(button("exitAd_0")->isVisible());
  EXPECT_FALSE(button("exitAd_1")->isVisible());
  EXPECT_TRUE(button("noApps")->isVisible());
  back();
  netAdvance(0.5);
  tapNode(button("noApps"));  // where the tiles would be: nothing opens
  netAdvance(1.0);
  EXPECT_TRUE(urls().empty());
}

TEST_F(ExitMenuTest, ButtonsCloseRateAndQuit) {
  createReadyDialog();
  back();
  netAdvance(0.5);
  tapNode(button("rateus"));
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_EQ(urls(), (std::vector<std::string>{"market://details?id=net.qubo.Glowday"}));

  back();
  netAdvance(0.5);
  tapNode(button("yes"));
  EXPECT_TRUE(gd::Director::shared().hasEnded());
}

TEST_F(ExitMenuTest, TheClosedDialogLeavesTouchesToTheHost) {
  createReadyDialog();
  int heard = 0;
  auto listener = gd::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](gd::Touch*, gd::Event*) {
    ++heard;
    return true;
  };
  gd::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(listener, host.get());
  tap({480, 320});
  EXPECT_EQ(heard, 1);
  back();
  netAdvance(0.5);
  tap({20, 20});  // outside the panel: the open dialog keeps it
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(dialog->isOpen());
}

class ExitMenuTiles : public ExitMenuTest {
 protected:
  void SetUp() override {
    ExitMenuTest::SetUp();
    serveSamples();
    startServer();
    prefetch();
    ASSERT_TRUE(keys::get(keys::kDownloadExitImageComplete));
    createReadyDialog();
    ASSERT_NE(dialog->exitTile(0), nullptr);
  }
};

TEST_F(ExitMenuTiles, TheTilesShowOneRowOfThePictureNeverAMix) {
  EXPECT_FALSE(button("noApps")->isVisible());
  EXPECT_EQ(dialog->packageIds(),
            (std::array<std::string, 4>{"app.zero", "app.one", "app.two", "app&three=3"}));
  bool seen[2] = {false, false};
  for (int i = 0; i < 12; ++i) {
    back();
    netAdvance(0.5);
    ASSERT_TRUE(dialog->isOpen());
    const int row = dialog->tileRow();
    seen[row] = true;
    EXPECT_EQ(dialog->exitTile(0)->textureRect(), Promotion::exitTileRect(row, 0));
    EXPECT_EQ(dialog->exitTile(1)->textureRect(), Promotion::exitTileRect(row, 1));
    // What is drawn: the quarters of that row, left and right (red, green on top).
    EXPECT_EQ(framePixel(centre(dialog->exitTile(0))), kQuarterColours[row * 2]) << "row " << row;
    EXPECT_EQ(framePixel(centre(dialog->exitTile(1))), kQuarterColours[row * 2 + 1]) << "row " << row;
    back();
    netAdvance(0.5);
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "twelve openings drew one row only";
}

TEST_F(ExitMenuTiles, ATileOpensTheIdOfTheQuarterItShowsHalfASecondLater) {
  std::set<int> tried;
  for (int i = 0; i < 16 && tried.size() < 4; ++i) {
    back();
    netAdvance(0.5);
    const int row = dialog->tileRow();
    const int side = i % 2;
    tried.insert(row * 2 + side);
    const size_t before = urls().size();
    tapNode(dialog->exitTile(side));
    EXPECT_FALSE(dialog->isOpen());
    netAdvance(exitMenu::kTileOpenDelay - 0.1);
    EXPECT_EQ(urls().size(), before);
    netAdvance(0.1);
    ASSERT_EQ(urls().size(), before + 1);
    EXPECT_EQ(urls().back(), Promotion::storeLink(dialog->packageIds()[row * 2 + side]));
    netAdvance(0.5);
  }
  EXPECT_EQ(tried.size(), 4u);
  // The id with "&" and "=" from the server stays one query value.
  std::vector<std::string> all = urls();
  EXPECT_NE(std::find(all.begin(), all.end(), "market://details?id=app%26three%3D3"), all.end());
}

TEST_F(ExitMenuTest, ACorruptExitPictureGivesTheDefaultDialog) {
  Samples s;
  s.exitPng = "\x89PNG\r\n\x1a\n this is not a picture";
  serveSamples(s);
  startServer();
  prefetch();
  ASSERT_TRUE(keys::get(keys::kDownloadExitImageComplete));  // the bytes arrived
  createReadyDialog();
  EXPECT_EQ(dialog->exitTile(0), nullptr);
  EXPECT_TRUE(button("noApps")->isVisible());
  back();
  netAdvance(0.5);
  EXPECT_TRUE(dialog->isOpen());
  tapNode(button("no"));
  EXPECT_FALSE(dialog->isOpen());
}

TEST_F(ExitMenuTest, AnExitPictureSmallerThanFourTilesGivesTheDefaultDialog) {
  Samples s;
  s.exitPng = quarterPng(200, 200);
  serveSamples(s);
  startServer();
  prefetch();
  createReadyDialog();
  EXPECT_EQ(dialog->exitTile(0), nullptr);
}

// The run after the launch: the main menu was reached and allowed banners, none is known.
// The map's dialog asks for the banner; its report makes level 1 fit below it once the
// loading screen ends, and a close of the level's dialog hides it again (main reached).
TEST_F(ExitMenuTest, TheMapAsksForTheBannerAndLevelOneIsFittedBelowItWhenItsLoadingScreenEnds) {
  keys::set(keys::kIsOnMain, true);
  keys::set(keys::kBannerAllowed, true);
  keys::set(keys::kScaleY, false);
  keys::set(keys::kAdData, 0);
  keys::set(keys::kIsOnLoading, false);
  run(GamePlaySceneSelection::createScene());
  auto* map =
      dynamic_cast<GamePlaySceneSelection*>(gd::Director::shared().runningScene()->children().front().get());
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->exitDialog(), nullptr);
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"showAd", "loadAdMobBanner", "hideAd"}));
  EXPECT_FLOAT_EQ(map->scaleY(), 1.0f);

  // The Java part reports a banner of 64 px (of 640).
  reply("returnFromBanner", {{"bundleid", "64"}});
  ASSERT_TRUE(keys::get(keys::kScaleY));
  netAdvance(exitMenu::kBusyTime + 0.1);
  clearSent();

  tap(centre(map->levelButton(1)));
  LevelBase* level = nullptr;
  for (int i = 0; i < 60 && !level; ++i) {
    netFrames(1);
    gd::Scene* s = gd::Director::shared().runningScene();
    if (s && !s->children().empty()) level = dynamic_cast<LevelBase*>(s->children().front().get());
  }
  ASSERT_NE(level, nullptr) << "level 1 did not come on stage";
  ASSERT_NE(level->exitDialog(), nullptr);
  const double entered = sent("requestAdMobInterstitial").at(0).time;
  // The loading screen, then the dialog made while it is up: the banner stays hidden and
  // the level keeps its full height under the screen.
  EXPECT_EQ(sentNames(),
            (std::vector<std::string>{"hideAd", "requestAdMobInterstitial", "showAd", "showAd", "hideAd"}));
  EXPECT_FLOAT_EQ(level->scaleY(), 1.0f);

  netAdvance(entered + 6.2 - now());
  EXPECT_EQ(level->loadingState(), loadAd::LoadingState::Removed);
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"hideAd", "requestAdMobInterstitial", "showAd", "showAd",
                                                   "hideAd", "loadAdMobInterstitial", "showAd", "showAd"}));
  EXPECT_NEAR(level->scaleY(), 0.9f, 1e-4);
  EXPECT_EQ(level->anchorPoint(), gd::Vec2(0, 0));

  clearSent();
  gd::EventDispatcher::shared().dispatchKeyReleased(gd::KeyCode::Back);
  netFrames(1);
  ASSERT_TRUE(level->exitDialog()->isOpen());
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"hideAd"}));
  EXPECT_FLOAT_EQ(level->scaleY(), 1.0f);
  clearSent();
  gd::EventDispatcher::shared().dispatchKeyReleased(gd::KeyCode::Back);
  netFrames(1);
  EXPECT_FALSE(level->exitDialog()->isOpen());
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"showAd", "showAd", "hideAd"}));
  EXPECT_FLOAT_EQ(level->scaleY(), 1.0f);
}

}  // namespace
}  // namespace promo_test
