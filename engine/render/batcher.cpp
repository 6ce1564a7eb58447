/*
 * Turns a queue of draw commands into OpenGL ES 2 calls, with one vertex upload per queue and
 * neighbouring commands merged into runs. A draw first copies the quads into one array in draw
 * order, then walks the same order, sending each run to drawRun and each custom command to the
 * caller's callback. The bound* fields and the scissor and blend flags mirror the GL state so that
 * unchanged state is not sent again. That mirror holds only while nobody else touches GL, hence
 * the full reset at the start of a draw and after each callback.
 */
#include "engine/render/batcher.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

#include "engine/base/config.h"

namespace gd {

namespace {

// Projection versions are compared across renderers (programs are shared), so they come
// from one counter for the process.
unsigned long long g_projectionSerial = 0;

}  // namespace

// Builds the one index buffer that every draw shares, two triangles per quad; quad 1 has base 4
// and gets 4, 5, 6 and 6, 5, 7. Indices are 16-bit, so kMaxQuadsPerDraw must not exceed 16384,
// whose last index is 65535.
Batcher::Batcher() {
  std::vector<uint16_t> indices(size_t(config::kMaxQuadsPerDraw) * 6);
  for (int q = 0; q < config::kMaxQuadsPerDraw; ++q) {
    uint16_t b = uint16_t(q * 4);
    uint16_t* i = &indices[size_t(q) * 6];
    i[0] = b;
    i[1] = uint16_t(b + 1);
    i[2] = uint16_t(b + 2);
    i[3] = uint16_t(b + 2);
    i[4] = uint16_t(b + 1);
    i[5] = uint16_t(b + 3);
  }
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

Batcher::~Batcher() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (!vbos_.empty()) glDeleteBuffers(GLsizei(vbos_.size()), vbos_.data());
}

// Puts GL into a known state and makes the cached bindings match nothing a run is expected to ask
// for, so the next run sends its own. The new projection serial makes each program take the
// projection again on its next use.
void Batcher::resetDrawState(unsigned vbo) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(ShaderProgram::kAttribPosition);
  glEnableVertexAttribArray(ShaderProgram::kAttribColor);
  glEnableVertexAttribArray(ShaderProgram::kAttribTexCoord);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  scissorOn_ = false;
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  blendEnabled_ = true;
  glActiveTexture(GL_TEXTURE0);
  boundProgram_ = nullptr;
  boundTexture_ = ~0u;
  boundBlend_ = {0, 0};
  boundMask_.reset();
  projectionSerial_ = ++g_projectionSerial;
}

int Batcher::draw(DrawQueue& q, const std::vector<uint32_t>& order, const Mat4& projection,
                  const RunCustom& custom) {
  // One upload for every quad of the queue, in draw order; atlased pictures' texture
  // coordinates are mapped into their page on the way.
  upload_.clear();
  upload_.reserve(q.quads.size() * 4);
  for (uint32_t i : order) {
    DrawCommand& c = q.commands[i];
    if (c.custom) continue;
    // Counted in vertices, not quads or bytes. Since the copy follows draw order, a run's vertices
    // are contiguous and its first command's offset serves the whole run.
    c.vertexOffset = upload_.size();
    const Vertex* v = &q.quads[c.first].bl;
    upload_.insert(upload_.end(), v, v + size_t(c.count) * 4);
    if (c.region >= 0) {
      const AtlasRegion& r = q.regions[size_t(c.region)];
      const float du = r.u1 - r.u0, dv = r.v1 - r.v0;
      // The command's vertices were appended last, so running to the end touches only them. With
      // u0 = 0.25 and u1 = 0.5, a u of 0.5 becomes 0.375.
      for (auto it = upload_.begin() + std::ptrdiff_t(c.vertexOffset); it != upload_.end(); ++it) {
        it->u = r.u0 + it->u * du;
        it->v = r.v0 + it->v * dv;
      }
    }
  }
  // A custom callback may call draw again on this batcher. Each nesting level has its own vertex
  // buffer, so the inner upload cannot overwrite vertices the outer draw still needs.
  const int depth = depth_++;
  if (size_t(depth) >= vbos_.size()) {
    unsigned vbo = 0;
    glGenBuffers(1, &vbo);
    vbos_.push_back(vbo);
  }
  const unsigned vbo = vbos_[size_t(depth)];
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload_.size() * sizeof(Vertex)), upload_.data(), GL_STREAM_DRAW);
  resetDrawState(vbo);

  int calls = 0;
  activeProjection_ = projection;
  const size_t n = order.size();
  for (size_t k = 0; k < n;) {
    const DrawCommand& c = q.commands[order[k]];
    if (c.custom) {
      if (!blendEnabled_) glEnable(GL_BLEND);      // custom commands find blending on, as always
      if (scissorOn_) glDisable(GL_SCISSOR_TEST);  // and no scissor
      if (boundMask_ != c.mask) glColorMask(c.mask.r, c.mask.g, c.mask.b, c.mask.a);
      custom(c);
      // The callback may have changed any state, or drawn into another target.
      resetDrawState(vbo);
      // A nested draw leaves its own projection here, so the outer one is put back before the next
      // run.
      activeProjection_ = projection;
      ++k;
      continue;
    }
    size_t quads = c.count;
    size_t j = k + 1;
    while (j < n && q.sameBatch(c, q.commands[order[j]])) quads += q.commands[order[j++]].count;
    calls += drawRun(c, quads, q);
    k = j;
  }
  --depth_;
  if (!blendEnabled_) {
    glEnable(GL_BLEND);
    blendEnabled_ = true;
  }
  if (scissorOn_) {
    glDisable(GL_SCISSOR_TEST);
    scissorOn_ = false;
  }
  return calls;
}

int Batcher::drawRun(const DrawCommand& c, size_t quadCount, const DrawQueue& q) {
  ShaderProgram* p = c.program;
  if (boundProgram_ != p) {
    glUseProgram(p->name());
    boundProgram_ = p;
  }
  p->applyPending();
  if (c.uniforms >= 0) {
    for (const auto& [name, value] : q.uniforms[size_t(c.uniforms)].values()) p->applyOverride(name, value);
  }
  // The serial is kept on the program, so one last used by another batcher, or before a reset, no
  // longer matches and gets the matrix again.
  if (p->usesProjection() && p->projectionSerial != projectionSerial_) {
    p->setProjection(activeProjection_);
    p->projectionSerial = projectionSerial_;
  }
  if (c.mvp) p->setMVP(activeProjection_ * Mat4::fromAffine(c.model));
  if (boundTexture_ != c.texture) {
    glBindTexture(GL_TEXTURE_2D, c.texture);
    boundTexture_ = c.texture;
  }
  // Equality means a mismatch here: blending is on for an opaque run, or off for one that needs
  // it.
  if (blendEnabled_ == c.opaque) {
    if (c.opaque) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
    }
    blendEnabled_ = !c.opaque;
  }
  if (scissorOn_ != c.scissored) {
    if (c.scissored) {
      glEnable(GL_SCISSOR_TEST);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    scissorOn_ = c.scissored;
  }
  // Only the on/off switch is cached; the rectangle is sent for every scissored run.
  if (c.scissored) glScissor(c.scissor[0], c.scissor[1], c.scissor[2], c.scissor[3]);
  if (!(boundBlend_ == c.blend)) {
    glBlendFunc(c.blend.src, c.blend.dst);
    boundBlend_ = c.blend;
  }
  if (boundMask_ != c.mask) {
    glColorMask(c.mask.r, c.mask.g, c.mask.b, c.mask.a);
    boundMask_ = c.mask;
  }
  // Linear filtering at a texel's centre reads that texel alone, so such runs are sampled
  // nearest, which costs the rasteriser less. Textures stay linear between draws.
  if (c.nearest) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  int calls = 0;
  size_t done = 0;
  while (done < quadCount) {
    size_t chunk = std::min(quadCount - done, size_t(config::kMaxQuadsPerDraw));
    const size_t byteOffset = (c.vertexOffset + done * 4) * sizeof(Vertex);
    auto at = [&](size_t field) { return reinterpret_cast<const void*>(byteOffset + field); };
    // The shared indices start at 0 for every chunk, so the attribute pointers move instead. With
    // a limit of 1000, a run of 2500 quads takes three calls, of 1000, 1000 and 500.
    glVertexAttribPointer(ShaderProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, x)));
    glVertexAttribPointer(ShaderProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, r)));
    glVertexAttribPointer(ShaderProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, u)));
    glDrawElements(GL_TRIANGLES, GLsizei(chunk * 6), GL_UNSIGNED_SHORT, nullptr);
    ++calls;
    done += chunk;
  }
  if (c.nearest) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  return calls;
}

}  // namespace gd
