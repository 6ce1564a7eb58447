#pragma once
// exitMenu: the dialog that the back key opens over a level, the level map or the photo
// scene: yes (the app ends), no (back to the game), rate us (the app's own store page) and,
// once the exit picture has been downloaded this run, two tiles of promoted apps.
//
// The host scene adds it with exitMenu::createExitMenu(menu, hostLayer), gives it global
// z-order 10 and adds it at z-order 30. The dialog is "exitMenu.csb", loaded at (480, 320)
// with global z-order 20 and its timeline paused at frame 0 ("exitIn" / "exitOut").
//
// States: closed (ready 3 s after creation) -> open (back key) -> closed (back key, no, rate
// us, a tile) or the app ends (yes). While open, the touch gate is closed and the dialog's
// swallowing listener claims every touch; while closed it claims none, so the host hears
// its touches as usual. Main thread only.

#include <array>
#include <string>

#include "engine/base/ref.h"
#include "engine/events/event.h"
#include "promo/ExitPanel.h"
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

class exitMenu : public loadAd {
 public:
  static constexpr const char* kDialogFile = "exitMenu.csb";
  static constexpr float kDialogGlobalZ = 20.0f;
  /// Seconds after creation during which touches are ignored (and the gate is closed).
  static constexpr float kBusyTime = 3.0f;
  /// Seconds from closing to the touch gate opening again, and from a tile's tap to its
  /// store page.
  static constexpr float kReopenDelay = 0.5f;
  static constexpr float kTileOpenDelay = 0.5f;

  /// A dialog over `host` (the layer it refits below the banner), with `menu` (may be null)
  /// disabled while the dialog is open. Null when the set-up fails.
  static gd::RefPtr<exitMenu> create(gd::Menu* menu, gd::Node* host);
  /// The same as create(menu, host).
  static gd::RefPtr<exitMenu> createExitMenu(gd::Menu* menu, gd::Node* host) { return create(menu, host); }
  const char* typeName() const override { return "exitMenu"; }

  /// The back key (back, escape, backspace): opens the closed dialog, closes the open one.
  /// Ignored while the ad loading screen is up and the dialog is closed.
  void onKeyReleased(gd::KeyCode key, gd::Event* event);
  /// Buttons and tiles of the open dialog; claims (and swallows) only while open and ready.
  bool onTouchBegan(gd::Touch* touch, gd::Event* event);
  /// Builds the dialog from "exitMenu.csb" without promoted apps.
  void loadDefault();
  /// Reply to the second request of the exit configuration: builds the dialog with the
  /// downloaded exit picture ("exitImagePath") and the ids of the stored configuration
  /// ("rulesExitMetaResponce"). A failed reply, or a picture that does not load or is smaller
  /// than 400 x 400, gives the default dialog.
  void onHttpRequestCompleted(gd::HttpClient* client, const gd::HttpResponse& response);
  void exitEventHandler(gd::Node* sender) {}

  /// Opens / closes the dialog (what the back key does).
  void open();
  void close();

  [[nodiscard]] bool isOpen() const { return open_; }
  [[nodiscard]] bool isBusy() const { return busy_; }
  /// The dialog was built (at once without the exit picture, else when the reply came).
  [[nodiscard]] bool isBuilt() const { return root_ != nullptr; }
  /// 0 (top) or 1 (bottom): the row of the exit picture the tiles show.
  [[nodiscard]] int tileRow() const { return panel_.tileRow; }
  /// The two tiles when the downloaded picture is used, else null.
  [[nodiscard]] gd::Sprite* exitTile(int side) const {
    return panel_.tilesShown ? panel_.tiles[side] : nullptr;
  }
  [[nodiscard]] const std::array<std::string, 4>& packageIds() const { return panel_.ids; }
  [[nodiscard]] gd::Node* dialogRoot() const { return root_; }
  [[nodiscard]] gd::Node* panel() const { return panel_.text; }
  [[nodiscard]] gd::Timeline* timeline() const { return timeline_; }

 private:
  bool init(gd::Menu* menu, gd::Node* host);
  // Loads the dialog's file and looks up its nodes; false (logged) when it cannot.
  bool buildDialog();
  // The touch gate opens and busy clears.
  void ready();
  // Host and banner at set-up and after the dialog closes: "showAd", then setSceneScale(host)
  // (which squashes the host below a known banner, or asks for a banner once banners are
  // allowed); when the main menu was reached or the loading screen is up, "hideAd" follows
  // and the host gets its full height back.
  void refitHost();
  void openStorePage(const std::string& packageId);

  gd::RefPtr<gd::EventListenerTouchOneByOne> touchListener_;
  gd::RefPtr<gd::EventListenerKeyboard> keyListener_;
  gd::WeakRef<gd::Node> host_;
  gd::WeakRef<gd::Menu> hostMenu_;
  ExitPanel panel_;
  gd::Node* root_ = nullptr;
  gd::Timeline* timeline_ = nullptr;
  bool open_ = false;
  bool mainReached_ = false;
  bool loadingUp_ = false;
  bool exitPictureComplete_ = false;
  bool busy_ = false;
};
