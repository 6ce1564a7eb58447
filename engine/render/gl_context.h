#pragma once
// GLContext: a current-able GLES2 context with a default render target (the frame). Two
// kinds: HeadlessContext (EGL surfaceless, the frame is an offscreen framebuffer) and
// WindowContext (an SDL2 window). GL objects (textures, programs) belong to the context
// that was current when they were made; make one context current per thread. The
// process-wide caches (TextureCache, TextureAtlas, the standard programs) assume one
// context at a time: empty them (removeAllTextures, clear, releaseStandardPrograms) before
// drawing with another.

namespace gd {

/// Size of a render target in pixels.
struct PixelSize {
  int width = 0, height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

class GLContext {
 public:
  virtual ~GLContext() = default;
  GLContext() = default;
  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;

  /// Makes this context current on the calling thread; false (logged) on failure.
  virtual bool makeCurrent() = 0;
  /// Shows the frame (window) or finishes it (headless).
  virtual void swapBuffers() = 0;
  /// The frame's size in pixels (the window's drawable size, or the offscreen frame).
  virtual PixelSize frameSize() const = 0;
  /// The GL framebuffer name of the frame: 0 for a window, an offscreen FBO headless.
  virtual unsigned defaultFramebuffer() const = 0;
};

}  // namespace gd
