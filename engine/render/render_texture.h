#pragma once
// RenderTexture: an offscreen target (RGBA8 colour texture, 24-bit depth, 8-bit stencil).
// Between begin and end, commands queued on the renderer go to this target; end executes
// them into it at once. Its texture can be drawn by a sprite (rows are stored bottom up;
// the texture says so and sprites flip it). The projection shows the target's size in
// points (pixels / pixels-per-point), origin bottom left.

#include <optional>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/gl_context.h"
#include "engine/render/mat4.h"

namespace gd {

class Image;
class Renderer;
class Texture;

class RenderTexture : public Ref {
 public:
  /// A target of `pixels`; `pixelsPerPoint` is the content scale (points = pixels / it).
  /// Null (logged) when the framebuffer cannot be made. Needs a current GL context.
  [[nodiscard]] static RefPtr<RenderTexture> create(PixelSize pixels, float pixelsPerPoint = 1.0f);
  ~RenderTexture() override;

  /// Starts drawing into the target, keeping its contents.
  void begin(Renderer& renderer);
  /// Starts drawing into the target, cleared to `clear` (colour, depth and stencil).
  void beginWithClear(Renderer& renderer, Color4F clear);
  /// Executes the commands queued since begin into the target at once.
  void end(Renderer& renderer);

  Texture* texture() const { return texture_.get(); }
  PixelSize pixelSize() const { return pixels_; }
  Size sizeInPoints() const { return {pixels_.width / scale_, pixels_.height / scale_}; }
  unsigned framebuffer() const { return fbo_; }
  const Mat4& projection() const { return projection_; }
  /// The target's pixels, top row first (binds the target for the read, then the
  /// previously bound framebuffer again).
  [[nodiscard]] Image readImage() const;

 private:
  RenderTexture() = default;
  PixelSize pixels_;
  float scale_ = 1.0f;
  Mat4 projection_;
  unsigned fbo_ = 0, depthStencil_ = 0, stencil_ = 0;
  RefPtr<Texture> texture_;
};

}  // namespace gd
