#include "engine/render/renderer.h"

#include <GLES2/gl2.h>

#include <cassert>
#include <chrono>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/read_back.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace gd {

namespace {

constexpr const char* kLog = "render";

}  // namespace

struct Renderer::Target {
  unsigned fbo = 0;
  PixelSize size;
  Mat4 projection;
  std::optional<Color4F> clear;
  bool clearColorOnly = false;    // the frame: the renderer itself never tests depth or stencil
  RefPtr<RenderTexture> texture;  // null for the frame
  DrawQueue queue;
};

Renderer::Renderer(GLContext& context)
    : context_(context),
      designSize_(config::kDesignWidth, config::kDesignHeight),
      clearColor_{config::kFrameClearColor[0], config::kFrameClearColor[1], config::kFrameClearColor[2],
                  config::kFrameClearColor[3]} {
  targets_.push_back(std::make_unique<Target>());
  refreshFrame();
  Image white(2, 2, {255, 255, 255, 255});
  white.setPremultiplied(true);
  white_ = Texture::create(white);
  if (!ShaderProgram::standard(ShaderProgram::Standard::PositionTextureColorNoMVP)) {
    logError(kLog, "the standard sprite program does not build: nothing will be drawn");
  }
}

Renderer::~Renderer() = default;

// --- frame -------------------------------------------------------------------------------

void Renderer::drawFrame(const FrameVisit& visit) {
  assert(targets_.size() == 1 && "drawFrame inside a render target");
  const auto started = std::chrono::steady_clock::now();
  ++stats_.frames;
  captures_.finish();
  fill_.forgetReleased();
  Target& frame = *targets_.front();
  refreshFrame();
  frame.clear = clearColor_;
  frame.clearColorOnly = true;
  stats_.startFrame();
  inFrame_ = true;
  bindTarget(frame);
  bool wanted = captures_.pending() > 0 || !frameFilter_ || frameFilter_();
  // A frame nobody wants is visited with the frame's own queue shut: draw functions run and
  // render targets ended during the visit are drawn, but nothing of the frame is built.
  skipFrame_ = !wanted;
  const size_t capturesBefore = captures_.pending();
  if (visit) visit(*this);
  skipFrame_ = false;
  if (!wanted && captures_.pending() > capturesBefore) {
    // A draw function asked for a capture of this frame: it is built after all, by a second
    // visit. Captures asked for again during that visit are the ones already queued.
    wanted = true;
    frame.queue.clear();
    revisiting_ = true;
    visit(*this);
    revisiting_ = false;
  }
  if (wanted) {
    execute(frame);
  } else {
    frame.queue.clear();
  }
  lastFrameDrawn_ = wanted;
  inFrame_ = false;
  runCaptures();
  stats_.drawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void Renderer::refreshFrame() {
  Target& frame = *targets_.front();
  frame.fbo = context_.defaultFramebuffer();
  frame.size = context_.frameSize();
  frame.projection =
      Mat4::ortho(0, designSize_.width, 0, designSize_.height, config::kOrthoNear, config::kOrthoFar);
}

void Renderer::addDrawCalls(int n) {
  stats_.totalDrawCalls += uint64_t(n);
  if (inFrame_) stats_.drawCalls += n;
}

// --- queueing ----------------------------------------------------------------------------

void Renderer::addQuads(float globalZ, const QuadDraw& draw, const Quad* quads, size_t count) {
  if (count == 0 || !queueing()) return;
  ShaderProgram* program = draw.program
                               ? draw.program
                               : ShaderProgram::standard(ShaderProgram::Standard::PositionTextureColorNoMVP);
  const Texture* texture = draw.texture ? draw.texture : white_.get();
  if (!program || !texture) return;
  targets_.back()->queue.addQuads(globalZ, draw, program, texture, mask_, quads, count);
}

void Renderer::addCustomCommand(float globalZ, CustomCommand fn) {
  if (!fn || !queueing()) return;
  targets_.back()->queue.addCustom(globalZ, std::move(fn), mask_);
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

void Renderer::execute(Target& target) {
  // Take the queue: commands queued while it runs (by custom commands) wait for the next
  // execution of this target.
  DrawQueue q = std::move(target.queue);
  target.queue = DrawQueue{};
  const Mat4 projection = target.projection;
  bindTarget(target);
  std::vector<uint32_t> order;
  q.drawOrder(order);
  // Outside drawFrame the pass's figures count in no frame.
  RenderStats outside;
  RenderStats& counts = inFrame_ ? stats_ : outside;
  // Opaque rectangles that cover the whole frame make its colour clear pointless.
  const bool coveredAll =
      fillSaving_ && !order.empty() && fill_.apply(q, {projection, target.size}, *white_, order, counts);
  if (target.clear) {
    const Color4F c = *target.clear;
    target.clear.reset();
    if (!(coveredAll && target.clearColorOnly)) {
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(target.clearColorOnly ? GL_COLOR_BUFFER_BIT
                                    : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      batcher_.forgetColorMask();
    }
  }
  if (q.empty()) return;
  const int calls = batcher_.draw(q, order, projection, [&](const DrawCommand& c) {
    q.customs[c.first](*this);
    bindTarget(target);
  });
  addDrawCalls(calls);
  if (target.queue.empty()) {
    q.clear();
    target.queue = std::move(q);  // keep the capacity for the next frame
  }
}

// --- reading and captures ----------------------------------------------------------------

void Renderer::readPixels(int x, int y, int w, int h, uint8_t* out) const { gd::readPixels(x, y, w, h, out); }

Image Renderer::readFrame() const {
  Image img = readFramePixels(context_);
  img.flipVertically();
  return img;
}

void Renderer::captureScreen(const std::string& fileName, CaptureCallback callback) {
  if (revisiting_) return;  // asked for in the first visit of this frame already
  captures_.request(fileName, std::move(callback));
}

void Renderer::runCaptures() {
  stats_.captures += captures_.pending();
  captures_.run(context_);
}

}  // namespace gd
