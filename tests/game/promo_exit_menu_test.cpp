// The exit dialog over a host layer: the back key opening and closing it with the banner
// messages, the busy time, the buttons, and the tiles drawn from the downloaded exit picture.

#include <set>

#include "engine/events/event_listener.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/timeline.h"
#include "promo/exitMenu.h"
#include "promo_scene_support.h"

namespace promo_test {
namespace {

// Drives the exit dialog with key releases, taps and advanced frames, then checks what it leaves
// behind: the shared keys, the banner messages, the opened links, the host's scale and the drawn
// pixels. The fixture holds a host layer and the dialog placed on it. createDialog() stops right
// after creation, while createReadyDialog() also passes the build and the busy time, which the
// buttons need before they react. back() toggles the dialog, and half a second usually follows it
// so that the panel is in place before a tap or a pixel check. The keys are shared state, so flags
// that matter are set before the dialog reads them.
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
    // Buttons ignore taps until the busy time has run out; the extra 0.1 s puts the check clearly
    // past that limit instead of on it.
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

// The banner returns on closing only if both flags are false. The host's scale follows the banner:
// 1 - 64/640 = 0.9 with it shown, 1.0 with it hidden.
TEST_F(ExitMenuTest, BackTwiceOpensAndClosesAndTheBannerComesBackOnlyOffTheMainMenuAndLoadingScreen) {
  struct Case {
    bool onMain, loadingAtClose;
    const char* bannerAtClose;
    float hostScaleAfter;
  } cases[] = {
      {false, false, "showAd", 0.9f},  // banner 64 px of 640: the host is squashed below it
      {true, false, "hideAd", 1.0f},
      {false, true, "hideAd", 1.0f},
      {true, true, "hideAd", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.onMain) + std::to_string(c.loadingAtClose));
    keys::set(keys::kIsOnMain, c.onMain);
    // Must be false here whatever the case says, because back does not open the dialog while this
    // flag is set. The case's own value is set after the opening, which also shows that an open
    // dialog can still be closed during loading.
    keys::set(keys::kIsOnLoading, false);
    keys::set(keys::kScaleY, true);
    keys::set(keys::kAdData, 64);
    createReadyDialog();
    // Creating the dialog can itself send a banner message, so the list is emptied to leave only
    // what the back key causes.
    clearSent();

    back();
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(dialog->timeline()->currentAnimation(), "exitIn");
    EXPECT_EQ(bannerMessages(), (std::vector<std::string>{"hideAd"}));
    EXPECT_FLOAT_EQ(host->scaleY(), 1.0f);
    EXPECT_FALSE(keys::get(keys::kTouchState));
    netAdvance(0.5);
    EXPECT_NEAR(dialog->panel()->positionY(), 0.0f, 0.01f);  // in place

    keys::set(keys::kIsOnLoading, c.loadingAtClose);
    clearSent();
    back();
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(dialog->timeline()->currentAnimation(), "exitOut");
    EXPECT_EQ(bannerMessages(), (std::vector<std::string>{c.bannerAtClose}));
    EXPECT_NEAR(host->scaleY(), c.hostScaleAfter, 1e-4);
    // Touches stay off past the closing itself and come back only once kReopenDelay has passed.
    EXPECT_FALSE(keys::get(keys::kTouchState));
    netAdvance(exitMenu::kReopenDelay);
    EXPECT_TRUE(keys::get(keys::kTouchState));
    // Ends the case's scene, so that the next round builds its host and dialog from a fresh
    // director.
    gd::Director::shared().reset();
  }
}

// Uses createDialog() and not createReadyDialog(), since the state during the busy time is what is
// tested. The back key already opens the dialog in that time; only the button has to wait.
TEST_F(ExitMenuTest, SetUpCallsForLinksRefitsTheHostAndIsBusyForThreeSeconds) {
  serveSamples();
  startServer();
  keys::set(keys::kIsOnMain, false);
  keys::set(keys::kScaleY, true);
  keys::set(keys::kAdData, 64);
  createDialog();
  EXPECT_EQ(bannerMessages(), (std::vector<std::string>{"showAd"}));
  EXPECT_NEAR(host->scaleY(), 0.9f, 1e-4);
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

// No server is started here, so there is no picture to cut tiles from, and the "noApps" node takes
// their place.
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
  // Returning true claims the touch. The count stays at 1 after the second tap because the open
  // dialog takes that touch before the host's listener gets it; a tap outside the panel does not
  // close the dialog either.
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

// The picture has to be downloaded before the dialog is created, so the order in SetUp matters:
// samples, server, prefetch, then the dialog.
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
  // The row can differ between openings, so the test reads it back each time and requires both
  // rows to turn up within the twelve.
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
    EXPECT_EQ(framePixel(centre(dialog->exitTile(0))), quarterColor(row * 2)) << "row " << row;
    EXPECT_EQ(framePixel(centre(dialog->exitTile(1))), quarterColor(row * 2 + 1)) << "row " << row;
    back();
    netAdvance(0.5);
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "twelve openings drew one row only";
}

// Quarters are numbered row * 2 + side, and the same number indexes packageIds(). Row 1 with side
// 0 gives 2, "app.two"; side 1 gives 3, "app&three=3", whose link must carry %26 and %3D so that
// the id is not split into further parameters. The loop ends once all four quarters were tapped,
// or after 16 openings.
TEST_F(ExitMenuTiles, ATileOpensTheIdOfTheQuarterItShowsHalfASecondLater) {
  std::set<int> tried;
  for (int i = 0; i < 16 && tried.size() < 4; ++i) {
    back();
    netAdvance(0.5);
    const int row = dialog->tileRow();
    const int side = i % 2;
    tried.insert(row * 2 + side);
    // Links from earlier rounds stay in the list, so each round compares with the count before its
    // own tap: unchanged 0.1 s before the delay ends, one more when it has ended.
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
  // The text starts with the real PNG signature, so looking at the first bytes alone would accept
  // it; only decoding shows that there is no picture.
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

// Unlike the corrupt file, this is a real picture, but 200 x 200 pixels cannot hold the four tile
// rectangles, so the tiles are left out.
TEST_F(ExitMenuTest, AnExitPictureSmallerThanFourTilesGivesTheDefaultDialog) {
  Samples s;
  s.exitPng = quarterPng(200, 200);
  serveSamples(s);
  startServer();
  prefetch();
  createReadyDialog();
  EXPECT_EQ(dialog->exitTile(0), nullptr);
}

}  // namespace
}  // namespace promo_test
