#pragma once
// What the renderer did: the figures of the last drawFrame (render targets ended during it
// included) and the few running totals hosts and tests follow between frames.

#include <cstdint>

namespace gd {

struct RenderStats {
  // --- the last drawFrame ------------------------------------------------------------------
  /// Draw calls made (custom commands add theirs with Renderer::addDrawCalls).
  int drawCalls = 0;
  /// Quads fill saving drew without blending, and those it boxed in to their picture's
  /// visible part (or left out because nothing of the picture shows there).
  int opaqueQuads = 0;
  int trimmedQuads = 0;
  /// Quads left out because they are fully clear (colour and opacity 0 at every corner).
  int clearQuads = 0;
  /// Quads left out, or scissored to a part, because opaque rectangles drawn after them
  /// cover every pixel they touch there (or because they lie off their target).
  int hiddenQuads = 0;
  /// Quads of pictures of a single colour, drawn untinted, drawn as that colour without the
  /// texture (and plain colour quads).
  int reducedQuads = 0;
  /// Quads whose pixels fall one to one on texel centres, sampled nearest.
  int alignedQuads = 0;
  /// Wall seconds it took (visit, GL commands, captures read back).
  double drawSeconds = 0;

  // --- since the renderer was made ---------------------------------------------------------
  uint64_t frames = 0;    // drawFrame calls
  uint64_t captures = 0;  // screen captures carried out (or failed)
  uint64_t totalDrawCalls = 0;

  /// Zeroes the figures of one frame; the running totals stay.
  void startFrame() {
    RenderStats next;
    next.frames = frames;
    next.captures = captures;
    next.totalDrawCalls = totalDrawCalls;
    *this = next;
  }
};

}  // namespace gd
