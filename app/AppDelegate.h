#pragma once
// AppDelegate: the game's application object. The host creates it when the app starts and
// calls it on the main thread: the surface attributes before the drawing surface exists,
// the launch (view, frame rate, design resolution, search paths, first scene), and the app
// going to the background and coming back (the frame loop stops and restarts; audio is left
// as it is).

#include "engine/base/ref.h"
#include "engine/platform/application.h"

namespace gd {
class Scene;
}

class AppDelegate : public gd::Application {
 public:
  AppDelegate();
  ~AppDelegate() override;

  /// Asks for RGBA 8/8/8/8 with a 24-bit depth and an 8-bit stencil buffer.
  void initGLContextAttrs() override;
  /// Installs the banner-height report on the bridge, then: names the view, turns the
  /// statistics overlay off, sets the frame interval to 1/30 s and the 960 x 640 design
  /// resolution (exact fit), appends the six search paths, creates the first scene, writes
  /// "isAdLoaded" = false and runs the first scene. False when the first scene cannot be made.
  bool applicationDidFinishLaunching() override;
  /// Stops the engine's frame loop.
  void applicationDidEnterBackground() override;
  /// Restarts the engine's frame loop.
  void applicationWillEnterForeground() override;

  /// The scene the game starts with.
  static gd::RefPtr<gd::Scene> createFirstScene();
};
