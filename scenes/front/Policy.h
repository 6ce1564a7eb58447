#pragma once
// Policy: the first scene of every run. It shows nothing: its set-up resets the settings that
// every run starts with (sound on, touch open, no banner height known, banners not allowed,
// the ad loading screen in mode 2 with timings 5 and 1, no loading screen and no promotion
// window up), and 0.4 s after it is on screen it
// fades to the splash scene. It registers no touch listener, so touches on it do nothing.
// Main thread only.

#include "engine/base/ref.h"
#include "scenes/base/loadAd.h"

namespace gd {
class Scene;
}

class Policy : public loadAd {
 public:
  /// Seconds from the end of the entry to the move to the splash.
  static constexpr float kSplashDelay = 0.4f;

  /// A plain scene holding a new Policy layer; null when the layer cannot be set up.
  static gd::RefPtr<gd::Scene> createScene();
  /// A new layer with its set-up run (the start-of-run settings are written here).
  static gd::RefPtr<Policy> create();
  const char* typeName() const override { return "Policy"; }

  /// The intro: schedules the move to the splash (once).
  void onEnterTransitionDidFinish() override;

 private:
  bool init();
  bool introStarted_ = false;
};
