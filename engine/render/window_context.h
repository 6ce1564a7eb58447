#pragma once
// WindowContext: an SDL2 window with a GLES2 context. On X11 the context is made through GLX
// with an OpenGL ES 2 profile (GLX_EXT_create_context_es2_profile), whose buffer swap costs a
// fraction of EGL's on Mesa's software drivers; EGL is used on every other video driver, when
// GLX or its ES profile is missing, and when asked for (WindowOptions::api, or the environment
// setting GLOWDAY_WINDOW_GL=egl). create() logs one line naming the path taken and, for EGL on
// X11, why. The renderer's GLES2 calls reach either context through libglvnd's dispatch.
//
// EGL on X11 is made here on SDL's window rather than through SDL: SDL's X11 driver cannot
// load EGL without GLX on the server, and once it has used EGL it keeps it for the process.
// The caller runs SDL's event loop; this class only owns the window and the context.

#include <memory>
#include <string>

#include "engine/render/gl_context.h"

struct SDL_Window;

namespace gd {

/// The window system interface that made a window's GL context.
enum class WindowGLApi {
  Auto,  // GLX on X11 unless GLOWDAY_WINDOW_GL=egl; EGL elsewhere (options only)
  Glx,
  Egl,
};

struct WindowOptions {
  std::string title = "Glowday";
  PixelSize size{960, 640};  // initial client size in pixels
  bool resizable = true;
  bool vsync = true;
  WindowGLApi api = WindowGLApi::Auto;  // Egl: never try GLX
};

class WindowContext final : public GLContext {
 public:
  /// Opens the window (initialising SDL's video subsystem if needed) and makes its context
  /// current, releasing an EGL context current on this thread first (the headless one);
  /// null (logged) when SDL, the window or the context fails on every path.
  static std::unique_ptr<WindowContext> create(const WindowOptions& options);
  ~WindowContext() override;

  bool makeCurrent() override;
  void swapBuffers() override;
  /// The drawable size in pixels (follows resizes).
  PixelSize frameSize() const override;
  unsigned defaultFramebuffer() const override { return 0; }

  SDL_Window* window() const { return window_; }
  /// Glx or Egl: the interface that made the context (read from the current context, not
  /// from what was asked).
  WindowGLApi api() const { return api_; }
  /// Why the context is not a GLX one on X11 (empty for GLX, and off X11).
  const std::string& fallbackReason() const { return fallbackReason_; }

 private:
  WindowContext() = default;
  // SDL's GL: GLX on X11 (or EGL where SDL chooses it), EGL elsewhere.
  bool open(const WindowOptions& options, std::string& error);
  // EGL of our own on SDL's X11 window.
  bool openX11Egl(const WindowOptions& options, std::string& error);
  void close();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;     // SDL_GLContext, or an EGLContext of our own
  void* eglDisplay_ = nullptr;  // EGLDisplay, EGLSurface: only for EGL of our own
  void* eglSurface_ = nullptr;
  bool ownsVideo_ = false;
  WindowGLApi api_ = WindowGLApi::Egl;
  std::string fallbackReason_;
};

}  // namespace gd
