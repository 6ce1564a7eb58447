/*
 * Runs a modal dialog over a host scene, toggled by the back key. init copies the run's flags,
 * hooks up input, refits host and banner, then either asks for the exit configuration or builds
 * the default dialog at once. Both ways end in buildDialog, which fills root_, timeline_ and
 * panel_; until it succeeds root_ is null, and open tries the default build itself. open and close
 * are mirror images guarded by open_: banner, host height, touch gate, menu and timeline change
 * together in each.
 */
#include "promo/exitMenu.h"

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
#include "promo/Promotion.h"

namespace {

constexpr const char* kLog = "exitMenu";
constexpr gd::Vec2 kDialogPosition{480, 320};
constexpr const char* kExitIn = "exitIn";
constexpr const char* kExitOut = "exitOut";
// Tags of this layer's timed steps, so each can be replaced without touching the others.
constexpr int kReadyTag = 0xe1;
constexpr int kReopenTag = 0xe2;
constexpr int kTileTag = 0xe3;

}  // namespace

gd::RefPtr<exitMenu> exitMenu::create(gd::Menu* menu, gd::Node* host) {
  gd::RefPtr<exitMenu> layer = gd::make<exitMenu>();
  if (!layer->init(menu, host)) return nullptr;
  return layer;
}

// Returns true on every path: a dialog that cannot be built is only logged, and open tries the
// build again.
bool exitMenu::init(gd::Menu* menu, gd::Node* host) {
  // 1. Host, menu and the copies of the run's state.
  host_ = host;
  hostMenu_ = menu;
  // mainReached_ is read just this once, while close reads loadingUp_ again. Both must be set
  // before refitHost below, which decides by them whether the banner stays.
  mainReached_ = keys::get(keys::kIsOnMain);
  loadingUp_ = keys::get(keys::kIsOnLoading);
  exitPictureComplete_ = keys::get(keys::kDownloadExitImageComplete);

  // 2. Touch and back key.
  touchListener_ = addTouchListener(this);
  keyListener_ = gd::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](gd::KeyCode k, gd::Event* e) { onKeyReleased(k, e); };
  gd::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(keyListener_, this);

  // 3. The promotion downloader fetches what this run has not got yet.
  Promotion::instance()->callForLinks();

  // 4. Banner and host.
  refitHost();

  // 5. A short busy time.
  busy_ = true;
  disableSceneTouch();
  // busy_ keeps this layer from claiming touches and the closed gate holds the rest of the scene;
  // ready lifts both together after kBusyTime.
  auto readyStep = gd::seq(gd::wait(kBusyTime), gd::call([this] { ready(); }));
  readyStep->setTag(kReadyTag);
  runAction(readyStep);

  // 6. The dialog, with the promoted apps when their picture is here.
  bool requested = false;
  if (exitPictureComplete_) {
    requested = Promotion::requestConfig(Promotion::kExitConfigPath, this, [this](const gd::HttpResponse& r) {
      onHttpRequestCompleted(&gd::HttpClient::shared(), r);
    });
  }
  // When a request is under way the build waits for its reply, so root_ can stay null for a while
  // after set-up.
  if (!requested) loadDefault();
  return true;
}

void exitMenu::ready() {
  enableSceneTouch();
  busy_ = false;
}

bool exitMenu::buildDialog() {
  gd::RefPtr<gd::Node> root = gd::SceneReader::createNode(kDialogFile);
  gd::RefPtr<gd::Timeline> timeline = gd::SceneReader::createTimeline(kDialogFile);
  if (!root || !timeline) return false;
  // All nodes are looked up before anything is replaced, so a failed build leaves the previous
  // dialog, if there is one, as it was.
  gd::Node* text = gd::requireChild(root.get(), "text", kDialogFile);
  gd::Node* no = text ? gd::requireChild(text, "no", kDialogFile) : nullptr;
  gd::Node* yes = text ? gd::requireChild(text, "yes", kDialogFile) : nullptr;
  gd::Node* rate = text ? gd::requireChild(text, "rateus", kDialogFile) : nullptr;
  if (!no || !yes || !rate) return false;

  if (root_) root_->removeFromParent();
  root->setPosition(kDialogPosition);
  root->walk([](gd::Node* n) { n->setGlobalZOrder(kDialogGlobalZ); });
  addChild(root.get());
  root->runAction(timeline);
  timeline->gotoFrameAndPause(0);
  // root_ and timeline_ are plain pointers that own nothing. Once the local references end, the
  // dialog lives on through addChild and runAction alone.
  root_ = root.get();
  timeline_ = timeline.get();
  // The reset drops tile pointers and ids that belong to the removed dialog; the row is carried
  // over because it has to outlive a rebuild.
  const int row = panel_.tileRow;
  panel_ = ExitPanel{};
  panel_.text = text;
  panel_.no = no;
  panel_.yes = yes;
  panel_.rate = rate;
  panel_.noApps = text->getChildByName("noApps");
  panel_.tileRow = row;
  return true;
}

void exitMenu::loadDefault() {
  if (!buildDialog()) {
    gd::logError(kLog, std::string("the exit dialog cannot be built from ") + kDialogFile);
    return;
  }
  // The tiles of the file stay hidden; "noApps" takes their place.
}

void exitMenu::onHttpRequestCompleted(gd::HttpClient*, const gd::HttpResponse& response) {
  // Building again here would put a dialog at frame 0 in place of one that may be open, while
  // open_ stays true.
  if (root_) return;  // the back key already asked for the default dialog
  if (!Promotion::replyOk(response)) {
    gd::logWarn(kLog, "exit configuration not received again; the dialog shows no promoted apps");
    loadDefault();
    return;
  }
  const std::string path = keys::get(keys::kExitImagePath);
  gd::RefPtr<gd::Texture> picture = gd::TextureCache::shared().addImage(path);
  // Both sides must reach the limit: 400 x 400 passes, 1024 x 399 falls back to the default
  // dialog.
  if (!picture || picture->pixelsWide() < Promotion::kExitPictureSide ||
      picture->pixelsHigh() < Promotion::kExitPictureSide) {
    gd::logWarn(kLog, "exit picture " + path + " is missing, corrupt or smaller than 400 x 400; " +
                          "the dialog shows no promoted apps");
    loadDefault();
    return;
  }
  if (!buildDialog()) {
    gd::logError(kLog, std::string("the exit dialog cannot be built from ") + kDialogFile);
    return;
  }
  // The reply is only checked for success; the ids are parsed from the stored text.
  panel_.ids = Promotion::parseExitConfig(keys::get(keys::kRulesExitMetaResponce, "")).ids;
  for (int side = 0; side < 2; ++side) {
    auto* tile = dynamic_cast<gd::Sprite*>(panel_.text->getChildByName(side == 0 ? "exitAd_0" : "exitAd_1"));
    if (!tile) {
      gd::logError(kLog,
                   std::string(kDialogFile) + " has no tile sprite " + (side == 0 ? "exitAd_0" : "exitAd_1"));
      return;
    }
    panel_.tiles[size_t(side)] = tile;
  }
  panel_.showTiles(picture.get());
}

void exitMenu::refitHost() {
  gd::Node* host = host_.get();
  AdMessages::showAd();
  setSceneScale(host);  // "showAd" again and the squash once the banner's height is known,
                        // else (banners allowed) the banner's request
  if (mainReached_ || loadingUp_) {
    AdMessages::hideAd();
    if (host) host->setScaleY(1.0f);
  }
}

void exitMenu::onKeyReleased(gd::KeyCode key, gd::Event*) {
  if (!gd::isBackKey(key)) return;
  if (open_) {
    close();
  } else if (!keys::get(keys::kIsOnLoading)) {
    // The setting is read live here, since loadingUp_ is only as fresh as the set-up or the last
    // close.
    open();
  }
}

void exitMenu::open() {
  if (open_) return;
  if (!root_) loadDefault();  // the picture's reply has not come yet
  // Leaving before any change matters: past this point the banner is gone, the gate is closed and
  // the menu is disabled, with no dialog to undo it.
  if (!root_) return;
  panel_.drawTileRow();
  open_ = true;
  // Closing at 10.0 s plans the gate's opening for 10.5 s. If the back key opens the dialog again
  // at 10.3 s, that step would otherwise open the gate under it.
  stopActionByTag(kReopenTag);
  AdMessages::hideAd();
  if (gd::Node* host = host_.get()) host->setScaleY(1.0f);
  disableSceneTouch();
  timeline_->play(kExitIn, false);
  if (gd::Menu* menu = hostMenu_.get()) menu->setEnabled(false);
}

void exitMenu::close() {
  if (!open_) return;
  open_ = false;
  // Must come before refitHost, which would otherwise use the loading state from set-up or the
  // previous close.
  loadingUp_ = keys::get(keys::kIsOnLoading);
  refitHost();
  auto reopen = gd::seq(gd::wait(kReopenDelay), gd::call([this] { enableSceneTouch(); }));
  reopen->setTag(kReopenTag);
  runAction(reopen);
  timeline_->play(kExitOut, false);
  if (gd::Menu* menu = hostMenu_.get()) menu->setEnabled(true);
}

bool exitMenu::onTouchBegan(gd::Touch* touch, gd::Event*) {
  if (busy_ || !open_ || !panel_.text) return false;
  // Buttons act when the touch begins, not on release. The panel gets the point in its own space
  // and reports back through the two callbacks, so closing and opening a store page stay in this
  // class.
  panel_.touch(
      panel_.text->convertToNodeSpace(touch->getLocation()), this, kTileOpenDelay, kTileTag,
      [this] { close(); }, [this](const std::string& id) { openStorePage(id); });
  return true;  // the open dialog keeps every touch from the host
}

void exitMenu::openStorePage(const std::string& packageId) {
  if (packageId.empty()) {
    gd::logWarn(kLog, "no package id for this tile; no store page opened");
    return;
  }
  gd::UrlOpener::shared().openURL(Promotion::storeLink(packageId));
}
