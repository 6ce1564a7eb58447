#pragma once
// LaunchPlaceholder: the scene the game starts with until its front scenes take that place.
// It is a plain scene layer of the base chain: a coloured background, the sound button at
// the main menu's place, and the ad loading screen shown when it starts.

#include "engine/base/ref.h"
#include "scenes/base/loadAd.h"

namespace gd {
class Scene;
}

class LaunchPlaceholder : public loadAd {
 public:
  /// A plain scene holding one placeholder layer; null when the layer cannot be set up.
  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<LaunchPlaceholder> create();
  const char* typeName() const override { return "LaunchPlaceholder"; }

  void onEnter() override;

 private:
  bool init();
  bool started_ = false;
};
