#pragma once
// loadAd: the base of every scene layer (derives from Animations, then Music). It adds the
// ad loading screen that a level shows while an interstitial advertisement is prepared: a
// full-screen picture with a loading bar, the interstitial messages to the Java part, and a
// timed end whose mode and timings come from the settings store ("useCase", "load", "show").
//
// The screen is absent, shown (from showImage until its end) or removed. It is taken down by
// its timed end or by the Java part's "onCloseReturn", whichever is first. A close report
// stops only the bar's own steps: in the bar modes the timed end goes with them, while in
// the pause mode (useCase 3) the layer's timed end still runs and sends its messages (end A's
// "showAd", end B's banner fit), leaving the removed pictures alone. A close report that
// arrives after the screen is over, or twice, is ignored (the screen's state says it is
// over, and its pictures are held weakly). Main thread only.

#include "bridge/bridge_message.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "scenes/base/Animations.h"
#include "scenes/base/Music.h"

namespace gd {
class Menu;
class ProgressTimer;
class Sprite;
}  // namespace gd

class loadAd : public Animations, public Music {
 public:
  enum class LoadingState { Absent, Shown, Removed };

  loadAd();
  ~loadAd() override;
  const char* typeName() const override { return "loadAd"; }

  /// Shows the ad loading screen on `layer` (the target of the interstitial replies; levels
  /// pass themselves), with `menu` (may be null) disabled while it is up.
  void loadInterAd(gd::Node* layer, gd::Menu* menu);
  /// Shows the loading screen on the ad layer and runs its timing. A screen still up on
  /// this object is taken down first.
  void showImage();
  /// The first interstitial reply: only logs.
  void returnFromAD(gd::Node* sender, const gd::BridgeParams& params);
  /// The interstitial was closed: stops the bar, fits the ad layer below the banner and takes
  /// the loading screen down at once, without "showAd". Ignored unless the screen is shown.
  void onCloseReturn(gd::Node* sender, const gd::BridgeParams& params);

  LoadingState loadingState() const { return loadingState_; }
  gd::Node* adLayer() const { return adLayer_.get(); }
  gd::Sprite* loadingBackground() const { return loadingBg_.get(); }
  gd::Sprite* loadingStrip() const { return loadingStrip_.get(); }
  gd::ProgressTimer* loadingBar() const { return loadingBar_.get(); }
  gd::Vec2 barPosition() const { return barPosition_; }

  /// A layer that leaves the stage with its loading screen still up (a home button pressed
  /// under it) writes "isOnLoading" = false: the screen's end will not come, and the flag
  /// would keep the promotion panel and the exit dialog deaf for the rest of the run.
  void onExit() override;

  /// Tag of the screen's timed steps that run on this layer.
  static constexpr int kLoadingActionTag = 0x10ad;

 protected:
  gd::WeakRef<gd::Node> adLayer_;
  gd::WeakRef<gd::Menu> adMenu_;
  gd::WeakRef<gd::Sprite> loadingBg_;
  gd::WeakRef<gd::Sprite> loadingStrip_;
  gd::Vec2 barPosition_;
  gd::WeakRef<gd::ProgressTimer> loadingBar_;
  LoadingState loadingState_ = LoadingState::Absent;

 private:
  // The steps of the screen: ask the Java part to show the interstitial; end A (loading
  // over, "showAd"); end B (banner fit, log `line`); end C (pictures removed, menu enabled).
  void askToShow();
  void endA();
  void endB(const char* line);
  void endC();
  // Removes the pictures and enables the menu; the screen is over.
  void takeDown();
};
