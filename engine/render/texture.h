#pragma once
// Texture: a GL texture made from a picture, with its size in pixels and whether its
// colours are premultiplied by alpha. Texture coordinates run from the top left corner
// (u, v) = (0, 0) to the bottom right (1, 1); a texture whose rows are stored bottom up
// (render targets) says so and its users flip v.
//
// Small pictures are packed into a shared atlas page (see TextureAtlas) so that sprites of
// different pictures can be drawn in one call. Such a picture gets its own GL texture only
// when something asks for it (name(): programs that need the picture alone, nearest
// filtering), copied from its atlas cell, so that a picture does not take its memory twice.

#include <cstddef>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/gl_context.h"
#include "engine/render/image.h"

namespace gd {

/// Where a picture sits in an atlas page: the page's GL texture and the picture's corners
/// in the page's texture coordinates.
struct AtlasRegion {
  unsigned pageTexture = 0;
  int page = -1;
  int x = 0, y = 0, width = 0, height = 0;                  // picture pixels in the page (padding excluded)
  int cellX = 0, cellY = 0, cellWidth = 0, cellHeight = 0;  // the whole cell it took
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  unsigned generation = 0;  // the atlas's generation when packed (clear() starts a new one)
};

class Texture : public Ref {
 public:
  /// Uploads `image` (premultiplied or not, as the image says); packs it into the atlas
  /// when it is small enough. Null (logged) when the GL texture cannot be made. Needs a
  /// current GL context.
  [[nodiscard]] static RefPtr<Texture> create(const Image& image);
  /// Takes ownership of an existing GL texture (render targets).
  [[nodiscard]] static RefPtr<Texture> adopt(unsigned glName, PixelSize size, bool premultiplied,
                                             bool rowsBottomUp);
  ~Texture() override;

  /// The texture's own GL name; for an atlased picture it is made on first use from the
  /// atlas cell (needs the GL context). 0 when it cannot be made (logged).
  unsigned name() const;
  int pixelsWide() const { return size_.width; }
  int pixelsHigh() const { return size_.height; }
  PixelSize pixelSize() const { return size_; }
  /// Size in points (one point a pixel: pictures are authored for the design size).
  Size contentSize() const { return {float(size_.width), float(size_.height)}; }
  bool hasPremultipliedAlpha() const { return premultiplied_; }
  bool rowsBottomUp() const { return rowsBottomUp_; }

  /// The atlas region, or null when the picture has only its own texture. Null too after
  /// setSmooth(false): the atlas is always sampled linearly.
  const AtlasRegion* atlasRegion() const;
  /// Linear (default) or nearest filtering of the texture's own GL name.
  void setSmooth(bool smooth);
  bool isSmooth() const { return smooth_; }

  /// Whether every pixel of the picture is fully opaque (known at load; false for render
  /// targets and adopted textures).
  bool isOpaque() const { return opaque_; }
  /// The rectangle of the picture (pixels, top left origin, max exclusive) outside of which
  /// every pixel is fully transparent; the whole picture for adopted textures.
  const AlphaInfo& visibleBounds() const { return bounds_; }

  /// Bytes of every live GL texture (4 a pixel): the textures of pictures and render
  /// targets that Texture objects hold, and the atlas pages. Main thread only.
  static size_t liveBytes();

  /// The full path this texture was loaded from (cache key), "" otherwise.
  const std::string& path() const { return path_; }
  void setPath(std::string p) { path_ = std::move(p); }

 private:
  Texture() = default;
  /// Makes the own GL texture of an atlased picture from its atlas cell.
  bool makeOwnTexture() const;
  /// Gives every atlased picture without its own texture one (before the atlas pages go).
  static void makeAllOwnTextures();
  friend class TextureAtlas;

  /// Counts the GL storage of name_ (once, when it is made or adopted).
  void countOwnStorage() const;

  mutable unsigned name_ = 0;
  mutable size_t ownBytes_ = 0;  // counted in liveBytes() while name_ lives
  PixelSize size_;
  bool premultiplied_ = false;
  bool rowsBottomUp_ = false;
  bool smooth_ = true;
  bool atlased_ = false;
  AtlasRegion region_;
  bool opaque_ = false;
  AlphaInfo bounds_;
  std::string path_;
};

}  // namespace gd
