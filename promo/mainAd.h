#pragma once
// mainAd: the promotion panel on top of the main menu. It shows what the promotion
// downloader fetched this run: the promotion picture ("ad", closed with its "cross"), the
// thumbnail of promoted apps ("newImg", cycling its four icons), the privacy window
// ("privacyBtn" opens "modal" with "link" and "btnOk"), and the exit panel that the back key
// toggles ("exitPanel": yes, no, rate us and two tiles of promoted apps).
//
// The main menu adds it with mainAd::createmainAd(nullptr, menuLayer) at z-order 30. The
// panel is "mainAd.csb", loaded at (480, 320) with global z-order 20 and its timeline paused
// at frame 0; its animations are "adIncoming" / "adOutGoing", "policyInComing" /
// "policyOutGoing" and "exitIn" / "exitOut".
//
// What the start configuration leaves to the panel:
//  - switch 1 (field 0 "on"): the promotion picture comes in by itself 4 s after the panel
//    starts (the panel's first animation), when the picture has arrived this run;
//  - switch 2 (field 1 "on"): the thumbnail of promoted apps is shown and cycles;
//  - field 7: the package id that the promotion picture opens; when it is empty the picture
//    opens the first promoted app of field 5.
// A picture that is missing, corrupt or too small leaves its part of the panel as it is
// without downloads: hidden.
//
// "isAdShowing" is true while the promotion picture, the privacy window or the exit panel
// covers the menu, and false once it closes. Touches are ignored during the first 4 s (the
// touch gate is closed) and while the ad loading screen is up; the back key too. While a
// window is open the panel claims every touch; otherwise only those on its own buttons.
// Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/events/event.h"
#include "promo/ExitPanel.h"
#include "promo/Promotion.h"
#include "scenes/base/loadAd.h"

namespace gd {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class HttpClient;
class Menu;
class Sprite;
class Timeline;
class Touch;
struct HttpResponse;
}  // namespace gd

class mainAd : public loadAd {
 public:
  static constexpr const char* kPanelFile = "mainAd.csb";
  static constexpr float kPanelGlobalZ = 20.0f;
  /// Seconds from the set-up to the first animation (the touch gate is closed meanwhile).
  static constexpr float kFirstAnimationDelay = 4.0f;
  /// Seconds each icon of the thumbnail is shown.
  static constexpr float kNewAppsInterval = 0.7f;
  /// Where the thumbnail's frame sits on it, in its space.
  static constexpr gd::Vec2 kNewAppImagesPosition{75.9f, 85.76f};
  /// Points the privacy link is raised above its place in the file.
  static constexpr float kLinkRaise = 6.0f;
  /// The promotion picture takes taps once its opacity reaches this (of 255).
  static constexpr uint8_t kAdTapOpacity = 251;
  /// Seconds from closing a window to opening the store page it asked for.
  static constexpr float kStoreOpenDelay = 0.5f;
  /// The largest size (points) a downloaded promotion picture is shown at; larger ones are
  /// scaled down to fit.
  static constexpr gd::Size kAdMaxSize{800.0f, 520.0f};

  /// A panel over `host` (the main menu layer), with `menu` (may be null) disabled while the
  /// exit panel is open. Null when the set-up fails (the panel file cannot be loaded).
  static gd::RefPtr<mainAd> create(gd::Menu* menu, gd::Node* host);
  /// The same as create(menu, host).
  static gd::RefPtr<mainAd> createmainAd(gd::Menu* menu, gd::Node* host) { return create(menu, host); }
  const char* typeName() const override { return "mainAd"; }

  bool onTouchBegan(gd::Touch* touch, gd::Event* event);
  /// The back key toggles the exit panel; ignored while the ad loading screen is up.
  void onKeyReleased(gd::KeyCode key, gd::Event* event);
  /// The panel's reply to the start configuration: parses the stored text, writes "useCase",
  /// "load" and "show", and shows the pictures that arrived this run.
  void onHttpRequestCompleted(gd::HttpClient* client, const gd::HttpResponse& response);
  /// The panel's reply to the exit configuration: the exit panel's tiles and their ids.
  void onExitHttpRequestCompleted(gd::HttpClient* client, const gd::HttpResponse& response);
  /// Starts the thumbnail cycling: icon 0 at once, then the next one every 0.7 s, for ever.
  void animateNewApps();

  /// The windows (what the touches and the back key do).
  void openAdPicture();
  /// Plays "adOutGoing"; with `openStore`, opens the picture's store page 0.5 s later.
  void closeAdPicture(bool openStore);
  void openPrivacy();
  void closePrivacy();
  void openExitPanel();
  void closeExitPanel();

  [[nodiscard]] bool isBusy() const { return busy_; }
  [[nodiscard]] bool isAdOpen() const { return adOpen_; }
  [[nodiscard]] bool isPrivacyOpen() const { return privacyOpen_; }
  [[nodiscard]] bool isExitOpen() const { return exitOpen_; }
  /// The promotion picture / the thumbnail were given their downloaded pictures.
  [[nodiscard]] bool hasAdPicture() const { return adReady_; }
  [[nodiscard]] bool isCyclingNewApps() const { return newAppsRunning_; }
  /// The icon of the thumbnail shown now (0..3).
  [[nodiscard]] int newAppIndex() const { return newAppIndex_; }
  [[nodiscard]] int tileRow() const { return exit_.tileRow; }
  [[nodiscard]] const Promotion::StartConfig& startConfig() const { return start_; }
  [[nodiscard]] const std::array<std::string, 4>& exitIds() const { return exit_.ids; }
  /// The package id the promotion picture opens ("" when none is known).
  [[nodiscard]] std::string adPackageId() const;
  [[nodiscard]] gd::Node* panelRoot() const { return root_; }
  [[nodiscard]] gd::Timeline* timeline() const { return timeline_; }
  [[nodiscard]] gd::Sprite* adSprite() const { return ad_; }
  [[nodiscard]] gd::Sprite* newImgSprite() const { return newImg_; }
  [[nodiscard]] gd::Sprite* exitTile(int side) const {
    return exit_.tilesShown ? exit_.tiles[side] : nullptr;
  }

 private:
  bool init(gd::Menu* menu, gd::Node* host);
  void firstAnimation();
  void stepNewApps();
  void hideAdPicture();
  void hideThumbnail();
  void openStorePage(const std::string& packageId);
  void openPrivacyPage();
  // The exit panel's buttons; `p` in the panel's space.
  void exitPanelTouch(gd::Vec2 p);

  gd::RefPtr<gd::EventListenerTouchOneByOne> touchListener_;
  gd::RefPtr<gd::EventListenerKeyboard> keyListener_;
  gd::WeakRef<gd::Node> host_;
  gd::WeakRef<gd::Menu> hostMenu_;
  gd::Node* root_ = nullptr;
  gd::Timeline* timeline_ = nullptr;
  gd::Sprite* ad_ = nullptr;
  gd::Node* adCross_ = nullptr;
  gd::Sprite* newImg_ = nullptr;
  gd::Node* newAppImages_ = nullptr;
  gd::Node* privacyBtn_ = nullptr;
  gd::Node* modal_ = nullptr;
  gd::Node* modalCross_ = nullptr;
  gd::Node* link_ = nullptr;
  gd::Node* btnOk_ = nullptr;
  ExitPanel exit_;

  bool adComplete_ = false, exitComplete_ = false, thumbComplete_ = false;
  bool busy_ = false;
  bool adOpen_ = false, privacyOpen_ = false, exitOpen_ = false;
  bool adReady_ = false, newAppsRunning_ = false;
  int newAppIndex_ = 0;
  Promotion::StartConfig start_;
};
