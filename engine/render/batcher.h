#pragma once
// Batcher: uploads a queue's quads in draw order and draws them, consecutive quads that
// share a texture, a program, a blend function, a colour mask, a scissor box and uniform
// values in one draw call. Keeps what it knows of the GL state between runs, so only
// changes are sent. Reentrant: a custom command may execute another target's queue (each
// nesting depth has its own vertex buffer). Main thread, GL context current.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/blend_func.h"
#include "engine/render/draw_queue.h"
#include "engine/render/mat4.h"

namespace gd {

class Batcher {
 public:
  /// Runs the custom command: afterwards the target must be bound again.
  using RunCustom = std::function<void(const DrawCommand&)>;

  Batcher();  // makes the shared index buffer
  ~Batcher();
  Batcher(const Batcher&) = delete;
  Batcher& operator=(const Batcher&) = delete;

  /// Draws the commands of `q` listed in `order` with `projection`; returns the draw calls
  /// made (not those of custom commands).
  int draw(DrawQueue& q, const std::vector<uint32_t>& order, const Mat4& projection, const RunCustom& custom);
  /// Someone else set the colour mask (a clear).
  void forgetColorMask() { boundMask_.reset(); }

 private:
  void resetDrawState(unsigned vbo);
  int drawRun(const DrawCommand& first, size_t quadCount, const DrawQueue& q);

  std::vector<unsigned> vbos_;  // one per nesting depth of execution
  unsigned ibo_ = 0;
  int depth_ = 0;
  std::vector<Vertex> upload_;
  unsigned long long projectionSerial_ = 0;
  Mat4 activeProjection_;

  // Cached GL state during a run (reset after custom commands).
  ShaderProgram* boundProgram_ = nullptr;
  unsigned boundTexture_ = ~0u;
  BlendFunc boundBlend_{0, 0};
  bool blendEnabled_ = true;
  bool scissorOn_ = false;
  std::optional<ColorMask> boundMask_;
};

}  // namespace gd
