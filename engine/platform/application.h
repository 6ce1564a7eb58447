#pragma once
// The application lifecycle: the game derives one Application and creates it before the
// host starts; the host finds it through instance() and calls it on the main thread.

#include "engine/base/config.h"

namespace gd {

/// Drawing-surface attributes: bits per colour channel, depth and stencil bits.
struct GLContextAttrs {
  int red = config::kDefaultRedBits;
  int green = config::kDefaultGreenBits;
  int blue = config::kDefaultBlueBits;
  int alpha = config::kDefaultAlphaBits;
  int depth = config::kDefaultDepthBits;
  int stencil = config::kDefaultStencilBits;
};

class Application {
 public:
  /// Registers this object as instance(); only one may exist at a time.
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The live application, or null before one is created and after it is destroyed.
  static Application* instance();

  /// Called before the drawing surface is created; set the attributes it asks for with
  /// setGLContextAttrs(). The default keeps the defaults.
  virtual void initGLContextAttrs() {}
  /// The engine is ready: set up the view, search paths and the first scene. Returning
  /// false makes the host end.
  virtual bool applicationDidFinishLaunching() = 0;
  /// The app went to the background (window minimised).
  virtual void applicationDidEnterBackground() = 0;
  /// The app is about to come back to the foreground.
  virtual void applicationWillEnterForeground() = 0;

  /// Surface attributes the host uses when it creates the drawing surface.
  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs glContextAttrs();
};

}  // namespace gd
