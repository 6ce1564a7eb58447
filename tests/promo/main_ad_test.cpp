// The main menu's promotion panel against a loopback promotion server: the promotion
// picture, the cycling thumbnail, the privacy window, the exit panel on the back key, and
// pictures that are corrupt or missing.

#include "engine/scene/sprite.h"
#include "engine/timeline/node_lookup.h"
#include "engine/timeline/scene_reader.h"
#include "engine/timeline/timeline.h"
#include "promo/mainAd.h"
#include "scene_support.h"

namespace promo_test {
namespace {

// Runs the panel over a plain host layer and judges it by its own state, the shared keys, the
// store links opened, the banner messages and the pixels drawn. Most tests share one path: choose
// what the server serves, start it, prefetch, create the panel, then advance simulated time until
// the first animation has ended the busy period. Only then do taps count, and an open promotion
// picture is closed first where a test needs the controls behind it. The order matters, because
// the downloads must have ended, well or badly, before the panel is created.
class MainAdTest : public PromoSceneTest {
 protected:
  void createPanel() {
    menu = gd::Layer::create();
    menu->setName("menu");
    runLayer(menu.get());
    panel = mainAd::createmainAd(nullptr, menu.get());
    // A failed ASSERT leaves only this helper, which is why it returns void; it also keeps a null
    // panel from being added to the menu.
    ASSERT_TRUE(panel);
    menu->addChild(panel.get(), 30);
  }
  /// The panel with the replies to its own requests in (but before its first animation).
  void createPanelWithReplies() {
    createPanel();
    netAdvance(1.0);
  }
  // The panel reacts to the key's release; the one frame after it lets the effects settle before a
  // test looks.
  void back() {
    gd::EventDispatcher::shared().dispatchKeyReleased(gd::KeyCode::Back);
    netFrames(1);
  }
  gd::Node* node(const char* path) { return gd::findNodeByPath(panel->panelRoot(), path); }
  void tapNode(gd::Node* n) { tap(centre(n)); }

  gd::RefPtr<gd::Layer> menu;
  gd::RefPtr<mainAd> panel;
};

// Downloads all the sample pictures before the panel exists. Each test body then starts one second
// into the panel's life, which its waits have to take into account.
class MainAdDownloaded : public MainAdTest {
 protected:
  void SetUp() override {
    MainAdTest::SetUp();
    serveSamples();
    startServer();
    prefetch();
    createPanelWithReplies();
  }
};

TEST_F(MainAdDownloaded, ThePromotionPictureComesInAfterFourSecondsAndOpensItsAppOnceShown) {
  EXPECT_TRUE(panel->hasAdPicture());
  EXPECT_EQ(panel->adSprite()->textureRect().size, gd::Size(600, 400));
  EXPECT_TRUE(panel->isBusy());
  EXPECT_FALSE(keys::get(keys::kTouchState));
  EXPECT_FALSE(keys::get(keys::kIsAdShowing));

  // createPanelWithReplies() has already spent 1.0 s of the delay, so this stops right at the
  // first animation, while the picture is still nearly transparent.
  netAdvance(mainAd::kFirstAnimationDelay - 1.0);
  EXPECT_TRUE(keys::get(keys::kTouchState));
  EXPECT_TRUE(panel->isAdOpen());
  EXPECT_EQ(panel->timeline()->currentAnimation(), "adIncoming");
  EXPECT_TRUE(keys::get(keys::kIsAdShowing));

  // Still fading in: a tap on the picture does nothing.
  ASSERT_LT(panel->adSprite()->opacity(), mainAd::kAdTapOpacity);
  tap({480, 320});
  EXPECT_TRUE(panel->isAdOpen());

  netAdvance(0.6);
  ASSERT_GE(panel->adSprite()->opacity(), mainAd::kAdTapOpacity);
  // Drawn: the downloaded picture (its top left quarter is red).
  EXPECT_EQ(framePixel({480 - 150, 320 + 100}), kQuarterColours[0]);
  // 150 left and 100 up is a quarter of the 600 x 400 picture each way from the point tapped
  // before, well inside one colour and away from the seams between quarters.
  tap({480 - 150, 320 + 100});
  EXPECT_FALSE(panel->isAdOpen());
  EXPECT_EQ(panel->timeline()->currentAnimation(), "adOutGoing");
  EXPECT_FALSE(keys::get(keys::kIsAdShowing));
  // The picture closes at once but the store page waits for kStoreOpenDelay, so the list is
  // checked both before and after it.
  EXPECT_TRUE(urls().empty());
  netAdvance(mainAd::kStoreOpenDelay);
  EXPECT_EQ(urls(), (std::vector<std::string>{"market://details?id=ad.app"}));
}

TEST_F(MainAdDownloaded, TheCrossClosesThePictureWithoutAStorePage) {
  netAdvance(mainAd::kFirstAnimationDelay);
  ASSERT_TRUE(panel->isAdOpen());
  tapNode(node("ad/cross"));
  EXPECT_FALSE(panel->isAdOpen());
  EXPECT_FALSE(keys::get(keys::kIsAdShowing));
  // A tap on the picture opens its page late, so an unwanted page would not show at once; the list
  // is read after a further second.
  netAdvance(1.0);
  EXPECT_TRUE(urls().empty());
}

TEST_F(MainAdDownloaded, TheThumbnailCyclesItsFourIconsAndOpensTheOneShown) {
  ASSERT_TRUE(panel->isCyclingNewApps());
  gd::Sprite* img = panel->newImgSprite();
  EXPECT_TRUE(img->isVisible());
  EXPECT_EQ(img->opacity(), 255);
  EXPECT_TRUE(node("newImg/newAppImages")->isVisible());
  EXPECT_EQ(node("newImg/newAppImages")->position(), mainAd::kNewAppImagesPosition);
  EXPECT_EQ(panel->startConfig().packageIds,
            (std::vector<std::string>{"icon.zero", "icon.one", "icon.two", "icon.three"}));

  // Every 0.7 s the next quarter; after the fourth, the first again.
  const int start = panel->newAppIndex();
  // Six steps over four icons pass the wrap from any start: from 2 the indices are 2, 3, 0, 1, 2,
  // 3. Each pass checks first and advances afterwards.
  for (int step = 0; step < 6; ++step) {
    const int k = (start + step) % 4;
    EXPECT_EQ(panel->newAppIndex(), k);
    EXPECT_EQ(img->textureRect(), Promotion::thumbIconRect(k));
    netAdvance(mainAd::kNewAppsInterval);
  }

  netAdvance(mainAd::kFirstAnimationDelay);  // the gate is open now; close the picture
  ASSERT_TRUE(panel->isAdOpen());
  tapNode(node("ad/cross"));
  netAdvance(0.5);
  // The icon drawn is the icon opened.
  const int k = panel->newAppIndex();
  EXPECT_EQ(framePixel(centre(img)), kQuarterColours[k]);
  tapNode(img);
  ASSERT_FALSE(urls().empty());
  EXPECT_EQ(urls().back(), Promotion::storeLink(panel->startConfig().packageIds[k]));
}

TEST_F(MainAdDownloaded, ThePrivacyWindowOpensItsPageAndClosesWithOk) {
  // A second, untouched copy of the authored scene gives the link's original height, so the check
  // holds the panel to the raise alone and survives a change of layout.
  gd::RefPtr<gd::Node> authored = gd::SceneReader::createNode("mainAd.csb");
  ASSERT_TRUE(authored);
  EXPECT_FLOAT_EQ(node("modal/link")->positionY(),
                  gd::findNodeByPath(authored.get(), "modal/link")->positionY() + mainAd::kLinkRaise);

  netAdvance(mainAd::kFirstAnimationDelay);
  // The promotion picture has come in by now and is closed first, so that the privacy button gets
  // the tap.
  tapNode(node("ad/cross"));
  netAdvance(0.5);

  tapNode(node("privacyBtn"));
  EXPECT_TRUE(panel->isPrivacyOpen());
  EXPECT_EQ(panel->timeline()->currentAnimation(), "policyInComing");
  EXPECT_FALSE(node("privacyBtn")->isVisible());
  EXPECT_TRUE(node("modal/link")->isVisible());
  // The key covers the privacy window too, not just the promotion picture.
  EXPECT_TRUE(keys::get(keys::kIsAdShowing));
  netAdvance(0.5);

  tapNode(node("modal/link"));
  EXPECT_EQ(urls(), (std::vector<std::string>{server_.baseUrl() + "/privacy/"}));
  // The host is read at each tap, so a change made while the window is open shows in the next
  // link.
  keys::set(keys::kWebHost, "https://web.example");
  tapNode(node("modal/link"));
  EXPECT_EQ(urls().back(), "https://web.example/privacy/");
  EXPECT_TRUE(panel->isPrivacyOpen());

  tapNode(node("modal/btnOk"));
  EXPECT_FALSE(panel->isPrivacyOpen());
  EXPECT_EQ(panel->timeline()->currentAnimation(), "policyOutGoing");
  EXPECT_TRUE(node("privacyBtn")->isVisible());
  EXPECT_FALSE(keys::get(keys::kIsAdShowing));
}

TEST_F(MainAdDownloaded, BackTogglesTheExitPanelWithItsTilesAndIsIgnoredWhileLoading) {
  netAdvance(mainAd::kFirstAnimationDelay);
  // A known banner of 64 px is set up only now, after the panel was created; the close below reads
  // it.
  keys::set(keys::kScaleY, true);
  keys::set(keys::kAdData, 64);
  clearSent();

  keys::set(keys::kIsOnLoading, true);
  back();
  EXPECT_FALSE(panel->isExitOpen());
  keys::set(keys::kIsOnLoading, false);

  back();
  ASSERT_TRUE(panel->isExitOpen());
  EXPECT_FALSE(panel->isAdOpen());  // the exit panel took the picture's place
  EXPECT_EQ(panel->timeline()->currentAnimation(), "exitIn");
  EXPECT_TRUE(keys::get(keys::kIsAdShowing));
  EXPECT_EQ(bannerMessages(), (std::vector<std::string>{"hideAd"}));
  EXPECT_FLOAT_EQ(menu->scaleY(), 1.0f);
  ASSERT_NE(panel->exitTile(0), nullptr);
  EXPECT_FALSE(node("exitPanel/text/noApps")->isVisible());
  // The row is read after the opening and picks two quarters of the picture, row * 2 + side: row 1
  // with the right tile is quarter 3.
  const int row = panel->tileRow();
  EXPECT_EQ(panel->exitTile(0)->textureRect(), Promotion::exitTileRect(row, 0));
  EXPECT_EQ(panel->exitTile(1)->textureRect(), Promotion::exitTileRect(row, 1));
  netAdvance(0.5);
  EXPECT_EQ(framePixel(centre(panel->exitTile(1))), kQuarterColours[row * 2 + 1]);

  clearSent();
  back();
  EXPECT_FALSE(panel->isExitOpen());
  EXPECT_EQ(panel->timeline()->currentAnimation(), "exitOut");
  EXPECT_FALSE(keys::get(keys::kIsAdShowing));
  EXPECT_EQ(bannerMessages(), (std::vector<std::string>{"showAd"}));
  // The host gives up the banner's share of the 640 px frame: 1 - 64 / 640 = 0.9.
  EXPECT_NEAR(menu->scaleY(), 0.9f, 1e-4);

  // A tile opens the id of its quarter; rate us the app's own page; yes ends the engine.
  back();
  netAdvance(0.5);
  // Read again for this opening, since the row may differ from the one before.
  const int r = panel->tileRow();
  tapNode(panel->exitTile(0));
  EXPECT_FALSE(panel->isExitOpen());
  netAdvance(mainAd::kStoreOpenDelay);
  ASSERT_FALSE(urls().empty());
  EXPECT_EQ(urls().back(), Promotion::storeLink(panel->exitIds()[r * 2]));
  back();
  netAdvance(0.5);
  tapNode(node("exitPanel/text/rateus"));
  // Unlike a tile, this link is there without waiting for kStoreOpenDelay. The tap also closes the
  // panel, so the next back key opens it again.
  EXPECT_EQ(urls().back(), "market://details?id=net.qubo.Glowday");
  back();
  netAdvance(0.5);
  tapNode(node("exitPanel/text/yes"));
  EXPECT_TRUE(gd::Director::shared().hasEnded());
}

TEST_F(MainAdTest, CorruptPicturesLeaveThePanelOnItsDefaults) {
  Samples s;
  // Three kinds of damage: no PNG signature at all, the eight signature bytes followed by junk,
  // and a real PNG cut off after 300 bytes.
  s.adPng = "not a png at all";
  s.thumbPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, '\x7f');
  s.exitPng = quarterPng(400, 400).substr(0, 300);  // truncated
  serveSamples(s);
  startServer();
  prefetch();
  // These keys say only that the bytes arrived; whether they decode shows when the panel uses
  // them.
  ASSERT_TRUE(keys::get(keys::kDownloadAdImageComplete));
  ASSERT_TRUE(keys::get(keys::kDownloadThumbImageComplete));
  createPanelWithReplies();

  EXPECT_FALSE(panel->hasAdPicture());
  EXPECT_FALSE(panel->adSprite()->isVisible());
  EXPECT_EQ(panel->adSprite()->opacity(), 0);
  EXPECT_FALSE(panel->isCyclingNewApps());
  EXPECT_FALSE(panel->newImgSprite()->isVisible());
  netAdvance(mainAd::kFirstAnimationDelay);
  EXPECT_FALSE(panel->isAdOpen());
  EXPECT_FALSE(keys::get(keys::kIsAdShowing));
  // With no picture to bring in, the first delay must still give touches back, or the menu would
  // stay dead.
  EXPECT_TRUE(keys::get(keys::kTouchState));
  back();
  EXPECT_TRUE(panel->isExitOpen());
  EXPECT_EQ(panel->exitTile(0), nullptr);
  EXPECT_TRUE(node("exitPanel/text/noApps")->isVisible());
  netAdvance(0.5);  // drawn without trouble
}

TEST_F(MainAdTest, AThumbnailSmallerThanFourIconsIsNotShown) {
  Samples s;
  // A valid PNG, but too small to hold four icons. The other samples stay good, which shows that
  // one rejected picture does not cost the panel the others.
  s.thumbPng = quarterPng(100, 100);
  serveSamples(s);
  startServer();
  prefetch();
  createPanelWithReplies();
  EXPECT_FALSE(panel->isCyclingNewApps());
  EXPECT_FALSE(panel->newImgSprite()->isVisible());
  EXPECT_TRUE(panel->hasAdPicture());
}

TEST_F(MainAdTest, WithoutAConfigurationThisRunThePanelKeepsItsDefaultsAndAsksNothing) {
  startServer();  // serves nothing: both requests of the downloader fail
  Promotion::instance()->callForLinks();
  // Waits for both requests to end, whatever their result, so that "NULL" below means they failed
  // and not that a reply is still on its way.
  pumpUntil([] { return gd::HttpClient::shared().pendingCount() == 0; });
  ASSERT_EQ(keys::get(keys::kRulesMetaResponce), "NULL");
  // Counted after the downloader's own requests, so any increase would come from the panel.
  const size_t requests = traced("http").size();
  createPanelWithReplies();
  EXPECT_EQ(traced("http").size(), requests);
  EXPECT_FALSE(panel->adSprite()->isVisible());
  EXPECT_FALSE(panel->newImgSprite()->isVisible());
  EXPECT_EQ(keys::get(keys::kUseCase), 2);
  netAdvance(mainAd::kFirstAnimationDelay);
  EXPECT_FALSE(panel->isAdOpen());
  // The privacy window works without any promotion.
  tapNode(node("privacyBtn"));
  EXPECT_TRUE(panel->isPrivacyOpen());
}

TEST_F(MainAdTest, TheShippedSamplesOfTheEmbeddedServerFillThePanel) {
  // Serves the shipped files in place of the test samples, so the ids and numbers expected below
  // must change along with those files.
  startServer(std::string(GLOWDAY_ASSET_DIR) + "/promotion");
  prefetch();
  createPanelWithReplies();
  EXPECT_TRUE(panel->hasAdPicture());
  EXPECT_TRUE(panel->isCyclingNewApps());
  EXPECT_EQ(panel->startConfig().packageIds.size(), 4u);
  EXPECT_EQ(panel->adPackageId(), "net.qubo.Sunnyfarm");
  EXPECT_NE(panel->exitTile(0), nullptr);
  EXPECT_EQ(panel->exitIds()[0], "net.qubo.Sunnyfarm");
  EXPECT_EQ(keys::get(keys::kUseCase), 2);
  EXPECT_EQ(keys::get(keys::kLoad), 5);
  EXPECT_EQ(keys::get(keys::kShow), 1);
}

}  // namespace
}  // namespace promo_test
