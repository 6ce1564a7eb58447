/*
 * Records draws as small commands that point by index into side arrays of quads, uniforms, regions
 * and callbacks. drawOrder() then sorts indices instead of moving commands, and sameBatch()
 * compares two commands that end up adjacent.
 */
#include "engine/render/draw_queue.h"

#include <algorithm>
#include <numeric>

namespace gd {

namespace {

bool sameAffine(const Affine& a, const Affine& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

}  // namespace

void DrawQueue::addQuads(float z, const QuadDraw& draw, ShaderProgram* program, const Texture* texture,
                         ColorMask mask, const Quad* q, size_t count) {
  // A program that is not atlas safe gets no region and draws from the texture's own GL name.
  const AtlasRegion* region = program->isAtlasSafe() ? texture->atlasRegion() : nullptr;
  DrawCommand c;
  c.z = z;
  c.mask = mask;
  c.first = uint32_t(quads.size());
  c.count = uint32_t(count);
  c.texture = region ? region->pageTexture : texture->name();
  c.source = texture;
  c.program = program;
  c.blend = draw.blend;
  c.mvp = program->usesMVP();
  c.model = draw.model;
  if (draw.uniforms && !draw.uniforms->empty()) {
    // Only the last stored set is compared: queuing A, A, B, A stores A, B, A and gives the
    // indices 0, 0, 1, 2.
    if (uniforms.empty() || !(uniforms.back() == *draw.uniforms)) uniforms.push_back(*draw.uniforms);
    c.uniforms = int(uniforms.size() - 1);
  }
  if (region) {
    regions.push_back(*region);
    c.region = int(regions.size() - 1);
  }
  quads.insert(quads.end(), q, q + count);
  if (programs.empty() || programs.back().get() != program) programs.emplace_back(program);
  if (textures.empty() || textures.back().get() != texture)
    textures.emplace_back(const_cast<Texture*>(texture));
  commands.push_back(c);
}

void DrawQueue::addCustom(float z, CustomCommand fn, ColorMask mask) {
  DrawCommand c;
  c.z = z;
  c.custom = true;
  c.mask = mask;
  c.first = uint32_t(customs.size());
  customs.push_back(std::move(fn));
  commands.push_back(c);
}

// Everything goes together, since commands hold indices into the other arrays.
void DrawQueue::clear() {
  commands.clear();
  quads.clear();
  uniforms.clear();
  regions.clear();
  customs.clear();
  programs.clear();
  textures.clear();
}

void DrawQueue::drawOrder(std::vector<uint32_t>& order) const {
  order.resize(commands.size());
  std::iota(order.begin(), order.end(), 0u);
  auto byZ = [&](uint32_t a, uint32_t b) { return commands[a].z < commands[b].z; };
  // The check skips sorting when z never falls. Depths 0, 1, 0 give the order 0, 2, 1.
  if (!std::is_sorted(order.begin(), order.end(), byZ)) std::stable_sort(order.begin(), order.end(), byZ);
}

bool DrawQueue::sameBatch(const DrawCommand& a, const DrawCommand& b) const {
  // Only b needs the custom test: a custom a has a null program, which never equals that of a quad
  // command.
  if (b.custom || a.texture != b.texture || a.program != b.program || !(a.blend == b.blend) ||
      !(a.mask == b.mask) || a.mvp != b.mvp || a.opaque != b.opaque || a.nearest != b.nearest ||
      a.scissored != b.scissored || (a.scissored && a.scissor != b.scissor))
    return false;
  if (a.mvp && !sameAffine(a.model, b.model)) return false;
  // Guards the indexing below, as -1 means no uniforms; two commands without any still match.
  if (a.uniforms < 0 || b.uniforms < 0) return a.uniforms == b.uniforms;
  return a.uniforms == b.uniforms || uniforms[size_t(a.uniforms)] == uniforms[size_t(b.uniforms)];
}

}  // namespace gd
