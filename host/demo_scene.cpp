/*
 * Builds the demo scene, answers its input and ties it to the application's launch and pause
 * calls. init makes the nodes and keeps bare pointers to the star and the dimmer, which the touch
 * and key handlers use later, so both must stay children of the layer. Entering the scene starts
 * the music and the promotion requests; leaving it drops the bridge selectors. Each ad button
 * registers a selector under its own group before it sends a message, and the answer arrives in
 * that selector's lambda, which sends the next message.
 */
#include "host/demo_scene.h"

#include <iterator>

#include "app/common/SearchPaths.h"
#include "bridge/native_bridge.h"
#include "engine/actions/builders.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/net/downloader.h"
#include "engine/net/http_client.h"
#include "engine/platform/director.h"
#include "engine/system/file_utils.h"
#include "engine/platform/settings_store.h"
#include "engine/render/renderer.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"

namespace gd::host {
namespace {

// The group is the handle for dropping selectors: a new request clears its own group first, and
// onExit clears both.
constexpr const char* kBannerGroup = "bannerSel";
constexpr const char* kAdGroup = "AdSelectors";
constexpr const char* kStartConfigPath = "/qubo_extra/universal/start_universal_landscape.txt";
constexpr const char* kPicturePath = "/qubo_extra/universal/promotion.png";
constexpr double kPromoConnectTimeout = 4.0;
constexpr const char* kCaptureFile = "demoCapture.png";
constexpr Vec2 kCameraAt{590, 80};

// The demo's downloader lives as long as the process, as the game's does.
Downloader& demoDownloader() {
  static Downloader d;
  return d;
}

// Callers use the result without a null check, so the empty sprite matters; those that divide by
// its size test the size first.
RefPtr<Sprite> namedSprite(const std::string& file, const std::string& name, Vec2 at) {
  RefPtr<Sprite> s = Sprite::create(file);
  if (!s) s = Sprite::createEmpty();  // a missing picture still leaves a node scripts can find
  s->setName(name);
  s->setPosition(at);
  return s;
}

}  // namespace

RefPtr<Scene> DemoLayer::createScene() {
  RefPtr<Scene> scene = Scene::create();
  RefPtr<DemoLayer> layer = create();
  if (!layer) return nullptr;
  scene->addChild(layer.get());
  return scene;
}

// The RefPtr holds the layer while init hands `this` to button callbacks and listeners. A false
// from init gives null, which createScene passes on.
RefPtr<DemoLayer> DemoLayer::create() {
  RefPtr<DemoLayer> layer = make<DemoLayer>();
  return layer->init() ? layer : nullptr;
}

bool DemoLayer::init() {
  const Size win = Director::shared().winSize();

  RefPtr<Sprite> bg = namedSprite("sample/bg.png", "bg", {win.width / 2, win.height / 2});
  Size bs = bg->contentSize();
  // Each axis is stretched on its own to fill the window: an 800x600 picture in a 1600x900 window
  // gets scales 2 and 1.5. The size test avoids dividing by zero.
  if (bs.width > 0 && bs.height > 0) bg->setScale(win.width / bs.width, win.height / bs.height);
  addChild(bg.get(), 0);

  RefPtr<Sprite> star = namedSprite("sample/star.png", "star", {300, 320});
  star_ = star.get();
  addChild(star.get(), 2);

  RefPtr<Sprite> hand = namedSprite("hand-XS.png", "hand-XS", {300, 220});
  // The two moves cancel out, so the hand bobs once a second without drifting from its place.
  hand->runAction(repeatForever(seq(moveBy(0.5f, {0, 20}), moveBy(0.5f, {0, -20}))));
  addChild(hand.get(), 3);

  auto home = MenuItemImage::create("home.png", "", [this](MenuItem*) { askForBanner(); });
  auto next = MenuItemImage::create("next_btn.png", "", [this](MenuItem*) { askForInterstitial(); });
  auto sound = MenuItemImage::create("soundOn.png", "", [](MenuItem*) {
    AudioEngine::shared().playEffect("sounds/selection.mp3");
    logInfo("demo", "sound button pressed");
  });
  // Bare pointers: the RefPtrs `home`, `next`, `sound` and `camera` keep the items alive until the
  // menu is made from them.
  std::vector<MenuItem*> items;
  Vec2 at{700, 80};
  for (auto& item : {home, next, sound}) {
    if (!item) continue;  // its picture is missing (logged)
    item->setPosition(at);
    // Only an item that exists takes a place, so the row has no gaps: x runs 700, 810, 920, and
    // without `next` the sound button moves up to 810.
    at.x += 110;
    items.push_back(item.get());
  }
  auto camera = MenuItemImage::create("capture.png", "", [this](MenuItem*) { takePicture(); });
  if (camera) {
    camera->setPosition(kCameraAt);
    items.push_back(camera.get());
  }
  RefPtr<Menu> menu = Menu::createWithArray(items);
  menu->setName("menu");
  addChild(menu.get(), 4);

  RefPtr<Sprite> dimmer = namedSprite("black.png", "black", {win.width / 2, win.height / 2});
  Size ds = dimmer->contentSize();
  if (ds.width > 0 && ds.height > 0) dimmer->setScale(win.width / ds.width, win.height / ds.height);
  dimmer->setOpacity(160);
  dimmer->setVisible(false);
  dimmer_ = dimmer.get();
  // Order 10 puts the dimmer above the picture, star, hand and menu (0, 2, 3, 4).
  addChild(dimmer.get(), 10);

  auto touch = EventListenerTouchOneByOne::create();
  touch->setSwallowTouches(true);
  touch->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
  touch->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
  touch->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
  // A cancelled touch ends like a lifted one, so the star gets its normal scale back either way.
  touch->onTouchCancelled = [this](Touch* t, Event*) { touchEnded(t); };
  EventDispatcher::shared().addEventListenerWithSceneGraphPriority(touch, this);

  auto keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](KeyCode k, Event*) {
    if (!isBackKey(k)) return;
    dimmer_->setVisible(!dimmer_->isVisible());
    // Read after the toggle, so the log names the new state.
    logInfo("demo", dimmer_->isVisible() ? "back key: dimmed" : "back key: undimmed");
  };
  EventDispatcher::shared().addEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

void DemoLayer::onEnter() {
  Layer::onEnter();
  AudioEngine::shared().playMusic("sounds/sample/music.mp3", true);
  fetchPromotion();
}

void DemoLayer::fetchPromotion() {
  const std::string host = SettingsStore::shared().getString("promoHost");
  // No host set means no network use at all. Both paths begin with a slash, so the host is
  // expected without one at its end.
  if (host.empty()) return;
  HttpRequest r;
  r.url = host + kStartConfigPath;
  r.tag = "Get Response";
  r.connectTimeout = kPromoConnectTimeout;
  r.setCallback(this, [](const HttpResponse& resp) {
    logInfo("demo", "start configuration: status " + std::to_string(resp.statusCode) + ", " +
                        std::to_string(resp.body.size()) + " bytes");
  });
  // The request is moved away here. The picture download below does not wait for its answer.
  HttpClient::shared().send(std::move(r));

  Downloader& d = demoDownloader();
  // These callbacks capture nothing, so they do not depend on the layer still being there when a
  // download ends.
  d.onSuccess = [](const DownloadReport& rep) { logInfo("demo", "downloaded " + rep.storagePath); };
  d.onError = [](const DownloadReport& rep) { logInfo("demo", "download failed: " + rep.error); };
  d.setConnectionTimeout(kPromoConnectTimeout);
  d.batchDownloadAsync(
      {{host + kPicturePath, FileUtils::shared().writablePath() + "demoPromotion.png", "demo"}},
      "promotionLoader");
}

void DemoLayer::onExit() {
  NativeBridge::shared().removeSelectorGroup(kBannerGroup);
  NativeBridge::shared().removeSelectorGroup(kAdGroup);
  Layer::onExit();
}

bool DemoLayer::touchBegan(Touch* t) {
  if (dimmer_->isVisible()) return false;
  // The star is a direct child, so its bounding box and position are in the layer's space; the
  // touch has to be brought there before they are compared.
  Vec2 p = convertToNodeSpace(t->getLocation());
  if (!star_->boundingBox().containsPoint(p)) return false;
  // Keeps the star from jumping to the finger: with the star at (300, 320) and a touch at (310,
  // 305) the offset is (-10, 15), and a move to (400, 305) puts the star at (390, 320).
  grabOffset_ = star_->position() - p;
  star_->setScale(1.2f);
  return true;
}

void DemoLayer::touchMoved(Touch* t) {
  star_->setPosition(convertToNodeSpace(t->getLocation()) + grabOffset_);
}

void DemoLayer::touchEnded(Touch* t) {
  // Takes the last position first, so the logged place is where the finger let go. The casts drop
  // fractions.
  touchMoved(t);
  star_->setScale(1.0f);
  AudioEngine::shared().playEffect("sounds/popUp.mp3");
  logInfo("demo", "star dropped at " + std::to_string(static_cast<int>(star_->positionX())) + ", " +
                      std::to_string(static_cast<int>(star_->positionY())));
}

// Clearing the group first keeps repeated presses from piling up selectors, and registering before
// sending means the answer finds its selector in place.
void DemoLayer::askForBanner() {
  AudioEngine::shared().playEffect("sounds/selection.mp3");
  auto& bridge = NativeBridge::shared();
  bridge.removeSelectorGroup(kBannerGroup);
  bridge.addSelector(
      kBannerGroup, "returnFromBanner",
      [](Node*, const BridgeParams& params) {
        auto it = params.find("bundleid");
        logInfo("demo", "banner loaded, height " + (it != params.end() ? it->second : std::string("?")));
        NativeBridge::shared().send("showAd");
      },
      this);
  bridge.send("loadAdMobBanner", {{"bundleid", "loadADMob"}});
}

// Runs in steps: the request is answered by "returnFromAD", whose lambda registers "onCloseReturn"
// and only then asks for the ad to be loaded.
void DemoLayer::askForInterstitial() {
  AudioEngine::shared().playEffect("sounds/selection.mp3");
  auto& bridge = NativeBridge::shared();
  bridge.removeSelectorGroup(kAdGroup);
  bridge.addSelector(
      kAdGroup, "returnFromAD",
      [](Node* sender, const BridgeParams&) {
        logInfo("demo", "interstitial loaded");
        auto& b = NativeBridge::shared();
        // The group holds one step at a time: the selector for the answer makes way for the one
        // that waits for the close.
        b.removeSelectorGroup(kAdGroup);
        b.addSelector(
            kAdGroup, "onCloseReturn",
            [](Node*, const BridgeParams&) { logInfo("demo", "interstitial closed"); }, sender);
        b.send("loadAdMobInterstitial", {{"bundleid", "loadADMob"}});
      },
      this);
  bridge.send("hideAd");
  bridge.send("requestAdMobInterstitial", {{"bundleid", "loadADMob"}});
}

void DemoLayer::takePicture() {
  Renderer* renderer = Director::shared().renderer();
  if (!renderer) {
    logInfo("demo", "no renderer: no picture");
    return;
  }
  AudioEngine::shared().playEffect("sounds/selection.mp3");
  // The capture may finish after the layer has gone, so the callback holds a weak reference and
  // stays silent if the layer is dead.
  WeakRef<Node> self(this);
  renderer->captureScreen(kCaptureFile, [self](bool ok, const std::string& path) {
    if (!self.alive()) return;
    logInfo("demo", ok ? "picture taken: " + path : "the picture could not be taken");
  });
}

// The design size and the search paths come before the scene, because init lays nodes out by the
// window size and loads pictures by relative names. Without a scene the launch reports false.
bool DemoApp::applicationDidFinishLaunching() {
  Director& d = Director::shared();
  d.view().setDesignResolutionSize({config::kDesignWidth, config::kDesignHeight});
  d.setAnimationInterval(config::kFrameInterval);
  FileUtils::shared().setSearchPaths({std::begin(assets::kSearchPaths), std::end(assets::kSearchPaths)});
  RefPtr<Scene> scene = DemoLayer::createScene();
  if (!scene) return false;
  d.runWithScene(scene);
  return true;
}

// Music and effects are paused separately, so applicationWillEnterForeground has to resume both.
void DemoApp::applicationDidEnterBackground() {
  AudioEngine::shared().pauseMusic();
  AudioEngine::shared().pauseAllEffects();
}

void DemoApp::applicationWillEnterForeground() {
  AudioEngine::shared().resumeMusic();
  AudioEngine::shared().resumeAllEffects();
}

}  // namespace gd::host
