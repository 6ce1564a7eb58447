#pragma once
// FillSaving: a pass over a target's queued commands, before they are batched, that keeps
// the rasteriser off pixels without changing any: quads clear at every corner are left out;
// sprites of fully opaque pictures whose colour is opaque too are drawn without blending;
// quads of pictures with wide transparent borders are drawn inside a scissor box around
// their visible part (plus the texel that linear filtering reads), the quads themselves kept
// so that every pixel inside samples as before; commands whose pixels an opaque rectangle
// drawn after them (with no custom command in between) covers entirely, or that lie off
// their target, are left out, and bands of others that such rectangles cover are scissored
// off; small pictures of a single colour stretched over a large area with white vertices,
// and plain colour quads, are drawn as their colour without sampling; quads whose pixels
// fall one to one on texel centres are sampled nearest (what linear filtering reads there).
// The tricks that look at one command alone touch only quads of the standard program without
// MVP under the premultiplied or the straight alpha blend; covering looks at every command
// without MVP.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/draw_queue.h"
#include "engine/render/gl_context.h"
#include "engine/render/mat4.h"
#include "engine/render/render_stats.h"

namespace gd {

class FillSaving {
 public:
  /// The target the commands are drawn into.
  struct Target {
    const Mat4& projection;
    PixelSize size;
  };

  /// Changes the commands of `q` listed in `order` (dropping from `order` those left out)
  /// and counts what it did in `stats`. True when opaque rectangles cover the whole target
  /// and no custom command is queued, so its colour clear may go. `white` is the renderer's
  /// plain white texture.
  bool apply(DrawQueue& q, const Target& target, const Texture& white, std::vector<uint32_t>& order,
             RenderStats& stats);
  /// Forgets the single-colour answers of pictures released since; once a frame.
  void forgetReleased();

 private:
  /// How world points fall on the target's pixels under an axis-aligned parallel
  /// projection: pixel = point * scale + offset.
  struct PixelMap {
    float sx, ox, sy, oy;
  };
  /// A rectangle of pixels, max exclusive.
  struct Box {
    int x0, y0, x1, y1;
    bool contains(const Box& b) const { return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1; }
  };

  /// The tricks that look at one command alone; false when it is left out.
  bool prepare(DrawQueue& q, DrawCommand& c, const Target& target, const Texture& white, RenderStats& stats);
  /// Whether every quad is an axis-aligned rectangle on pixel corners whose pixels map one
  /// to one onto whole texels of `t`.
  bool texelAligned(const Texture& t, const Quad* quads, size_t count) const;
  /// Drops from `order` the commands that later opaque rectangles cover entirely, and
  /// scissors off bands of others that they cover; the result of apply().
  bool hideCovered(DrawQueue& q, const Target& target, std::vector<uint32_t>& order, RenderStats& stats);
  /// The single colour of every pixel of `t` (as stored), read back once; nullopt when it
  /// holds more than one.
  std::optional<std::array<uint8_t, 4>> flatColor(const Texture& t, const AtlasRegion* region);

  struct FlatEntry {
    WeakRef<Texture> texture;
    const Texture* key = nullptr;
    std::optional<std::array<uint8_t, 4>> color;
  };
  std::vector<FlatEntry> flat_;  // pictures asked about by flatColor
  // The target's pixel map for the pass under way; none for another projection.
  std::optional<PixelMap> map_;
  // Kept from pass to pass: commands left out, and the rectangles opaque ones overwrite.
  std::vector<char> dropped_;
  std::vector<Box> cover_;
};

}  // namespace gd
