#pragma once
// Splash: the maker's logo. Its set-up resets this run's promotion state (stored
// configurations "NULL", pictures not complete), builds the logo from "splashLandQUBO.csb"
// (timeline stopped at frame 0) with the podium particle, and starts the promotion
// downloader. When it is on screen it plays the logo animation "timeLineSN" and, one second
// later, the podium particle and the jingle.
//
// Five seconds after the logo starts running (the scene's entry), the HTTP client is shut
// down, so promotion requests still in flight are dropped for this run, and loadNextScene()
// moves to the main menu one second later through the 0.5 s fade. Touches do nothing.
// Main thread only.

#include "engine/base/ref.h"
#include "scenes/base/loadAd.h"

namespace gd {
class Node;
class ParticleSystem;
class Scene;
class Timeline;
}  // namespace gd

class Splash : public loadAd {
 public:
  static constexpr const char* kLogoFile = "splashLandQUBO.csb";
  static constexpr const char* kLogoAnimation = "timeLineSN";
  static constexpr const char* kPodiumParticleFile = "particles/onPodium.plist";
  static constexpr const char* kJingle = "allPubSounds/qubo.mp3";
  /// Seconds the logo runs before the HTTP client is shut down and the move is scheduled.
  static constexpr float kLinksTimeout = 5.0f;
  /// Seconds from loadNextScene() to the scene change.
  static constexpr float kNextSceneDelay = 1.0f;
  /// Seconds from the start of the logo animation to the jingle, and the wait after it.
  static constexpr float kJingleDelay = 1.0f;
  static constexpr float kJingleTail = 1.66f;

  /// A plain scene holding a new Splash layer; null when the layer cannot be set up.
  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<Splash> create();
  const char* typeName() const override { return "Splash"; }

  /// The intro: the logo animation, then the podium particle and the jingle (once).
  void onEnterTransitionDidFinish() override;
  /// Schedules the move to the main menu: one second later the layer's listeners are
  /// removed and the main menu fades in. Only the first call does anything.
  void loadNextScene();

  gd::Node* logoNode() const { return logo_.get(); }
  gd::Timeline* logoTimeline() const { return logoTimeline_.get(); }
  gd::ParticleSystem* podiumParticle() const { return podium_.get(); }
  bool isNextSceneRequested() const { return nextSceneRequested_; }

 private:
  bool init();

  gd::WeakRef<gd::Node> logo_;
  gd::RefPtr<gd::Timeline> logoTimeline_;
  gd::WeakRef<gd::ParticleSystem> podium_;
  bool nextSceneRequested_ = false;
  bool introStarted_ = false;
};
