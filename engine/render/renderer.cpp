#include "engine/render/renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <numeric>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/system/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/worker_pool.h"

namespace gd {

namespace {

constexpr const char* kLog = "render";

bool sameAffine(const Affine& a, const Affine& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// Projection versions are compared across renderers (programs are shared), so they come
// from one counter for the process.
unsigned long long g_projectionSerial = 0;

bool g_fillSaving = true;

// Quads of pictures at least this large (pixels) whose visible part is at most this share of
// the picture are drawn inside a scissor box around that part.
constexpr int kTrimMinPixels = 64 * 64;
constexpr float kTrimMaxShare = 0.8f;
// Texels kept around the visible part: linear filtering reads one neighbour.
constexpr int kTrimMargin = 1;
// Pictures up to this many pixels, drawn over at least this many points, are read back once
// to learn whether they hold a single colour (dimmers, bars), which is then drawn untextured.
constexpr int kFlatMaxPixels = 128 * 128;
constexpr float kFlatMinArea = 128 * 128;
// Pixels a cover must save of a command before the command is scissored to the rest.
constexpr long kCutMinPixels = 128 * 128;

struct UvBounds {
  float u0, v0, u1, v1;
};

// The picture's visible part in texture coordinates, when cutting quads to it pays.
std::optional<UvBounds> trimBounds(const Texture& t) {
  const int w = t.pixelsWide(), h = t.pixelsHigh();
  if (w * h < kTrimMinPixels || t.rowsBottomUp()) return std::nullopt;
  const AlphaInfo& b = t.visibleBounds();
  if (!b.anyVisible()) return UvBounds{0, 0, 0, 0};
  const int x0 = std::max(0, b.x0 - kTrimMargin), x1 = std::min(w, b.x1 + kTrimMargin);
  const int y0 = std::max(0, b.y0 - kTrimMargin), y1 = std::min(h, b.y1 + kTrimMargin);
  if (float(x1 - x0) * float(y1 - y0) > kTrimMaxShare * float(w) * float(h)) return std::nullopt;
  return UvBounds{float(x0) / float(w), float(y0) / float(h), float(x1) / float(w), float(y1) / float(h)};
}

// The pixels of a target (origin bottom left) that hold the world-point box (x0, y0) -
// (x1, y1), one pixel more on each side for rounding; nullopt when that is the whole target
// (a scissor would not help).
std::optional<std::array<int, 4>> pixelBox(const Mat4& projection, PixelSize size, float x0, float y0,
                                           float x1, float y1) {
  const float* m = projection.m;
  float px0 = 1e30f, py0 = 1e30f, px1 = -1e30f, py1 = -1e30f;
  for (float x : {x0, x1}) {
    for (float y : {y0, y1}) {
      const float w = m[3] * x + m[7] * y + m[15];
      if (w <= 0) return std::nullopt;
      const float px = ((m[0] * x + m[4] * y + m[12]) / w + 1) * 0.5f * float(size.width);
      const float py = ((m[1] * x + m[5] * y + m[13]) / w + 1) * 0.5f * float(size.height);
      px0 = std::min(px0, px), px1 = std::max(px1, px);
      py0 = std::min(py0, py), py1 = std::max(py1, py);
    }
  }
  const int ix0 = std::max(0, int(std::floor(px0)) - 1), iy0 = std::max(0, int(std::floor(py0)) - 1);
  const int ix1 = std::min(size.width, int(std::ceil(px1)) + 1);
  const int iy1 = std::min(size.height, int(std::ceil(py1)) + 1);
  if (ix0 == 0 && iy0 == 0 && ix1 == size.width && iy1 == size.height) return std::nullopt;
  return std::array<int, 4>{ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

bool sameColor(const Vertex& a, const Vertex& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Cuts a textured rectangle (a parallelogram whose texture coordinates run along its sides,
// as sprites make) to the part of it that samples inside `b` (the quad is not drawn so, only
// measured). False: the quad shows nothing of the picture. A quad of another shape is kept
// as it is.
bool trimQuad(Quad& q, const UvBounds& b) {
  if (q.bl.u != q.tl.u || q.br.u != q.tr.u || q.bl.v != q.br.v || q.tl.v != q.tr.v) return true;
  if (!sameColor(q.bl, q.br) || !sameColor(q.bl, q.tl) || !sameColor(q.bl, q.tr)) return true;
  const float uL = q.bl.u, uR = q.br.u, vB = q.bl.v, vT = q.tl.v;
  if (uL == uR || vB == vT) return true;
  auto cut = [](float from, float to, float lo, float hi, float& s0, float& s1, float& a, float& z) {
    // The part of [from, to] (either direction) inside [lo, hi], as fractions of the way.
    const float mn = std::min(from, to), mx = std::max(from, to);
    const float c0 = std::max(mn, lo), c1 = std::min(mx, hi);
    if (c0 >= c1) return false;
    a = from < to ? c0 : c1;
    z = from < to ? c1 : c0;
    s0 = (a - from) / (to - from);
    s1 = (z - from) / (to - from);
    return true;
  };
  float s0, s1, t0, t1, nuL, nuR, nvB, nvT;
  if (!cut(uL, uR, b.u0, b.u1, s0, s1, nuL, nuR)) return false;
  if (!cut(vB, vT, b.v0, b.v1, t0, t1, nvB, nvT)) return false;
  if (s0 == 0 && s1 == 1 && t0 == 0 && t1 == 1) return true;
  const float ex = q.br.x - q.bl.x, ey = q.br.y - q.bl.y;  // along u
  const float fx = q.tl.x - q.bl.x, fy = q.tl.y - q.bl.y;  // along v
  const Vertex base = q.bl;
  auto at = [&](float s, float t, float u, float v) {
    Vertex out = base;
    out.x = base.x + s * ex + t * fx;
    out.y = base.y + s * ey + t * fy;
    out.u = u;
    out.v = v;
    return out;
  };
  q.bl = at(s0, t0, nuL, nvB);
  q.br = at(s1, t0, nuR, nvB);
  q.tl = at(s0, t1, nuL, nvT);
  q.tr = at(s1, t1, nuR, nvT);
  return true;
}

bool allWhite(const Quad* quads, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    for (const Vertex* v : {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr}) {
      if ((v->r & v->g & v->b & v->a) != 255) return false;
    }
  }
  return true;
}

// Whether every texture coordinate lies on the picture (so that, in an atlas page, filtering
// reads the picture or its repeated edge only).
bool onPicture(const Quad* quads, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    for (const Vertex* v : {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr}) {
      if (!(v->u >= 0 && v->u <= 1 && v->v >= 0 && v->v <= 1)) return false;
    }
  }
  return true;
}

float quadsArea(const Quad* quads, size_t count) {
  float area = 0;
  for (size_t i = 0; i < count; ++i) {
    const Quad& q = quads[i];
    // A parallelogram for sprites; the two triangles' areas in general.
    auto tri = [](const Vertex& a, const Vertex& b, const Vertex& c) {
      return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    area += tri(q.bl, q.br, q.tl) + tri(q.tl, q.br, q.tr);
  }
  return area;
}

// Whether every quad is an axis-aligned rectangle whose corners fall on pixel corners of the
// target and whose pixels map one to one onto whole texels of `t` (flipped or not), so that
// every pixel centre samples a texel's centre.
bool texelAligned(const Mat4& projection, PixelSize size, const Texture& t, const Quad* quads, size_t count) {
  const float* m = projection.m;
  if (m[1] != 0 || m[4] != 0 || m[3] != 0 || m[7] != 0 || m[15] != 1) return false;
  const float sx = m[0] * 0.5f * float(size.width), ox = (m[12] + 1) * 0.5f * float(size.width);
  const float sy = m[5] * 0.5f * float(size.height), oy = (m[13] + 1) * 0.5f * float(size.height);
  const float tw = float(t.pixelsWide()), th = float(t.pixelsHigh());
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-4f; };
  for (size_t i = 0; i < count; ++i) {
    const Quad& q = quads[i];
    if (q.bl.y != q.br.y || q.tl.y != q.tr.y || q.bl.x != q.tl.x || q.br.x != q.tr.x) return false;
    if (q.bl.u != q.tl.u || q.br.u != q.tr.u || q.bl.v != q.br.v || q.tl.v != q.tr.v) return false;
    const float x0 = q.bl.x * sx + ox, x1 = q.br.x * sx + ox, y0 = q.bl.y * sy + oy, y1 = q.tl.y * sy + oy;
    if (!whole(x0) || !whole(x1) || !whole(y0) || !whole(y1) || std::fabs(x1 - x0) < 1 ||
        std::fabs(y1 - y0) < 1)
      return false;
    if (std::fabs(std::fabs(x1 - x0) - std::fabs((q.br.u - q.bl.u) * tw)) > 1e-4f ||
        std::fabs(std::fabs(y1 - y0) - std::fabs((q.tl.v - q.bl.v) * th)) > 1e-4f)
      return false;
    if (!whole(q.bl.u * tw) || !whole(q.bl.v * th)) return false;
  }
  return true;
}

bool isPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

void Renderer::setFillSaving(bool on) { g_fillSaving = on; }
bool Renderer::fillSaving() { return g_fillSaving; }

struct Renderer::Command {
  float z = 0;
  bool custom = false;
  bool mvp = false;
  bool opaque = false;           // drawn without blending: every fragment it makes is fully opaque
  bool scissored = false;        // drawn inside `scissor` only: outside it the picture is clear
  bool nearest = false;          // every pixel centre falls on a texel centre: sampled nearest
  std::array<int, 4> scissor{};  // x, y, width, height in target pixels
  ColorMask mask;
  uint32_t first = 0, count = 0;  // quads in the queue, or the custom callback's index
  unsigned texture = 0;
  ShaderProgram* program = nullptr;
  BlendFunc blend;
  int uniforms = -1;
  Affine model;
  size_t vertexOffset = 0;  // set when the queue is uploaded
};

struct Renderer::FlatEntry {
  WeakRef<Texture> texture;
  const Texture* key = nullptr;
  std::optional<std::array<uint8_t, 4>> color;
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

struct CaptureResult {
  bool ok = false;
  std::string error;
};

// A capture's outcome, delivered on the main thread: `written` is ready once the file is
// in place (or failed); invalid for outcomes known at once.
struct Renderer::Encoding {
  std::string path;
  bool ok = false;
  std::shared_ptr<CaptureResult> result;  // set by the worker
  std::shared_future<void> written;
  CaptureCallback callback;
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
  // Files being written are finished; nobody is told any more.
  for (Encoding& e : encoding_) {
    if (e.written.valid()) e.written.wait();
  }
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (!vbos_.empty()) glDeleteBuffers(GLsizei(vbos_.size()), vbos_.data());
}

// --- frame -------------------------------------------------------------------------------

void Renderer::drawFrame(const FrameVisit& visit) {
  assert(targets_.size() == 1 && "drawFrame inside a render target");
  const auto started = std::chrono::steady_clock::now();
  ++drawFrameCount_;
  finishCaptures();
  Target& frame = *targets_.front();
  refreshFrame();
  frame.clear = clearColor_;
  frame.clearColorOnly = true;
  frameStartCalls_ = totalDrawCalls_;
  opaqueQuads_ = trimmedQuads_ = clearQuads_ = hiddenQuads_ = reducedQuads_ = alignedQuads_ = 0;
  std::erase_if(flat_, [](const FlatEntry& e) { return !e.texture.alive(); });
  bindTarget(frame);
  bool wanted = !captures_.empty() || !frameFilter_ || frameFilter_();
  // A frame nobody wants is visited with the frame's own queue shut: draw functions run and
  // render targets ended during the visit are drawn, but nothing of the frame is built.
  skipFrame_ = !wanted;
  const size_t capturesBefore = captures_.size();
  if (visit) visit(*this);
  skipFrame_ = false;
  if (!wanted && captures_.size() > capturesBefore) {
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
  frameDrawCalls_ = int(totalDrawCalls_ - frameStartCalls_);
  frameOpaqueQuads_ = opaqueQuads_;
  frameTrimmedQuads_ = trimmedQuads_;
  frameClearQuads_ = clearQuads_;
  frameHiddenQuads_ = hiddenQuads_;
  frameReducedQuads_ = reducedQuads_;
  frameAlignedQuads_ = alignedQuads_;
  runCaptures();
  lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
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
  if (count == 0 || !queueing()) return;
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
  const bool plain = g_fillSaving && !c.mvp &&
                     program == ShaderProgram::standard(ShaderProgram::Standard::PositionTextureColorNoMVP) &&
                     (draw.blend == BlendFunc::kPremultiplied || draw.blend == BlendFunc::kNonPremultiplied);
  if (plain) {
    // Quads whose colour is clear at every corner add nothing: the premultiplied blend adds
    // texture * 0, the straight one weighs the texture by alpha 0.
    bool invisible = true;
    for (size_t i = c.first; i < q.quads.size() && invisible; ++i) {
      for (const Vertex* v : {&q.quads[i].bl, &q.quads[i].br, &q.quads[i].tl, &q.quads[i].tr}) {
        const bool clear =
            draw.blend == BlendFunc::kPremultiplied ? (v->r | v->g | v->b | v->a) == 0 : v->a == 0;
        if (!clear) invisible = false;
      }
    }
    if (invisible) {
      clearQuads_ += int(count);
      q.quads.resize(c.first);
      return;
    }
    if (auto bounds = trimBounds(*texture)) {
      // The quads stay as they are (so every pixel they cover samples exactly as before);
      // a scissor box around their visible part keeps the rasteriser off the rest.
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      bool any = false;
      for (size_t i = c.first; i < q.quads.size(); ++i) {
        Quad t = q.quads[i];
        if (!trimQuad(t, *bounds)) continue;
        any = true;
        for (const Vertex* v : {&t.bl, &t.br, &t.tl, &t.tr}) {
          x0 = std::min(x0, v->x), x1 = std::max(x1, v->x);
          y0 = std::min(y0, v->y), y1 = std::max(y1, v->y);
        }
      }
      if (!any) {  // nothing of the picture shows
        trimmedQuads_ += int(count);
        q.quads.resize(c.first);
        return;
      }
      const Target& target = *targets_.back();
      if (auto box = pixelBox(target.projection, target.size, x0, y0, x1, y1)) {
        c.scissor = *box;
        c.scissored = true;
        trimmedQuads_ += int(count);
      }
    }
    if (texture->isOpaque()) {
      c.opaque = true;
      for (size_t i = c.first; i < q.quads.size() && c.opaque; ++i) {
        const Quad& k = q.quads[i];
        c.opaque = k.bl.a == 255 && k.br.a == 255 && k.tl.a == 255 && k.tr.a == 255;
      }
      if (c.opaque) opaqueQuads_ += int(c.count);
    }
    if (texture->isSmooth() && !texture->rowsBottomUp() &&
        texelAligned(targets_.back()->projection, targets_.back()->size, *texture, &q.quads[c.first],
                     count)) {
      c.nearest = true;
      alignedQuads_ += int(count);
    }
    // The plain white texture times the vertex colour is the vertex colour; a picture of one
    // colour under white vertices samples as that colour everywhere (the atlas repeats its
    // edge). Either way the vertices can carry the colour and the texture can go.
    const bool solid = texture == white_.get();
    if ((!draw.uniforms || draw.uniforms->empty()) && onPicture(&q.quads[c.first], count) &&
        (solid || (allWhite(&q.quads[c.first], count) &&
                   texture->pixelsWide() * texture->pixelsHigh() <= kFlatMaxPixels &&
                   !texture->rowsBottomUp() && quadsArea(&q.quads[c.first], count) >= kFlatMinArea))) {
      ShaderProgram* colorOnly = ShaderProgram::reduced(ShaderProgram::Reduced::ColorOnly);
      const auto flat = colorOnly && !solid ? flatColor(*texture, region) : std::nullopt;
      if (colorOnly && (solid || flat)) {
        program = c.program = colorOnly;
        if (c.nearest) alignedQuads_ -= int(count);
        c.nearest = false;  // nothing is sampled
        c.texture = white_->name();
        region = nullptr;
        reducedQuads_ += int(count);
        for (size_t i = c.first; flat && i < q.quads.size(); ++i) {
          for (Vertex* v : {&q.quads[i].bl, &q.quads[i].br, &q.quads[i].tl, &q.quads[i].tr}) {
            v->r = (*flat)[0], v->g = (*flat)[1], v->b = (*flat)[2], v->a = (*flat)[3];
          }
        }
      }
    }
  }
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

std::optional<std::array<uint8_t, 4>> Renderer::flatColor(const Texture& t, const AtlasRegion* region) {
  for (const FlatEntry& e : flat_) {
    if (e.key == &t && e.texture.alive()) return e.color;
  }
  FlatEntry e;
  e.texture = WeakRef<Texture>(const_cast<Texture*>(&t));
  e.key = &t;
  const unsigned name = region ? region->pageTexture : t.name();
  const int x = region ? region->x : 0, y = region ? region->y : 0;
  const int w = t.pixelsWide(), h = t.pixelsHigh();
  if (name && w > 0 && h > 0) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
      std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
      readPixels(x, y, w, h, px.data());
      bool same = true;
      for (size_t i = 4; i < px.size() && same; i += 4) same = std::memcmp(&px[i], &px[0], 4) == 0;
      if (same) e.color = std::array<uint8_t, 4>{px[0], px[1], px[2], px[3]};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &fbo);
  }
  flat_.push_back(e);
  return e.color;
}

void Renderer::addCustomCommand(float globalZ, CustomCommand fn) {
  if (!fn || !queueing()) return;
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

void Renderer::execute(Target& target) {
  // Take the queue: commands queued while it runs (by custom commands) wait for the next
  // execution of this target.
  Queue q = std::move(target.queue);
  target.queue = Queue{};
  const Mat4 projection = target.projection;
  bindTarget(target);
  std::vector<uint32_t> order(q.commands.size());
  std::iota(order.begin(), order.end(), 0u);
  auto byZ = [&](uint32_t a, uint32_t b) { return q.commands[a].z < q.commands[b].z; };
  if (!std::is_sorted(order.begin(), order.end(), byZ)) std::stable_sort(order.begin(), order.end(), byZ);
  // Opaque rectangles that cover the whole frame make its colour clear pointless.
  const bool coveredAll = g_fillSaving && !order.empty() && hideCovered(q, target, order);
  if (target.clear) {
    const Color4F c = *target.clear;
    target.clear.reset();
    if (!(coveredAll && target.clearColorOnly)) {
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(target.clearColorOnly ? GL_COLOR_BUFFER_BIT
                                    : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      boundMask_.reset();
    }
  }
  if (q.commands.empty()) return;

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
        !(a.mask == b.mask) || a.mvp != b.mvp || a.opaque != b.opaque || a.nearest != b.nearest ||
        a.scissored != b.scissored || (a.scissored && a.scissor != b.scissor))
      return false;
    if (a.mvp && !sameAffine(a.model, b.model)) return false;
    if (a.uniforms < 0 || b.uniforms < 0) return a.uniforms == b.uniforms;
    return a.uniforms == b.uniforms || q.uniforms[size_t(a.uniforms)] == q.uniforms[size_t(b.uniforms)];
  };

  activeProjection_ = projection;
  const size_t n = order.size();
  for (size_t k = 0; k < n;) {
    const Command& c = q.commands[order[k]];
    if (c.custom) {
      if (!blendEnabled_) glEnable(GL_BLEND);      // custom commands find blending on, as always
      if (scissorOn_) glDisable(GL_SCISSOR_TEST);  // and no scissor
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
  if (!blendEnabled_) {
    glEnable(GL_BLEND);
    blendEnabled_ = true;
  }
  if (scissorOn_) {
    glDisable(GL_SCISSOR_TEST);
    scissorOn_ = false;
  }
  if (target.queue.commands.empty()) {
    q.clear();
    target.queue = std::move(q);  // keep the capacity for the next frame
  }
}

bool Renderer::hideCovered(Queue& q, const Target& target, std::vector<uint32_t>& order) {
  const float* m = target.projection.m;
  // Only an axis-aligned parallel projection keeps rectangles rectangles.
  if (m[1] != 0 || m[4] != 0 || m[3] != 0 || m[7] != 0 || m[15] != 1) return false;
  const float sx = m[0] * 0.5f * float(target.size.width), ox = (m[12] + 1) * 0.5f * float(target.size.width);
  const float sy = m[5] * 0.5f * float(target.size.height),
              oy = (m[13] + 1) * 0.5f * float(target.size.height);
  struct Box {
    int x0, y0, x1, y1;  // pixels, max exclusive
    bool contains(const Box& b) const { return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1; }
  };
  std::vector<Box> cover;  // pixels that opaque commands later in the order overwrite
  std::vector<char> hidden(q.commands.size(), 0);
  bool any = false, customs = false;
  // Cuts from `t` the part that `b` covers, when what is left is one rectangle.
  auto cut = [](Box& t, const Box& b) {
    if (b.x0 >= t.x1 || b.x1 <= t.x0 || b.y0 >= t.y1 || b.y1 <= t.y0) return false;
    if (b.x0 <= t.x0 && b.x1 >= t.x1) {
      if (b.y0 <= t.y0) return t.y0 = b.y1, true;
      if (b.y1 >= t.y1) return t.y1 = b.y0, true;
    }
    if (b.y0 <= t.y0 && b.y1 >= t.y1) {
      if (b.x0 <= t.x0) return t.x0 = b.x1, true;
      if (b.x1 >= t.x1) return t.x1 = b.x0, true;
    }
    return false;
  };
  for (size_t k = order.size(); k-- > 0;) {
    Command& c = q.commands[order[k]];
    if (c.custom) {  // it may read what is below it
      cover.clear();
      customs = true;
      continue;
    }
    if (c.mvp) continue;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (uint32_t i = c.first; i < c.first + c.count; ++i) {
      for (const Vertex* v : {&q.quads[i].bl, &q.quads[i].br, &q.quads[i].tl, &q.quads[i].tr}) {
        const float px = v->x * sx + ox, py = v->y * sy + oy;
        x0 = std::min(x0, px), x1 = std::max(x1, px);
        y0 = std::min(y0, py), y1 = std::max(y1, py);
      }
    }
    if (!(x1 - x0 < 1e7f && y1 - y0 < 1e7f)) continue;
    // Every pixel the command can touch, one more on each side for rounding.
    Box touched{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1,
                int(std::ceil(y1)) + 1};
    if (c.scissored) {
      touched.x0 = std::max(touched.x0, c.scissor[0]);
      touched.y0 = std::max(touched.y0, c.scissor[1]);
      touched.x1 = std::min(touched.x1, c.scissor[0] + c.scissor[2]);
      touched.y1 = std::min(touched.y1, c.scissor[1] + c.scissor[3]);
    }
    touched.x0 = std::max(touched.x0, 0), touched.y0 = std::max(touched.y0, 0);
    touched.x1 = std::min(touched.x1, target.size.width),
    touched.y1 = std::min(touched.y1, target.size.height);
    bool covered = touched.x1 <= touched.x0 || touched.y1 <= touched.y0;  // off the target
    for (size_t b = 0; b < cover.size() && !covered; ++b) covered = cover[b].contains(touched);
    if (covered) {
      hidden[order[k]] = 1;
      hiddenQuads_ += int(c.count);
      any = true;
      continue;
    }
    // A band of it that a cover overwrites is scissored off, when that saves enough pixels
    // to pay for a run of its own.
    Box left = touched;
    for (const Box& b : cover) {
      Box t = left;
      if (cut(t, b) && t.x1 > t.x0 && t.y1 > t.y0) left = t;
    }
    const long before = long(touched.x1 - touched.x0) * (touched.y1 - touched.y0);
    if (before - long(left.x1 - left.x0) * (left.y1 - left.y0) >= kCutMinPixels) {
      c.scissored = true;
      c.scissor = {left.x0, left.y0, left.x1 - left.x0, left.y1 - left.y0};
      hiddenQuads_ += int(c.count);
    }
    if (!c.opaque || !(c.mask == ColorMask::all())) continue;
    for (uint32_t i = c.first; i < c.first + c.count; ++i) {
      const Quad& u = q.quads[i];
      if (u.bl.y != u.br.y || u.tl.y != u.tr.y || u.bl.x != u.tl.x || u.br.x != u.tr.x) continue;
      const float ax = u.bl.x * sx + ox, bx = u.br.x * sx + ox, ay = u.bl.y * sy + oy, by = u.tl.y * sy + oy;
      // The pixels whose whole square lies inside the rectangle: their centres do.
      Box inner{int(std::ceil(std::min(ax, bx) - 1e-3f)), int(std::ceil(std::min(ay, by) - 1e-3f)),
                int(std::floor(std::max(ax, bx) + 1e-3f)), int(std::floor(std::max(ay, by) + 1e-3f))};
      if (c.scissored) {
        inner.x0 = std::max(inner.x0, c.scissor[0]);
        inner.y0 = std::max(inner.y0, c.scissor[1]);
        inner.x1 = std::min(inner.x1, c.scissor[0] + c.scissor[2]);
        inner.y1 = std::min(inner.y1, c.scissor[1] + c.scissor[3]);
      }
      if (inner.x1 - inner.x0 < 16 || inner.y1 - inner.y0 < 16) continue;
      bool known = false;
      for (const Box& b : cover) known = known || b.contains(inner);
      if (!known && cover.size() < 16) cover.push_back(inner);
    }
  }
  if (any) std::erase_if(order, [&](uint32_t i) { return hidden[i] != 0; });
  if (customs || cover.empty()) return false;
  // Whether the covers' union is the whole target: every cell of the grid their edges make.
  std::vector<int> xs{0, target.size.width}, ys{0, target.size.height};
  for (const Box& b : cover) {
    xs.push_back(std::clamp(b.x0, 0, target.size.width)),
        xs.push_back(std::clamp(b.x1, 0, target.size.width));
    ys.push_back(std::clamp(b.y0, 0, target.size.height)),
        ys.push_back(std::clamp(b.y1, 0, target.size.height));
  }
  for (auto* v : {&xs, &ys}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      const Box cell{xs[i], ys[j], xs[i + 1], ys[j + 1]};
      bool in = false;
      for (const Box& b : cover) in = in || b.contains(cell);
      if (!in) return false;
    }
  }
  return true;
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
  if (c.nearest) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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
  if (revisiting_) return;  // asked for in the first visit of this frame already
  captures_.push_back({fileName, std::move(callback)});
}

namespace {

// Writes `frame` (rows bottom up as read back) as the PNG `path`, through a temporary
// name. Any thread; logs nothing on success.
bool writeCapture(Image& frame, bool flip, const std::string& path, std::string& error) {
  if (flip) {
    frame.flipVertically();
    frame.makeOpaque();
  }
  const std::string temp = path + ".part";
  auto bytes = frame.encodePng(PngWriter::Fast);
  if (!bytes) {
    error = "capture: cannot encode the frame for \"" + path + "\"";
    return false;
  }
  bool ok = false;
  if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
    ok = std::fwrite(bytes->data(), 1, bytes->size(), f) == bytes->size();
    ok = std::fclose(f) == 0 && ok;
  }
  if (!ok) {
    error = "cannot write picture \"" + temp + "\"";
  } else if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "capture: cannot rename \"" + temp + "\" to \"" + path + "\"";
    ok = false;
  }
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace

void Renderer::runCaptures() {
  if (captures_.empty()) return;
  std::vector<PendingCapture> list = std::move(captures_);
  captures_.clear();
  capturesTaken_ += list.size();
  std::shared_ptr<Image> frame;  // read back once, shared by the frame's captures
  bool flipped = false;
  std::vector<Encoding> done;
  struct Write {
    std::string path;
    std::shared_ptr<CaptureResult> result;
  };
  std::vector<Write> writes;  // async: one worker task writes the frame's files in order
  for (PendingCapture& c : list) {
    Encoding e;
    e.callback = std::move(c.callback);
    if (!isPlainFileName(c.fileName)) {
      logError(kLog, "capture: \"" + c.fileName + "\" is not a plain file name");
    } else if (failNextCapture_) {
      failNextCapture_ = false;
      e.path = FileUtils::shared().writablePath() + c.fileName;
      logError(kLog, "capture: \"" + e.path + "\" not written (a failure the host asked for)");
    } else {
      e.path = FileUtils::shared().writablePath() + c.fileName;
      if (!frame) {
        const PixelSize size = context_.frameSize();
        if (size.width > 0 && size.height > 0) {
          GLint previous = 0;
          glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
          glBindFramebuffer(GL_FRAMEBUFFER, context_.defaultFramebuffer());
          frame = std::make_shared<Image>(size.width, size.height);
          readPixels(0, 0, size.width, size.height, frame->data());
          glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        } else {
          frame = std::make_shared<Image>();
        }
      }
      if (frame->empty()) {
        logError(kLog, "capture: the frame has no pixels");
      } else if (asyncCaptures_) {
        e.result = std::make_shared<CaptureResult>();
        writes.push_back({e.path, e.result});
      } else {
        std::string error;
        e.ok = writeCapture(*frame, !flipped, e.path, error);
        if (!e.ok) logError(kLog, error);
        flipped = true;
      }
    }
    done.push_back(std::move(e));
  }
  if (asyncCaptures_) {
    std::shared_future<void> written;
    if (!writes.empty()) {
      written = WorkerPool::shared()
                    .submit([frame, writes = std::move(writes)] {
                      bool flip = true;
                      for (const Write& w : writes) {
                        w.result->ok = writeCapture(*frame, flip, w.path, w.result->error);
                        flip = false;
                      }
                    })
                    .share();
    }
    for (Encoding& e : done) {
      if (e.result) e.written = written;
      encoding_.push_back(std::move(e));
    }
    return;
  }
  for (Encoding& e : done) {
    trace::emit("capture", {{"file", e.path}, {"ok", e.ok}});
    if (e.callback) e.callback(e.ok, e.path);
  }
}

void Renderer::finishCaptures() {
  if (encoding_.empty()) return;
  std::vector<Encoding> list = std::move(encoding_);
  encoding_.clear();
  for (Encoding& e : list) {
    if (e.written.valid()) e.written.wait();
    const bool ok = e.result ? e.result->ok : e.ok;
    if (e.result && !ok) logError(kLog, e.result->error);  // logged here: the worker logs nothing
    trace::emit("capture", {{"file", e.path}, {"ok", ok}});
    if (e.callback) e.callback(ok, e.path);
  }
}

}  // namespace gd
