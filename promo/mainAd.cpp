/*
 * Runs a menu panel whose promotion picture, privacy window and exit panel share one scene file
 * and one timeline. init looks up the nodes, hides what has no picture, plans the first animation
 * and asks for the configurations again; the replies then fill start_ and exit_ and put the
 * downloaded textures on the sprites. Touches and the back key move between the windows through
 * adOpen_, privacyOpen_ and exitOpen_. Each open or close method returns early when its flag
 * already has the wanted value, and otherwise keeps kIsAdShowing in step with it.
 */
#include "promo/mainAd.h"

#include <algorithm>

#include "app/common/SettingsKeys.h"
#include "engine/actions/builders.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/net/http_client.h"
#include "engine/net/http_response.h"
#include "engine/platform/url_opener.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/node_lookup.h"
#include "engine/timeline/scene_reader.h"
#include "engine/timeline/timeline.h"
#include "promo/messages/AdMessages.h"

namespace {

constexpr const char* kLog = "mainAd";
// Serves both as the default for a missing setting and as the stored text that means "nothing
// here".
constexpr const char* kNull = "NULL";
constexpr gd::Vec2 kPanelPosition{480, 320};
constexpr const char* kAdIncoming = "adIncoming";
constexpr const char* kAdOutGoing = "adOutGoing";
constexpr const char* kPolicyInComing = "policyInComing";
constexpr const char* kPolicyOutGoing = "policyOutGoing";
constexpr const char* kExitIn = "exitIn";
constexpr const char* kExitOut = "exitOut";
// The promotion picture's cross sits this far inside its top right corner (points).
constexpr float kCrossInset = 20.0f;
constexpr int kFirstAnimationTag = 0xad1;
constexpr int kStoreTag = 0xad2;
// This cycle runs on newImg_, not on the layer, so it has to be stopped there.
constexpr int kNewAppsTag = 0xad3;

// Whether world point `w` lies in the bounding box of the visible node `n`.
bool hits(gd::Node* n, gd::Vec2 w) {
  if (!n || !n->isVisible() || !n->parent()) return false;
  // A bounding box is given in the parent's space, so the point is converted through the parent; a
  // node without one cannot be hit.
  return n->boundingBox().containsPoint(n->parent()->convertToNodeSpace(w));
}

// A picture file of this run: its path is set and it loads. Null (logged) otherwise.
gd::RefPtr<gd::Texture> downloadedPicture(keys::StringKey pathKey, const char* what) {
  const std::string path = keys::get(pathKey);
  // An unset path is an ordinary case and passes without a log line; only a file that fails to
  // load is worth a warning.
  if (path.empty() || path == kNull) return nullptr;
  gd::RefPtr<gd::Texture> t = gd::TextureCache::shared().addImage(path);
  if (!t) gd::logWarn(kLog, std::string(what) + " " + path + " does not load; the panel keeps its default");
  return t;
}

}  // namespace

gd::RefPtr<mainAd> mainAd::create(gd::Menu* menu, gd::Node* host) {
  gd::RefPtr<mainAd> layer = gd::make<mainAd>();
  if (!layer->init(menu, host)) return nullptr;
  return layer;
}

bool mainAd::init(gd::Menu* menu, gd::Node* host) {
  // 1. Host, the run's picture state, input, the panel's file and its nodes.
  host_ = host;
  hostMenu_ = menu;
  adComplete_ = keys::get(keys::kDownloadAdImageComplete);
  exitComplete_ = keys::get(keys::kDownloadExitImageComplete);
  thumbComplete_ = keys::get(keys::kDownloadThumbImageComplete);

  touchListener_ = addTouchListener(this);
  keyListener_ = gd::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](gd::KeyCode k, gd::Event* e) { onKeyReleased(k, e); };
  gd::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(keyListener_, this);

  // The setting outlives a panel, so it is put in line with the three closed windows this one
  // starts with.
  keys::set(keys::kIsAdShowing, false);

  gd::RefPtr<gd::Node> root = gd::SceneReader::createNode(kPanelFile);
  gd::RefPtr<gd::Timeline> timeline = gd::SceneReader::createTimeline(kPanelFile);
  if (!root || !timeline) return false;
  // Passes null on instead of searching below a missing node. Without "modal", for example,
  // modalCross_, link_ and btnOk_ all become null, and the one test after the lookups catches it.
  auto need = [&](gd::Node* from, const char* path) {
    return from ? gd::requireChild(from, path, kPanelFile) : nullptr;
  };
  // A node of the right name that is not a sprite also ends up null here, and so fails the set-up
  // like a missing one.
  ad_ = dynamic_cast<gd::Sprite*>(need(root.get(), "ad"));
  adCross_ = need(ad_, "cross");
  newImg_ = dynamic_cast<gd::Sprite*>(need(root.get(), "newImg"));
  newAppImages_ = need(newImg_, "newAppImages");
  privacyBtn_ = need(root.get(), "privacyBtn");
  modal_ = need(root.get(), "modal");
  modalCross_ = need(modal_, "cross");
  link_ = need(modal_, "link");
  btnOk_ = need(modal_, "btnOk");
  exit_.text = need(root.get(), "exitPanel/text");
  exit_.no = need(exit_.text, "no");
  exit_.yes = need(exit_.text, "yes");
  exit_.rate = need(exit_.text, "rateus");
  exit_.noApps = need(exit_.text, "noApps");
  exit_.tiles[0] = dynamic_cast<gd::Sprite*>(need(exit_.text, "exitAd_0"));
  exit_.tiles[1] = dynamic_cast<gd::Sprite*>(need(exit_.text, "exitAd_1"));
  // exit_.text needs no test of its own, because exit_.no is null whenever it is. exit_.noApps is
  // left out of the test, so the panel starts without it too.
  if (!ad_ || !adCross_ || !newImg_ || !newAppImages_ || !privacyBtn_ || !modal_ || !modalCross_ || !link_ ||
      !btnOk_ || !exit_.no || !exit_.yes || !exit_.rate || !exit_.tiles[0] || !exit_.tiles[1]) {
    gd::logError(kLog, std::string(kPanelFile) + " lacks nodes the panel needs");
    // The node members point into a tree that this function is about to release, so the layer must
    // be dropped after a false, as create does.
    return false;
  }
  root->setPosition(kPanelPosition);
  root->walk([](gd::Node* n) { n->setGlobalZOrder(kPanelGlobalZ); });
  addChild(root.get(), 0);
  root->runAction(timeline);
  timeline->gotoFrameAndPause(0);
  // These two members own nothing; the tree and the running timeline keep the objects alive after
  // the local references end.
  root_ = root.get();
  timeline_ = timeline.get();
  // The raise is added to the place from the file, so it may be applied only once per loaded
  // panel: a link at 20 goes to 26, and a second pass would make it 32.
  link_->setPositionY(link_->positionY() + kLinkRaise);

  if (!adComplete_) hideAdPicture();
  if (!thumbComplete_) hideThumbnail();

  busy_ = true;
  disableSceneTouch();
  // Until this step runs, busy_ makes onTouchBegan refuse touches. The replies may come before or
  // after it; firstAnimation looks at what has arrived by then.
  auto first = gd::seq(gd::wait(kFirstAnimationDelay), gd::call([this] { firstAnimation(); }));
  first->setTag(kFirstAnimationTag);
  runAction(first);

  // 2. The start configuration of this run, again, for the pictures and the switches.
  if (keys::get(keys::kRulesMetaResponce, kNull) != kNull) {
    // The handler parses the stored text, not the reply, so without stored text there would be
    // nothing to work on and no request is made.
    Promotion::requestConfig(Promotion::kStartConfigPath, this, [this](const gd::HttpResponse& r) {
      onHttpRequestCompleted(&gd::HttpClient::shared(), r);
    });
  }
  // 3. The exit configuration, when its picture is here; otherwise the default exit panel.
  if (exitComplete_) {
    // The result can be ignored, since the exit panel's nodes came with the panel file. Without a
    // reply the panel still opens, just without promoted apps.
    Promotion::requestConfig(Promotion::kExitConfigPath, this, [this](const gd::HttpResponse& r) {
      onExitHttpRequestCompleted(&gd::HttpClient::shared(), r);
    });
  }
  return true;
}

void mainAd::hideAdPicture() {
  ad_->setVisible(false);
  // Opacity 0 also blocks taps: even when the sprite is made visible again, onTouchBegan ignores
  // taps on the picture until its opacity reaches kAdTapOpacity.
  ad_->setOpacity(0);
}

// The cycle and newAppsRunning_ are left alone; an invisible thumbnail takes no taps because hits
// refuses it.
void mainAd::hideThumbnail() {
  newImg_->setVisible(false);
  newImg_->setOpacity(0);
}

// --- configuration replies ---------------------------------------------------------------------

void mainAd::onHttpRequestCompleted(gd::HttpClient*, const gd::HttpResponse& response) {
  // A failed reply leaves start_ and the three settings below untouched, so nothing is half
  // updated.
  if (!Promotion::replyOk(response)) {
    gd::logWarn(kLog, "start configuration not received again; the panel keeps its defaults");
    return;
  }
  start_ = Promotion::parseStartConfig(keys::get(keys::kRulesMetaResponce, kNull));
  keys::set(keys::kUseCase, start_.useCase);
  keys::set(keys::kLoad, start_.load);
  keys::set(keys::kShow, start_.show);

  // The flags are read again: a picture may have arrived since the set-up.
  if (keys::get(keys::kDownloadAdImageComplete)) {
    if (gd::RefPtr<gd::Texture> t = downloadedPicture(keys::kAdImagePath, "promotion picture")) {
      const gd::Size size = t->contentSize();
      ad_->setTexture(t.get());
      ad_->setTextureRect({0, 0, size.width, size.height});
      // The tighter side decides, and 1 is the ceiling, so small pictures are not enlarged. A 1600
      // x 650 picture gives 800/1600 = 0.5 and 520/650 = 0.8, so fit is 0.5 and it shows at 800 x
      // 325.
      const float fit = std::min({1.0f, kAdMaxSize.width / size.width, kAdMaxSize.height / size.height});
      ad_->setScale(fit);
      // The cross is a child of the picture and shrinks with it, so scale and inset are divided by
      // fit. For 1600 x 650 at 0.5 its scale is 2 and its place (1560, 610): 40 units inside the
      // corner, which show as 20 points.
      adCross_->setScale(1.0f / fit);
      adCross_->setPosition(size.width - kCrossInset / fit, size.height - kCrossInset / fit);
      ad_->setVisible(true);
      // This only allows the window to open; openAdPicture does nothing before it is set.
      adReady_ = true;
    } else {
      hideAdPicture();
    }
  }
  // With the switch on but no picture yet, neither branch runs, and the thumbnail stays as init
  // left it. With the switch off it is hidden even if the picture is here.
  if (keys::get(keys::kDownloadThumbImageComplete) && start_.switch2) {
    gd::RefPtr<gd::Texture> t = downloadedPicture(keys::kNewImagePath, "thumbnail picture");
    if (t &&
        (t->pixelsWide() < Promotion::kThumbPictureSide || t->pixelsHigh() < Promotion::kThumbPictureSide)) {
      gd::logWarn(kLog, "thumbnail picture is smaller than 300 x 300; the panel keeps its default");
      // Dropping the reference sends a small picture down the same path as one that did not load.
      // Both sides count: 512 x 299 is refused.
      t = nullptr;
    }
    if (t) {
      newImg_->setTexture(t.get());
      animateNewApps();
    } else {
      hideThumbnail();
    }
  } else if (!start_.switch2) {
    hideThumbnail();
  }
}

void mainAd::onExitHttpRequestCompleted(gd::HttpClient*, const gd::HttpResponse& response) {
  if (!Promotion::replyOk(response)) {
    gd::logWarn(kLog, "exit configuration not received again; the exit panel shows no promoted apps");
    return;
  }
  gd::RefPtr<gd::Texture> t = downloadedPicture(keys::kExitImagePath, "exit picture");
  if (t && (t->pixelsWide() < Promotion::kExitPictureSide || t->pixelsHigh() < Promotion::kExitPictureSide)) {
    gd::logWarn(kLog, "exit picture is smaller than 400 x 400; the exit panel shows no promoted apps");
    t = nullptr;
  }
  // Leaving before the ids are parsed keeps ids and tiles together: either both are set or neither
  // is.
  if (!t) return;
  exit_.ids = Promotion::parseExitConfig(keys::get(keys::kRulesExitMetaResponce, "")).ids;
  exit_.showTiles(t.get());
}

// --- thumbnail -----------------------------------------------------------------------------------

void mainAd::animateNewApps() {
  // A second call restarts the cycle; without this stop two cycles would run at once and step the
  // icons twice per interval.
  newImg_->stopActionByTag(kNewAppsTag);
  newAppIndex_ = 0;
  newImg_->setVisible(true);
  newImg_->setOpacity(255);
  newImg_->setTextureRect(Promotion::thumbIconRect(newAppIndex_));
  newAppImages_->setPosition(kNewAppImagesPosition);
  newAppImages_->setVisible(true);
  // The wait comes first, so icon 0 gets its full time as well. Icon 1 follows at 0.7 s, icon 3 at
  // 2.1 s, and icon 0 returns at 2.8 s.
  auto cycle = gd::repeatForever(gd::seq(gd::wait(kNewAppsInterval), gd::call([this] { stepNewApps(); })));
  cycle->setTag(kNewAppsTag);
  newImg_->runAction(cycle);
  newAppsRunning_ = true;
}

void mainAd::stepNewApps() {
  // After 3 comes (3 + 1) % 4 = 0. The index also picks the package id when the thumbnail is
  // tapped, so it must match the icon on show.
  newAppIndex_ = (newAppIndex_ + 1) % 4;
  newImg_->setTextureRect(Promotion::thumbIconRect(newAppIndex_));
}

// --- windows -------------------------------------------------------------------------------------

void mainAd::firstAnimation() {
  busy_ = false;
  enableSceneTouch();
  // The exit panel can be open already, because onKeyReleased does not look at busy_. Playing the
  // picture's animation then would take the shared timeline away from it.
  if (adReady_ && start_.switch1 && !exitOpen_ && !privacyOpen_) openAdPicture();
}

void mainAd::openAdPicture() {
  if (!adReady_ || adOpen_) return;
  adOpen_ = true;
  ad_->setVisible(true);
  timeline_->play(kAdIncoming, false);
  keys::set(keys::kIsAdShowing, true);
}

void mainAd::closeAdPicture(bool openStore) {
  if (!adOpen_) return;
  adOpen_ = false;
  timeline_->play(kAdOutGoing, false);
  keys::set(keys::kIsAdShowing, false);
  if (openStore) {
    // The id is fetched now and copied into the step, so a configuration reply during the delay
    // cannot change which page this tap opens.
    const std::string id = adPackageId();
    auto later = gd::seq(gd::wait(kStoreOpenDelay), gd::call([this, id] { openStorePage(id); }));
    later->setTag(kStoreTag);
    runAction(later);
  }
}

std::string mainAd::adPackageId() const {
  if (!start_.field7.empty()) return start_.field7;
  // An empty result is allowed: openStorePage logs it and opens nothing.
  return start_.packageIds.empty() ? std::string() : start_.packageIds.front();
}

void mainAd::openPrivacy() {
  if (privacyOpen_) return;
  privacyOpen_ = true;
  timeline_->play(kPolicyInComing, false);
  privacyBtn_->setVisible(false);
  // The link is shown only while the window is open; closePrivacy and openExitPanel both have to
  // hide it again and bring the button back.
  link_->setVisible(true);
  keys::set(keys::kIsAdShowing, true);
}

void mainAd::closePrivacy() {
  if (!privacyOpen_) return;
  privacyOpen_ = false;
  timeline_->play(kPolicyOutGoing, false);
  privacyBtn_->setVisible(true);
  link_->setVisible(false);
  keys::set(keys::kIsAdShowing, false);
}

void mainAd::openPrivacyPage() {
  const std::string url = Promotion::privacyUrl();
  if (url.empty()) {
    gd::logWarn(kLog, "no web host is set for the privacy page; nothing opened");
    return;
  }
  // The privacy window stays open behind the page, since no flag or animation changes here.
  gd::UrlOpener::shared().openURL(url);
}

void mainAd::openExitPanel() {
  if (exitOpen_) return;
  // The exit panel's animation puts the other windows back in their closed places.
  if (adOpen_) adOpen_ = false;
  // The state is reset by hand because closePrivacy would also start its own animation on the
  // timeline that is about to play kExitIn, and would clear kIsAdShowing.
  if (privacyOpen_) {
    privacyOpen_ = false;
    privacyBtn_->setVisible(true);
    link_->setVisible(false);
  }
  exit_.drawTileRow();
  exitOpen_ = true;
  AdMessages::hideAd();
  // With the banner hidden the host takes its full height back; closeExitPanel fits it again.
  if (gd::Node* host = host_.get()) host->setScaleY(1.0f);
  timeline_->play(kExitIn, false);
  if (gd::Menu* menu = hostMenu_.get()) menu->setEnabled(false);
  keys::set(keys::kIsAdShowing, true);
}

void mainAd::closeExitPanel() {
  if (!exitOpen_) return;
  exitOpen_ = false;
  timeline_->play(kExitOut, false);
  gd::Node* host = host_.get();
  // The loading state is read at the moment of closing, as it may have changed since the panel was
  // set up.
  if (keys::get(keys::kIsOnLoading)) {
    AdMessages::hideAd();
    if (host) host->setScaleY(1.0f);
  } else {
    // setSceneScale sends "showAd" itself once the banner's height is known.
    if (!keys::get(keys::kScaleY)) AdMessages::showAd();
    setSceneScale(host);
  }
  if (gd::Menu* menu = hostMenu_.get()) menu->setEnabled(true);
  keys::set(keys::kIsAdShowing, false);
}

// --- input ---------------------------------------------------------------------------------------

void mainAd::onKeyReleased(gd::KeyCode key, gd::Event*) {
  if (!gd::isBackKey(key) || keys::get(keys::kIsOnLoading)) return;
  if (exitOpen_) {
    closeExitPanel();
  } else {
    // An open promotion picture or privacy window is replaced by the exit panel, so the back key
    // does not simply close it.
    openExitPanel();
  }
}

bool mainAd::onTouchBegan(gd::Touch* touch, gd::Event*) {
  if (busy_ || !isSceneTouchEnable() || keys::get(keys::kIsOnLoading)) return false;
  const gd::Vec2 w = touch->getLocation();
  // An open window is handled before the panel's own buttons and returns true even when nothing in
  // it was hit, so a touch never falls through to what lies behind.
  if (exitOpen_) {
    exitPanelTouch(exit_.text->convertToNodeSpace(w));
    return true;
  }
  if (privacyOpen_) {
    if (hits(modalCross_, w) || hits(btnOk_, w)) {
      closePrivacy();
    } else if (hits(link_, w)) {
      openPrivacyPage();
    }
    return true;
  }
  if (adOpen_) {
    // The cross lies within the picture's own box, so it is tested first; the other way round, a
    // tap on it would open the store page.
    if (hits(adCross_, w)) {
      closeAdPicture(false);
    } else if (hits(ad_, w) && ad_->opacity() >= kAdTapOpacity) {
      // Reached only once the picture is almost fully opaque. An earlier tap is claimed but does
      // nothing.
      closeAdPicture(true);
    }
    return true;
  }
  if (newAppsRunning_ && hits(newImg_, w)) {
    const size_t k = size_t(newAppIndex_);
    // Icon k belongs to packageIds[k]. With two ids, a tap on icon 2 passes an empty string, which
    // is logged, and the touch is still claimed.
    openStorePage(k < start_.packageIds.size() ? start_.packageIds[k] : std::string());
    return true;
  }
  if (hits(privacyBtn_, w)) {
    openPrivacy();
    return true;
  }
  return false;
}

void mainAd::exitPanelTouch(gd::Vec2 p) {
  // The point is already in the space of exit_.text. Delay and tag are the ones closeAdPicture
  // uses for its store step.
  exit_.touch(
      p, this, kStoreOpenDelay, kStoreTag, [this] { closeExitPanel(); },
      [this](const std::string& id) { openStorePage(id); });
}

void mainAd::openStorePage(const std::string& packageId) {
  if (packageId.empty()) {
    gd::logWarn(kLog, "no package id known for this picture; no store page opened");
    return;
  }
  gd::UrlOpener::shared().openURL(Promotion::storeLink(packageId));
}
