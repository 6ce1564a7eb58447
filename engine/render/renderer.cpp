#include "engine/render/renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <numeric>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"
// Only Node::visit (virtual) is called, so the render library needs no scene symbol.
#include "engine/scene/node.h"

namespace gd {

namespace {

constexpr const char* kLog = "render";

bool sameAffine(const Affine& a, const Affine& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// Projection versions are compared across renderers (programs are shared), so they come
// from one counter for the process.
unsigned long long g_projectionSerial = 0;

bool isPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

struct Renderer::Command {
  float z = 0;
  bool custom = false;
  bool mvp = false;
  ColorMask mask;
  uint32_t first = 0, count = 0;  // quads in the queue, or the custom callback's index
  unsigned texture = 0;
  ShaderProgram* program = nullptr;
  BlendFunc blend;
  int uniforms = -1;
  Affine model;
  size_t vertexOffset = 0;  // set when the queue is uploaded
};

struct Renderer::Queue {
  std::vector<Command> commands;
  std::vector<Quad> quads;
  std::vector<UniformSet> uniforms;
  std::vector<CustomCommand> customs;
  std::vector<RefPtr<ShaderProgram>> programs;  // keeps every program in the queue alive

  void clear() {
    commands.clear();
    quads.clear();
    uniforms.clear();
    customs.clear();
    programs.clear();
  }
};

struct Renderer::Target {
  unsigned fbo = 0;
  PixelSize size;
  Mat4 projection;
  std::optional<Color4F> clear;
  bool clearColorOnly = false;    // the frame: the renderer itself never tests depth or stencil
  RefPtr<RenderTexture> texture;  // null for the frame
  Queue queue;
};

Renderer::Renderer(GLContext& context)
    : context_(context),
      designSize_(config::kDesignWidth, config::kDesignHeight),
      clearColor_{config::kFrameClearColor[0], config::kFrameClearColor[1], config::kFrameClearColor[2],
                  config::kFrameClearColor[3]} {
  targets_.push_back(std::make_unique<Target>());
  refreshFrame();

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

  Image white(2, 2, {255, 255, 255, 255});
  white.setPremultiplied(true);
  white_ = Texture::create(white);
  if (!ShaderProgram::standard(ShaderProgram::Standard::PositionTextureColorNoMVP)) {
    logError(kLog, "the standard sprite program does not build: nothing will be drawn");
  }
}

Renderer::~Renderer() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (!vbos_.empty()) glDeleteBuffers(GLsizei(vbos_.size()), vbos_.data());
}

// --- frame -------------------------------------------------------------------------------

void Renderer::drawScene(Node* root) {
  assert(targets_.size() == 1 && "drawScene inside a render target");
  Target& frame = *targets_.front();
  refreshFrame();
  frame.clear = clearColor_;
  frame.clearColorOnly = true;
  frameStartCalls_ = totalDrawCalls_;
  bindTarget(frame);
  if (root) root->visit(*this, Affine::identity());
  // After the visit: a capture asked for from a draw function is of this frame too.
  const bool wanted = !captures_.empty() || !frameFilter_ || frameFilter_();
  if (wanted) {
    execute(frame);
  } else {
    frame.queue.clear();
  }
  lastFrameDrawn_ = wanted;
  frameDrawCalls_ = int(totalDrawCalls_ - frameStartCalls_);
  runCaptures();
}

void Renderer::refreshFrame() {
  Target& frame = *targets_.front();
  frame.fbo = context_.defaultFramebuffer();
  frame.size = context_.frameSize();
  frame.projection =
      Mat4::ortho(0, designSize_.width, 0, designSize_.height, config::kOrthoNear, config::kOrthoFar);
}

// --- queueing ----------------------------------------------------------------------------

void Renderer::addQuads(float globalZ, const QuadDraw& draw, const Quad* quads, size_t count) {
  if (count == 0) return;
  ShaderProgram* program = draw.program
                               ? draw.program
                               : ShaderProgram::standard(ShaderProgram::Standard::PositionTextureColorNoMVP);
  const Texture* texture = draw.texture ? draw.texture : white_.get();
  if (!program || !texture) return;
  Queue& q = targets_.back()->queue;
  const AtlasRegion* region = program->isAtlasSafe() ? texture->atlasRegion() : nullptr;

  Command c;
  c.z = globalZ;
  c.mask = mask_;
  c.first = uint32_t(q.quads.size());
  c.count = uint32_t(count);
  c.texture = region ? region->pageTexture : texture->name();
  c.program = program;
  c.blend = draw.blend;
  c.mvp = program->usesMVP();
  c.model = draw.model;
  if (draw.uniforms && !draw.uniforms->empty()) {
    if (!q.uniforms.empty() && q.uniforms.back() == *draw.uniforms) {
      c.uniforms = int(q.uniforms.size() - 1);
    } else {
      q.uniforms.push_back(*draw.uniforms);
      c.uniforms = int(q.uniforms.size() - 1);
    }
  }
  q.quads.insert(q.quads.end(), quads, quads + count);
  if (region) {
    const float du = region->u1 - region->u0, dv = region->v1 - region->v0;
    for (size_t i = c.first; i < q.quads.size(); ++i) {
      for (Vertex* v : {&q.quads[i].bl, &q.quads[i].br, &q.quads[i].tl, &q.quads[i].tr}) {
        v->u = region->u0 + v->u * du;
        v->v = region->v0 + v->v * dv;
      }
    }
  }
  if (q.programs.empty() || q.programs.back().get() != program) q.programs.emplace_back(program);
  q.commands.push_back(c);
}

void Renderer::addCustomCommand(float globalZ, CustomCommand fn) {
  if (!fn) return;
  Queue& q = targets_.back()->queue;
  Command c;
  c.z = globalZ;
  c.custom = true;
  c.mask = mask_;
  c.first = uint32_t(q.customs.size());
  q.customs.push_back(std::move(fn));
  q.commands.push_back(c);
}

size_t Renderer::pendingCommands() const { return targets_.back()->queue.commands.size(); }

// --- targets -----------------------------------------------------------------------------

void Renderer::beginTarget(RenderTexture& target, std::optional<Color4F> clear) {
  Target t;
  t.fbo = target.framebuffer();
  t.size = target.pixelSize();
  t.projection = target.projection();
  t.clear = clear;
  t.texture = &target;
  targets_.push_back(std::make_unique<Target>(std::move(t)));
}

void Renderer::endTarget() {
  assert(targets_.size() > 1 && "endTarget without beginTarget");
  if (targets_.size() <= 1) return;
  execute(*targets_.back());
  targets_.pop_back();
  bindTarget(*targets_.back());
}

void Renderer::flush() {
  if (targets_.size() == 1) refreshFrame();
  execute(*targets_.back());
}

const Mat4& Renderer::projection() const { return targets_.back()->projection; }

PixelSize Renderer::targetPixelSize() const { return targets_.back()->size; }

void Renderer::bindTarget(const Target& t) {
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glViewport(0, 0, t.size.width, t.size.height);
}

// --- execution ---------------------------------------------------------------------------

void Renderer::resetDrawState(unsigned vbo) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(ShaderProgram::kAttribPosition);
  glEnableVertexAttribArray(ShaderProgram::kAttribColor);
  glEnableVertexAttribArray(ShaderProgram::kAttribTexCoord);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  boundProgram_ = nullptr;
  boundTexture_ = ~0u;
  boundBlend_ = {0, 0};
  boundMask_.reset();
  projectionSerial_ = ++g_projectionSerial;
}

void Renderer::execute(Target& target) {
  // Take the queue: commands queued while it runs (by custom commands) wait for the next
  // execution of this target.
  Queue q = std::move(target.queue);
  target.queue = Queue{};
  const Mat4 projection = target.projection;
  bindTarget(target);
  if (target.clear) {
    const Color4F c = *target.clear;
    target.clear.reset();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(target.clearColorOnly ? GL_COLOR_BUFFER_BIT
                                  : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    boundMask_.reset();
  }
  if (q.commands.empty()) return;

  const size_t n = q.commands.size();
  std::vector<uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  auto byZ = [&](uint32_t a, uint32_t b) { return q.commands[a].z < q.commands[b].z; };
  if (!std::is_sorted(order.begin(), order.end(), byZ)) std::stable_sort(order.begin(), order.end(), byZ);

  // One upload for every quad of the queue, in draw order.
  uploadScratch_.clear();
  uploadScratch_.reserve(q.quads.size() * 4);
  for (uint32_t i : order) {
    Command& c = q.commands[i];
    if (c.custom) continue;
    c.vertexOffset = uploadScratch_.size();
    const Vertex* v = &q.quads[c.first].bl;
    uploadScratch_.insert(uploadScratch_.end(), v, v + size_t(c.count) * 4);
  }
  const int depth = executeDepth_++;
  if (size_t(depth) >= vbos_.size()) {
    unsigned vbo = 0;
    glGenBuffers(1, &vbo);
    vbos_.push_back(vbo);
  }
  const unsigned vbo = vbos_[size_t(depth)];
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uploadScratch_.size() * sizeof(Vertex)), uploadScratch_.data(),
               GL_STREAM_DRAW);
  resetDrawState(vbo);

  auto sameBatch = [&](const Command& a, const Command& b) {
    if (b.custom || a.texture != b.texture || a.program != b.program || !(a.blend == b.blend) ||
        !(a.mask == b.mask) || a.mvp != b.mvp)
      return false;
    if (a.mvp && !sameAffine(a.model, b.model)) return false;
    if (a.uniforms < 0 || b.uniforms < 0) return a.uniforms == b.uniforms;
    return a.uniforms == b.uniforms || q.uniforms[size_t(a.uniforms)] == q.uniforms[size_t(b.uniforms)];
  };

  activeProjection_ = projection;
  for (size_t k = 0; k < n;) {
    const Command& c = q.commands[order[k]];
    if (c.custom) {
      if (boundMask_ != c.mask) glColorMask(c.mask.r, c.mask.g, c.mask.b, c.mask.a);
      q.customs[c.first](*this);
      // The callback may have changed any state, or drawn into another target.
      bindTarget(target);
      resetDrawState(vbo);
      activeProjection_ = projection;
      ++k;
      continue;
    }
    size_t quads = c.count;
    size_t j = k + 1;
    while (j < n && sameBatch(c, q.commands[order[j]])) quads += q.commands[order[j++]].count;
    drawRun(c, quads, c.vertexOffset, q);
    k = j;
  }
  --executeDepth_;
  if (target.queue.commands.empty()) {
    q.clear();
    target.queue = std::move(q);  // keep the capacity for the next frame
  }
}

void Renderer::drawRun(const Command& c, size_t quadCount, size_t vertexOffset, const Queue& q) {
  ShaderProgram* p = c.program;
  if (boundProgram_ != p) {
    glUseProgram(p->name());
    boundProgram_ = p;
  }
  p->applyPending();
  if (c.uniforms >= 0) {
    for (const auto& [name, value] : q.uniforms[size_t(c.uniforms)].values()) p->applyOverride(name, value);
  }
  if (p->usesProjection() && p->projectionSerial != projectionSerial_) {
    p->setProjection(activeProjection_);
    p->projectionSerial = projectionSerial_;
  }
  if (c.mvp) p->setMVP(activeProjection_ * Mat4::fromAffine(c.model));
  if (boundTexture_ != c.texture) {
    glBindTexture(GL_TEXTURE_2D, c.texture);
    boundTexture_ = c.texture;
  }
  if (!(boundBlend_ == c.blend)) {
    glBlendFunc(c.blend.src, c.blend.dst);
    boundBlend_ = c.blend;
  }
  if (boundMask_ != c.mask) {
    glColorMask(c.mask.r, c.mask.g, c.mask.b, c.mask.a);
    boundMask_ = c.mask;
  }
  size_t done = 0;
  while (done < quadCount) {
    size_t chunk = std::min(quadCount - done, size_t(config::kMaxQuadsPerDraw));
    const size_t byteOffset = (vertexOffset + done * 4) * sizeof(Vertex);
    auto at = [&](size_t field) { return reinterpret_cast<const void*>(byteOffset + field); };
    glVertexAttribPointer(ShaderProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, x)));
    glVertexAttribPointer(ShaderProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, r)));
    glVertexAttribPointer(ShaderProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, u)));
    glDrawElements(GL_TRIANGLES, GLsizei(chunk * 6), GL_UNSIGNED_SHORT, nullptr);
    ++totalDrawCalls_;
    done += chunk;
  }
}

// --- reading and captures ----------------------------------------------------------------

void Renderer::readPixels(int x, int y, int w, int h, uint8_t* out) const {
  if (w <= 0 || h <= 0 || !out) return;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

Image Renderer::readFrame() const {
  const PixelSize size = context_.frameSize();
  if (size.width <= 0 || size.height <= 0) return Image();
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, context_.defaultFramebuffer());
  Image img(size.width, size.height);
  readPixels(0, 0, size.width, size.height, img.data());
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  img.flipVertically();
  return img;
}

void Renderer::captureScreen(const std::string& fileName, CaptureCallback callback) {
  captures_.push_back({fileName, std::move(callback)});
}

void Renderer::runCaptures() {
  if (captures_.empty()) return;
  std::vector<PendingCapture> list = std::move(captures_);
  captures_.clear();
  std::optional<Image> frame;
  for (PendingCapture& c : list) {
    bool ok = false;
    std::string path;
    if (!isPlainFileName(c.fileName)) {
      logError(kLog, "capture: \"" + c.fileName + "\" is not a plain file name");
    } else if (failNextCapture_) {
      failNextCapture_ = false;
      path = FileUtils::shared().writablePath() + c.fileName;
      logError(kLog, "capture: \"" + path + "\" not written (a failure the host asked for)");
    } else {
      path = FileUtils::shared().writablePath() + c.fileName;
      if (!frame) {
        frame = readFrame();
        frame->makeOpaque();
      }
      const std::string temp = path + ".part";
      ok = frame->savePng(temp);
      if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        logError(kLog, "capture: cannot rename \"" + temp + "\" to \"" + path + "\"");
        ok = false;
      }
      if (!ok) std::remove(temp.c_str());
    }
    trace::emit("capture", {{"file", path}, {"ok", ok}});
    if (c.callback) c.callback(ok, path);
  }
}

}  // namespace gd
