/*
 * Fits a layer to the advertising banner: a stored flag decides between squashing the layer and
 * asking for a banner. While the height is unknown, setSceneScale() and loadBannerAd() put the
 * layer in bannerLayer_ before they call setScale(), which reads its target from there. The squash
 * itself works on the argument and the stored settings alone.
 */
#include "scenes/base/loadBanner.h"

#include "app/common/GameLog.h"
#include "app/common/SettingsKeys.h"
#include "engine/platform/director.h"
#include "promo/messages/AdMessages.h"

loadBanner::loadBanner() = default;
loadBanner::~loadBanner() = default;

void loadBanner::setSceneScale(gd::Node* layer) {
  if (!layer) return;
  const bool scaleY = keys::get(keys::kScaleY);
  const bool bannerAllowed = keys::get(keys::kBannerAllowed);
  if (!scaleY) {
    if (bannerAllowed) {
      bannerLayer_ = layer;
      setScale();
    }
    return;
  }
  // Sent before the height is checked, so it goes out even when the layer then stays whole.
  AdMessages::showAd();

  const gd::View& view = gd::Director::shared().view();
  const int deviceHeight = int(view.scaleY() * view.winSizeInPixels().height);
  const int bannerHeight = keys::get(keys::kAdData);
  // A reported height outside the screen would flip or collapse the layer: leave it whole.
  if (deviceHeight <= 0 || bannerHeight < 0 || bannerHeight >= deviceHeight) {
    gd::logWarn("game", "banner height " + std::to_string(bannerHeight) + " does not fit a screen of " +
                            std::to_string(deviceHeight) + " pixels; the scene is not squashed");
    return;
  }
  // With a screen of 1000 pixels and a banner of 100, s is 0.9; a banner of 0 gives 1.0.
  const float s = 1.0f - float(bannerHeight) / float(deviceHeight);
  gameLog("ad size form java %f", double(bannerHeight));
  gameLog("device scene height %d", deviceHeight);
  gameLog("scale of scene %f", double(s));
  layer->setAnchorPoint({0, 0});
  layer->setScaleY(s);
}

// Unlike setSceneScale(), the request made here does not depend on kBannerAllowed.
void loadBanner::loadBannerAd(gd::Node* layer) {
  if (!layer) return;
  if (!keys::get(keys::kScaleY)) {
    bannerLayer_ = layer;
    setScale();
  } else {
    setSceneScale(layer);
  }
}

void loadBanner::setScale() {
  gd::Node* target = bannerLayer_.get();
  if (!target) {
    gd::logWarn("game", "banner request without a banner layer; not sent");
    return;
  }
  AdMessages::loadAdMobBanner();
  AdMessages::removeSelectors(AdMessages::kBannerSel);
  // The reply may come after this layer is gone; the weak reference then turns it into a no-op.
  gd::WeakRef<loadBanner> self(this);
  AdMessages::registerSelector(
      AdMessages::kBannerSel, AdMessages::kReturnFromBanner,
      [self](gd::Node* sender, const gd::BridgeParams& params) {
        if (loadBanner* me = self.get()) me->returnFromBanner(sender, params);
      },
      target);
}

void loadBanner::stretchBack(gd::Node* layer) {
  if (layer) layer->setScaleY(1.0f);
}

void loadBanner::returnFromBanner(gd::Node* sender, const gd::BridgeParams& params) {}
