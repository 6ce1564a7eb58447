#pragma once
// DrawQueue: the commands queued for one render target in one execution (quads and custom
// callbacks) with what they need kept alive until they are drawn, and their draw order:
// by global z-order, stable, so equal values keep the order they were queued in.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/blend_func.h"
#include "engine/render/renderer_types.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"

namespace gd {

class Renderer;

struct DrawCommand {
  float z = 0;
  bool custom = false;
  bool mvp = false;
  bool opaque = false;           // drawn without blending: every fragment it makes is fully opaque
  bool scissored = false;        // drawn inside `scissor` only: outside it the picture is clear
  bool nearest = false;          // every pixel centre falls on a texel centre: sampled nearest
  std::array<int, 4> scissor{};  // x, y, width, height in target pixels
  ColorMask mask;
  uint32_t first = 0, count = 0;    // quads in the queue, or the custom callback's index
  unsigned texture = 0;             // the GL name drawn with (an atlas page for an atlased picture)
  const Texture* source = nullptr;  // the picture queued (kept alive by the queue)
  int region = -1;                  // its atlas region in DrawQueue::regions, or -1
  ShaderProgram* program = nullptr;
  BlendFunc blend;
  int uniforms = -1;
  Affine model;
  size_t vertexOffset = 0;  // set when the queue is uploaded
};

struct DrawQueue {
  using CustomCommand = std::function<void(Renderer&)>;

  std::vector<DrawCommand> commands;
  /// Quads as queued: texture coordinates on the picture, mapped into its atlas page when
  /// they are uploaded.
  std::vector<Quad> quads;
  std::vector<UniformSet> uniforms;
  std::vector<AtlasRegion> regions;  // copied when queued: the atlas may be cleared before the draw
  std::vector<CustomCommand> customs;
  std::vector<RefPtr<ShaderProgram>> programs;  // keeps every program in the queue alive
  std::vector<RefPtr<Texture>> textures;        // and every picture

  /// Queues `count` quads drawn with `program` (not null) and `texture` (not null); the
  /// colour mask is the one in force.
  void addQuads(float z, const QuadDraw& draw, ShaderProgram* program, const Texture* texture, ColorMask mask,
                const Quad* quads, size_t count);
  void addCustom(float z, CustomCommand fn, ColorMask mask);
  void clear();
  bool empty() const { return commands.empty(); }

  /// The indices of the commands in draw order (into `order`).
  void drawOrder(std::vector<uint32_t>& order) const;
  /// Whether `b`, drawn right after `a`, joins its draw call.
  bool sameBatch(const DrawCommand& a, const DrawCommand& b) const;
};

}  // namespace gd
