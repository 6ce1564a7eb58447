#include "engine/render/fill_saving.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/read_back.h"
#include "engine/render/texture.h"

namespace gd {

namespace {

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

}  // namespace

void FillSaving::forgetReleased() {
  std::erase_if(flat_, [](const FlatEntry& e) { return !e.texture.alive(); });
}

bool FillSaving::apply(DrawQueue& q, const Target& target, const Texture& white, std::vector<uint32_t>& order,
                       RenderStats& stats) {
  // Only an axis-aligned parallel projection keeps rectangles rectangles.
  const float* m = target.projection.m;
  map_.reset();
  if (m[1] == 0 && m[4] == 0 && m[3] == 0 && m[7] == 0 && m[15] == 1) {
    const float w = float(target.size.width), h = float(target.size.height);
    map_ = PixelMap{m[0] * 0.5f * w, (m[12] + 1) * 0.5f * w, m[5] * 0.5f * h, (m[13] + 1) * 0.5f * h};
  }
  const ShaderProgram* standard = ShaderProgram::standard(ShaderProgram::Standard::PositionTextureColorNoMVP);
  dropped_.assign(q.commands.size(), 0);
  bool any = false;
  for (uint32_t i : order) {
    DrawCommand& c = q.commands[i];
    if (c.custom || c.mvp || c.program != standard ||
        !(c.blend == BlendFunc::kPremultiplied || c.blend == BlendFunc::kNonPremultiplied))
      continue;
    if (!prepare(q, c, target, white, stats)) dropped_[i] = 1, any = true;
  }
  if (any) std::erase_if(order, [&](uint32_t i) { return dropped_[i] != 0; });
  return !order.empty() && hideCovered(q, target, order, stats);
}

// Whether every quad is an axis-aligned rectangle whose corners fall on pixel corners of the
// target and whose pixels map one to one onto whole texels of `t` (flipped or not), so that
// every pixel centre samples a texel's centre.
bool FillSaving::texelAligned(const Texture& t, const Quad* quads, size_t count) const {
  if (!map_) return false;
  const auto [sx, ox, sy, oy] = *map_;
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

bool FillSaving::prepare(DrawQueue& q, DrawCommand& c, const Target& target, const Texture& white,
                         RenderStats& stats) {
  const Texture& texture = *c.source;
  const size_t end = size_t(c.first) + c.count;
  const int count = int(c.count);
  Quad* quads = &q.quads[c.first];
  // Quads whose colour is clear at every corner add nothing: the premultiplied blend adds
  // texture * 0, the straight one weighs the texture by alpha 0.
  bool invisible = true;
  for (size_t i = c.first; i < end && invisible; ++i) {
    for (const Vertex* v : {&q.quads[i].bl, &q.quads[i].br, &q.quads[i].tl, &q.quads[i].tr}) {
      const bool clear = c.blend == BlendFunc::kPremultiplied ? (v->r | v->g | v->b | v->a) == 0 : v->a == 0;
      if (!clear) invisible = false;
    }
  }
  if (invisible) {
    stats.clearQuads += count;
    return false;
  }
  if (auto bounds = trimBounds(texture)) {
    // The quads stay as they are (so every pixel they cover samples exactly as before);
    // a scissor box around their visible part keeps the rasteriser off the rest.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool any = false;
    for (size_t i = c.first; i < end; ++i) {
      Quad t = q.quads[i];
      if (!trimQuad(t, *bounds)) continue;
      any = true;
      for (const Vertex* v : {&t.bl, &t.br, &t.tl, &t.tr}) {
        x0 = std::min(x0, v->x), x1 = std::max(x1, v->x);
        y0 = std::min(y0, v->y), y1 = std::max(y1, v->y);
      }
    }
    if (!any) {  // nothing of the picture shows
      stats.trimmedQuads += count;
      return false;
    }
    if (auto box = pixelBox(target.projection, target.size, x0, y0, x1, y1)) {
      c.scissor = *box;
      c.scissored = true;
      stats.trimmedQuads += count;
    }
  }
  if (texture.isOpaque()) {
    c.opaque = true;
    for (size_t i = c.first; i < end && c.opaque; ++i) {
      const Quad& k = q.quads[i];
      c.opaque = k.bl.a == 255 && k.br.a == 255 && k.tl.a == 255 && k.tr.a == 255;
    }
    if (c.opaque) stats.opaqueQuads += count;
  }
  if (texture.isSmooth() && !texture.rowsBottomUp() &&
      texelAligned(texture, quads, c.count)) {
    c.nearest = true;
    stats.alignedQuads += count;
  }
  // The plain white texture times the vertex colour is the vertex colour; a picture of one
  // colour under white vertices samples as that colour everywhere (the atlas repeats its
  // edge). Either way the vertices can carry the colour and the texture can go.
  const bool solid = &texture == &white;
  if (c.uniforms < 0 && onPicture(quads, c.count) &&
      (solid || (allWhite(quads, c.count) && texture.pixelsWide() * texture.pixelsHigh() <= kFlatMaxPixels &&
                 !texture.rowsBottomUp() && quadsArea(quads, c.count) >= kFlatMinArea))) {
    ShaderProgram* colorOnly = ShaderProgram::reduced(ShaderProgram::Reduced::ColorOnly);
    const AtlasRegion* region = c.region >= 0 ? &q.regions[size_t(c.region)] : nullptr;
    const auto flat = colorOnly && !solid ? flatColor(texture, region) : std::nullopt;
    if (colorOnly && (solid || flat)) {
      c.program = colorOnly;
      if (c.nearest) stats.alignedQuads -= count;
      c.nearest = false;  // nothing is sampled
      c.texture = white.name();
      c.region = -1;
      stats.reducedQuads += count;
      for (size_t i = c.first; flat && i < end; ++i) {
        for (Vertex* v : {&q.quads[i].bl, &q.quads[i].br, &q.quads[i].tl, &q.quads[i].tr}) {
          v->r = (*flat)[0], v->g = (*flat)[1], v->b = (*flat)[2], v->a = (*flat)[3];
        }
      }
    }
  }
  return true;
}

bool FillSaving::hideCovered(DrawQueue& q, const Target& target, std::vector<uint32_t>& order,
                             RenderStats& stats) {
  if (!map_) return false;
  const auto [sx, ox, sy, oy] = *map_;
  std::vector<Box>& cover = cover_;  // pixels that opaque commands later in the order overwrite
  cover.clear();
  std::vector<char>& hidden = dropped_;  // apply() is done with it
  hidden.assign(q.commands.size(), 0);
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
    DrawCommand& c = q.commands[order[k]];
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
      stats.hiddenQuads += int(c.count);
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
      stats.hiddenQuads += int(c.count);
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

std::optional<std::array<uint8_t, 4>> FillSaving::flatColor(const Texture& t, const AtlasRegion* region) {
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
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    if (readTexturePixels(name, x, y, w, h, px.data())) {
      bool same = true;
      for (size_t i = 4; i < px.size() && same; i += 4) same = std::memcmp(&px[i], &px[0], 4) == 0;
      if (same) e.color = std::array<uint8_t, 4>{px[0], px[1], px[2], px[3]};
    }
  }
  flat_.push_back(e);
  return e.color;
}

}  // namespace gd
