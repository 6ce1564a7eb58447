#pragma once
// The game's side of the messages exchanged with the app's Java part: the outgoing ad and
// photo requests (names and parameters exactly as the Java part expects them), the selector
// groups and method names under which replies are routed, and the banner-height report.
//
// The banner-height report is handled inside the bridge's entry point, at once, on the
// thread on which the Java part delivers the message: a reply whose name matches a
// registered selector and whose parameters carry "bundleid" is a report of the banner's
// height in device pixels. It stores "adData" and "scaleY", logs the sizes, sends "hideAd"
// and is not passed on to the selector's handler.

#include <cstdint>
#include <optional>
#include <string>

#include "bridge/native_bridge.h"

namespace AdMessages {

// Outgoing message names.
inline constexpr const char* kHideAd = "hideAd";
inline constexpr const char* kShowAd = "showAd";
inline constexpr const char* kRequestAdMobInterstitial = "requestAdMobInterstitial";
inline constexpr const char* kLoadAdMobInterstitial = "loadAdMobInterstitial";
inline constexpr const char* kLoadAdMobBanner = "loadAdMobBanner";
inline constexpr const char* kCallUnityAd10 = "callUnityAd10";
inline constexpr const char* kSavePhoto = "savePhoto";

// The parameter of the ad requests and its value; also the key of the banner-height report.
inline constexpr const char* kBundleId = "bundleid";
inline constexpr const char* kLoadADMob = "loadADMob";

// Selector groups and the method names of the replies.
inline constexpr const char* kAdSelectors = "AdSelectors";
inline constexpr const char* kBannerSel = "bannerSel";
inline constexpr const char* kReturnFromAD = "returnFromAD";
inline constexpr const char* kOnCloseReturn = "onCloseReturn";
inline constexpr const char* kReturnFromBanner = "returnFromBanner";

/// Hide / show the banner.
void hideAd();
void showAd();
/// Prepare an interstitial / show the prepared one ("bundleid" = "loadADMob").
void requestAdMobInterstitial();
void loadAdMobInterstitial();
/// Load a banner and report its height ("bundleid" = "loadADMob").
void loadAdMobBanner();
/// Show a video ad.
void callUnityAd10();
/// Save "GalleryImageName.png" of the writable directory to the gallery.
void savePhoto();

/// Registers a reply handler under `method` in `group`, addressed to `target` (held weakly;
/// the handler runs on the main thread in the next frame while the target is alive).
/// Registering does not replace an earlier selector of the same name: remove the group first.
void registerSelector(const std::string& group, const std::string& method, gd::NativeBridge::Handler handler,
                      gd::Node* target);
/// Removes every selector of `group`.
void removeSelectors(const std::string& group);

/// Installs the banner-height report as the bridge's receive hook (replacing any hook).
void installBannerReport();
/// The receive hook itself: true (handled, no handler scheduled) when the message is a
/// banner-height report. Any thread.
bool handleBannerReport(const std::string& name, const std::optional<gd::BridgeParams>& params, bool matched);
/// The decimal integer at the start of a "bundleid" value, after optional white space and
/// sign: "100" and "100px" give 100; a value with no leading number gives 0. Values beyond
/// the 32-bit range saturate.
int32_t parseBannerHeight(const std::string& value);

}  // namespace AdMessages
