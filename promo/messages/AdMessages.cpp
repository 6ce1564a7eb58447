/*
 * Sends named ad and photo requests through the shared native bridge and picks the banner's height
 * out of the replies. Outgoing calls go through two small helpers, one of which adds the bundle
 * parameter. Once installBannerReport has set the receive hook, a matched reply carrying that
 * parameter is parsed, stored in the settings and answered with a hide request, while other
 * messages are left to the bridge.
 */
#include "promo/messages/AdMessages.h"

#include <cctype>
#include <limits>

#include "app/common/GameLog.h"
#include "app/common/SettingsKeys.h"
#include "engine/platform/director.h"

namespace AdMessages {
namespace {

void send(const char* name) { gd::NativeBridge::shared().send(name); }
void sendWithBundle(const char* name) { gd::NativeBridge::shared().send(name, {{kBundleId, kLoadADMob}}); }

}  // namespace

void hideAd() { send(kHideAd); }
void showAd() { send(kShowAd); }
void requestAdMobInterstitial() { sendWithBundle(kRequestAdMobInterstitial); }
void loadAdMobInterstitial() { sendWithBundle(kLoadAdMobInterstitial); }
void loadAdMobBanner() { sendWithBundle(kLoadAdMobBanner); }
void callUnityAd10() { send(kCallUnityAd10); }
void savePhoto() { send(kSavePhoto); }

void registerSelector(const std::string& group, const std::string& method, gd::NativeBridge::Handler handler,
                      gd::Node* target) {
  gd::NativeBridge::shared().addSelector(group, method, std::move(handler), target);
}

void removeSelectors(const std::string& group) { gd::NativeBridge::shared().removeSelectorGroup(group); }

void installBannerReport() { gd::NativeBridge::shared().setReceiveHook(&handleBannerReport); }

int32_t parseBannerHeight(const std::string& value) {
  size_t i = 0;
  while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i]))) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  int64_t n = 0;
  constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
  for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
    // Capping at 2147483648 after each digit keeps n * 10 far below the int64_t limit, however
    // long the number is. The cap lies one above the int32_t maximum so that "-2147483648" still
    // parses exactly, while "2147483648" is cut to 2147483647 at the end.
    n = std::min(n * 10 + (value[i] - '0'), kLimit);
  }
  if (negative) return int32_t(std::max(-n, int64_t(std::numeric_limits<int32_t>::min())));
  return int32_t(std::min(n, int64_t(std::numeric_limits<int32_t>::max())));
}

bool handleBannerReport(const std::string& name, const std::optional<gd::BridgeParams>& params,
                        bool matched) {
  if (!matched || !params) return false;
  auto it = params->find(kBundleId);
  if (it == params->end()) return false;

  const int32_t height = parseBannerHeight(it->second);
  keys::set(keys::kAdData, height);
  keys::set(keys::kScaleY, true);

  // The view is configured once at launch (and on a window resize); these two reads only
  // feed the log lines.
  const gd::View& view = gd::Director::shared().view();
  const int deviceHeight = int(view.scaleY() * view.winSizeInPixels().height);
  gameLog("ad size form java %f", double(height));
  gameLog("device scene height %d", deviceHeight);
  // A height of 100 on a view 1000 pixels high logs 0.9; a view height of zero logs 1.0 instead of
  // dividing by zero.
  gameLog("scale of scene %f", deviceHeight > 0 ? 1.0 - double(height) / deviceHeight : 1.0);
  hideAd();
  gameLog("breaked here");
  return true;
}

}  // namespace AdMessages
