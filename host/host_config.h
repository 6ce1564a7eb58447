#pragma once
// Every fixed number of the desktop host, in one place.

namespace gd::host::config {

/// Frame size in pixels when --frame is not given.
constexpr int kDefaultFrameWidth = 960;
constexpr int kDefaultFrameHeight = 640;
/// Largest frame side accepted by --frame (pixels).
constexpr int kMaxFrameSide = 8192;

/// Java stand-in: banner height reported to the game (device pixels), and the default
/// delays of its replies and overlays (game seconds).
constexpr int kBannerHeight = 100;
constexpr double kBannerReplyDelay = 0.5;
constexpr double kInterstitialLoadDelay = 1.0;
constexpr double kInterstitialShowTime = 3.0;
constexpr double kVideoShowTime = 5.0;
/// Folder of saved photos inside the writable directory, and their file name prefix.
constexpr const char* kGalleryFolder = "gallery";
constexpr const char* kGalleryPrefix = "Glowday-";
/// The picture the game asks the gallery to save, in the writable directory.
constexpr const char* kGalleryImageName = "GalleryImageName.png";

/// Headless runs: longest wall time (ms) one frame waits for network transfers still
/// running, so loopback replies land on a predictable frame.
constexpr int kHeadlessNetWaitMs = 1000;
/// Wall seconds between progress lines of a headless run.
constexpr double kProgressInterval = 5.0;

/// Settings key through which the host hands the game its promotion host (a string: the
/// base URL without a trailing slash, or "" for none).
constexpr const char* kPromoHostKey = "promoHost";
/// Folder of the asset tree served by the embedded promotion server.
constexpr const char* kPromoFolder = "promotion";

/// Overlay colours of the stand-in's banner band and ad screens (RGBA, 0..1).
constexpr float kBannerColor[4] = {0.15f, 0.15f, 0.18f, 1.0f};
constexpr float kBannerStripeColor[4] = {0.95f, 0.75f, 0.10f, 1.0f};
constexpr float kAdScreenColor[4] = {0.05f, 0.05f, 0.08f, 1.0f};
constexpr float kAdPanelColor[4] = {0.20f, 0.55f, 0.90f, 1.0f};
constexpr float kVideoPanelColor[4] = {0.85f, 0.25f, 0.35f, 1.0f};

}  // namespace gd::host::config
