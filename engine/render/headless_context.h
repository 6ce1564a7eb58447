#pragma once
// HeadlessContext: GLES2 through EGL on Mesa's surfaceless platform (no display, no window;
// llvmpipe when no GPU is there). The frame is an offscreen framebuffer of the frame size
// with an RGBA8 colour texture and a 24-bit depth / 8-bit stencil buffer.

#include <memory>

#include "engine/render/gl_context.h"

namespace gd {

class HeadlessContext final : public GLContext {
 public:
  /// A current context with a frame of `size` pixels; null (logged) when EGL, the context
  /// or the framebuffer cannot be made.
  static std::unique_ptr<HeadlessContext> create(PixelSize size);
  ~HeadlessContext() override;

  bool makeCurrent() override;
  /// Finishes the frame (glFinish); nothing is shown.
  void swapBuffers() override;
  PixelSize frameSize() const override { return size_; }
  unsigned defaultFramebuffer() const override { return fbo_; }

  /// Rebuilds the frame at a new size (contents are lost); false (logged) on failure.
  bool resize(PixelSize size);

 private:
  HeadlessContext() = default;
  bool buildFramebuffer(PixelSize size);
  void destroyFramebuffer();

  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  PixelSize size_;
  unsigned fbo_ = 0, colorTex_ = 0, depthStencil_ = 0, stencil_ = 0;
};

}  // namespace gd
