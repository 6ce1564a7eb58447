#pragma once
// A small scene that exercises the whole path until the game's first scene takes over:
// pictures, a bobbing hand (actions), a star that follows the finger (touch), three
// buttons (menu) that play sounds and talk to the Java part (banner, interstitial), music,
// and the back key dimming the screen.
//
// With a promotion host set, it also fetches the start configuration and downloads the
// promotion picture into the writable directory ("demoPromotion.png").
//
// Names for scripts: "bg", "star", "hand-XS", "home" (asks for a banner), "next_btn" (asks
// for an interstitial), "soundOn" (plays a sound), "capture" (captures the screen into
// "demoCapture.png" in the writable directory and logs how it went), "black" (the dimmer
// shown by back).

#include "engine/platform/application.h"
#include "engine/scene/scene.h"

namespace gd {
class Touch;
class Sprite;
}  // namespace gd

namespace gd::host {

class DemoLayer : public Layer {
 public:
  static RefPtr<Scene> createScene();
  static RefPtr<DemoLayer> create();
  const char* typeName() const override { return "DemoLayer"; }

  void onEnter() override;
  void onExit() override;

 private:
  bool init();
  bool touchBegan(Touch* t);
  void touchMoved(Touch* t);
  void touchEnded(Touch* t);
  void askForBanner();
  void askForInterstitial();
  void takePicture();
  void fetchPromotion();

  Sprite* star_ = nullptr;
  Sprite* dimmer_ = nullptr;
  Vec2 grabOffset_;
};

/// The application object of the demo: the design size, the six search paths and the
/// demo scene.
class DemoApp : public Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

}  // namespace gd::host
