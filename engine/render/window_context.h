#pragma once
// WindowContext: an SDL2 window with a GLES2 context made through EGL (X11 forced onto EGL).
// The caller runs SDL's event loop; this class only owns the window and the context.
// create() sets SDL_HINT_VIDEO_X11_FORCE_EGL before it initialises SDL's video; a caller
// that initialises video itself must set that hint first.

#include <memory>
#include <string>

#include "engine/render/gl_context.h"

struct SDL_Window;

namespace gd {

struct WindowOptions {
  std::string title = "Glowday";
  PixelSize size{960, 640};  // initial client size in pixels
  bool resizable = true;
  bool vsync = true;
};

class WindowContext final : public GLContext {
 public:
  /// Opens the window (initialising SDL's video subsystem if needed) and makes its context
  /// current; null (logged) when SDL, the window or the context fails.
  static std::unique_ptr<WindowContext> create(const WindowOptions& options);
  ~WindowContext() override;

  bool makeCurrent() override;
  void swapBuffers() override;
  /// The drawable size in pixels (follows resizes).
  PixelSize frameSize() const override;
  unsigned defaultFramebuffer() const override { return 0; }

  SDL_Window* window() const { return window_; }

 private:
  WindowContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool ownsVideo_ = false;
};

}  // namespace gd
