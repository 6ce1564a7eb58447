#include "scenes/base/loadAd.h"

#include <algorithm>

#include "app/common/GameLog.h"
#include "app/common/SettingsKeys.h"
#include "engine/actions/builders.h"
#include "engine/platform/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "promo/messages/AdMessages.h"

namespace {

constexpr const char* kBackgroundPicture = "Adloading/bg.png";
constexpr const char* kStripPicture = "Adloading/strip.png";
constexpr const char* kBarPicture = "Adloading/bar.png";
// Node names (the pictures' file names), as scripts address them.
constexpr const char* kBackgroundName = "bg";
constexpr const char* kStripName = "strip";
constexpr const char* kBarName = "bar";

constexpr int kBackgroundZ = 9;
constexpr int kStripZ = 3;
constexpr int kBarZ = 2;
// The bar sits at half the visible width and 0.5 - 34 / 100 of the visible height.
constexpr float kBarX = 0.5f;
constexpr float kBarY = 0.5f;
constexpr float kBarYShift = 34.0f / 100.0f;

// Modes of "useCase": 1 and 2 fill the bar, 3 is a short pause.
constexpr int kUseCaseBarA = 1;
constexpr int kUseCaseBarB = 2;
constexpr int kUseCasePause = 3;
// Bar mode: the bar starts filling after this, and the screen goes this long after it is full.
constexpr float kBarStartDelay = 1.0f;
constexpr float kEndDelay = 0.2f;
// Pause mode: ask to show after this, and end this long after.
constexpr float kPauseStep = 0.2f;

// The layer whose loading screen wrote "isOnLoading" = true last (one flag for the app).
const loadAd* g_flagOwner = nullptr;

}  // namespace

loadAd::loadAd() { barPosition_ = {0, 0}; }

loadAd::~loadAd() {
  if (g_flagOwner == this) g_flagOwner = nullptr;
}

void loadAd::onExit() {
  // Only the screen that set the flag clears it: the next scene may have shown its own.
  if (loadingState_ == LoadingState::Shown && g_flagOwner == this) {
    keys::set(keys::kIsOnLoading, false);
    g_flagOwner = nullptr;
  }
  Animations::onExit();
}

void loadAd::loadInterAd(gd::Node* layer, gd::Menu* menu) {
  adLayer_ = layer;
  adMenu_ = menu;
  showImage();
}

void loadAd::showImage() {
  gd::Node* layer = adLayer_.get();
  if (!layer) {
    gd::logWarn("game", "ad loading screen without an ad layer; not shown");
    return;
  }
  if (loadingState_ == LoadingState::Shown) {
    stopActionByTag(kLoadingActionTag);
    takeDown();
  }
  const gd::Size visible = gd::Director::shared().visibleSize();

  // 1. The background, full screen from the bottom left corner.
  gd::RefPtr<gd::Sprite> bg = gd::Sprite::create(kBackgroundPicture);
  if (!bg) bg = gd::Sprite::createEmpty();  // missing picture (logged): the screen still works
  bg->setName(kBackgroundName);
  bg->setPosition(0, 0);
  bg->setAnchorPoint({0, 0});
  layer->addChild(bg.get(), kBackgroundZ);
  loadingBg_ = bg.get();

  // 2. The menu waits under the screen.
  if (gd::Menu* menu = adMenu_.get()) menu->setEnabled(false);

  // 3.
  barPosition_ = {visible.width * kBarX, visible.height * kBarY - visible.height * kBarYShift};

  // 4. - 5.
  keys::set(keys::kIsOnLoading, true);
  g_flagOwner = this;
  AdMessages::hideAd();
  layer->setScaleY(1.0f);
  loadingState_ = LoadingState::Shown;

  // 6. The strip over the bar.
  if (gd::RefPtr<gd::Sprite> strip = gd::Sprite::create(kStripPicture)) {
    strip->setName(kStripName);
    strip->setPosition(barPosition_);
    bg->addChild(strip.get(), kStripZ);
    loadingStrip_ = strip.get();
  }

  // 7. The bar fills from its left edge, from 0 %.
  gd::RefPtr<gd::Sprite> barPicture = gd::Sprite::create(kBarPicture);
  if (gd::RefPtr<gd::ProgressTimer> bar = gd::ProgressTimer::create(barPicture.get())) {
    bar->setName(kBarName);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setPosition(barPosition_);
    bg->addChild(bar.get(), kBarZ);
    loadingBar_ = bar.get();
  }

  // 8. - 9.
  gd::WeakRef<loadAd> self(this);
  AdMessages::removeSelectors(AdMessages::kAdSelectors);
  AdMessages::registerSelector(
      AdMessages::kAdSelectors, AdMessages::kReturnFromAD,
      [self](gd::Node* sender, const gd::BridgeParams& params) {
        if (loadAd* me = self.get()) me->returnFromAD(sender, params);
      },
      layer);
  AdMessages::requestAdMobInterstitial();

  // 10.
  int useCase = keys::get(keys::kUseCase);
  const int load = std::max(0, int(keys::get(keys::kLoad)));
  const int show = std::max(0, int(keys::get(keys::kShow)));
  if (useCase != kUseCaseBarA && useCase != kUseCaseBarB && useCase != kUseCasePause) {
    // A mode without a timed end would keep the screen up for good: take the default mode.
    gd::logWarn("game", "ad loading screen: unknown useCase " + std::to_string(useCase) + ", using " +
                            std::to_string(keys::kUseCase.def));
    useCase = keys::kUseCase.def;
  }

  // 11. - 13. The timed steps hold this object weakly; a second screen stops the first's.
  auto step = [self](void (loadAd::*fn)()) {
    return gd::call([self, fn] {
      if (loadAd* me = self.get()) (me->*fn)();
    });
  };
  if (useCase == kUseCasePause) {
    auto timed = gd::seq(gd::wait(kPauseStep), step(&loadAd::askToShow), gd::wait(kPauseStep),
                         step(&loadAd::endA), gd::call([self] {
                           if (loadAd* me = self.get()) me->endB("i am back form another hell");
                         }),
                         step(&loadAd::endC));
    timed->setTag(kLoadingActionTag);
    runAction(timed);
    return;
  }
  if (gd::ProgressTimer* bar = loadingBar_.get()) {
    bar->runAction(gd::seq(gd::wait(kBarStartDelay), gd::progressTo(float(load), 100.0f), step(&loadAd::endA),
                           gd::call([self] {
                             if (loadAd* me = self.get()) me->endB("i am back form hell");
                           }),
                           gd::wait(kEndDelay), step(&loadAd::endC)));
  }
  auto ask = gd::seq(gd::wait(float(show + 1)), step(&loadAd::askToShow));
  ask->setTag(kLoadingActionTag);
  runAction(ask);
}

void loadAd::askToShow() {
  gd::Node* layer = adLayer_.get();
  if (!layer) return;
  gd::WeakRef<loadAd> self(this);
  AdMessages::removeSelectors(AdMessages::kAdSelectors);
  AdMessages::registerSelector(
      AdMessages::kAdSelectors, AdMessages::kOnCloseReturn,
      [self](gd::Node* sender, const gd::BridgeParams& params) {
        if (loadAd* me = self.get()) me->onCloseReturn(sender, params);
      },
      layer);
  AdMessages::loadAdMobInterstitial();
}

void loadAd::endA() {
  keys::set(keys::kIsOnLoading, false);
  AdMessages::showAd();
}

void loadAd::endB(const char* line) {
  setSceneScale(adLayer_.get());
  gameLog("%s", line);
}

void loadAd::endC() {
  // After a close report (pause mode) the pictures are gone already; the menu is enabled
  // again all the same.
  takeDown();
}

void loadAd::takeDown() {
  if (gd::Sprite* bg = loadingBg_.get()) bg->removeFromParent();
  if (gd::Menu* menu = adMenu_.get()) menu->setEnabled(true);
  loadingBg_ = {};
  loadingStrip_ = {};
  loadingBar_ = {};
  loadingState_ = LoadingState::Removed;
}

void loadAd::returnFromAD(gd::Node* sender, const gd::BridgeParams& params) {
  gameLog("i am called returnFromAD");
}

void loadAd::onCloseReturn(gd::Node* sender, const gd::BridgeParams& params) {
  gameLog("i am called onCloseReturn");
  if (loadingState_ != LoadingState::Shown) return;  // the screen already ended
  if (gd::ProgressTimer* bar = loadingBar_.get()) bar->stopAllActions();
  setSceneScale(adLayer_.get());
  keys::set(keys::kIsOnLoading, false);
  takeDown();
}
