#pragma once
// Image: an 8-bit RGBA picture in memory, rows top to bottom. Loaded from and saved to PNG
// through libpng. Loaders never crash on bad bytes: a corrupt, truncated or non-PNG input
// logs one line naming the source and gives nullopt.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace gd {

/// What a picture's alpha channel holds: whether every pixel is fully opaque, and the
/// smallest rectangle (pixels, top left origin, max exclusive) that holds every pixel
/// that is not fully transparent (empty when the picture is all transparent).
struct AlphaInfo {
  bool opaque = false;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool anyVisible() const { return x1 > x0 && y1 > y0; }
};

/// Which reader decodes a PNG: the fast one (8-bit RGBA pictures that are not interlaced,
/// the asset build's and the captures' form; libpng still reads every other form), or
/// libpng for every picture (the fast reader's reference).
enum class PngReader { Fast, Libpng };
/// How PNGs are written. Libpng: zlib level 6 with libpng's choice of row filters (about
/// 16 ms for a 960 x 640 frame of the game). Fast: 8-bit RGBA, every row filtered "up",
/// deflated by libdeflate at its fastest level in one call (about 7.5 ms, and smaller files
/// for the game's frames): for screen captures and screenshots.
enum class PngWriter { Libpng, Fast };

class Image {
 public:
  Image() = default;
  /// A `width` x `height` picture filled with `fill` (sides must be positive).
  Image(int width, int height, Color4B fill = {0, 0, 0, 0});

  /// Reads a PNG file. Palette, grey, 16-bit and alpha-less pictures are converted to
  /// 8-bit RGBA with straight (not premultiplied) alpha.
  [[nodiscard]] static std::optional<Image> loadPng(const std::string& path);
  /// As loadPng, from bytes in memory; `name` only labels the log line.
  [[nodiscard]] static std::optional<Image> loadPngFromMemory(const void* data, size_t size,
                                                              std::string_view name,
                                                              PngReader reader = PngReader::Fast);

  /// Writes a PNG file (straight alpha: a premultiplied image is converted back). False,
  /// with a log line, when the file cannot be written.
  [[nodiscard]] bool savePng(const std::string& path, PngWriter writer = PngWriter::Libpng) const;
  /// The PNG file's bytes; nullopt for an empty image.
  [[nodiscard]] std::optional<std::string> encodePng(PngWriter writer = PngWriter::Libpng) const;

  bool empty() const { return pixels_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  /// 4 bytes a pixel (R, G, B, A), `width` * 4 bytes a row, top row first.
  const uint8_t* data() const { return pixels_.data(); }
  uint8_t* data() { return pixels_.data(); }
  size_t byteSize() const { return pixels_.size(); }

  /// Pixel at (x, y), (0, 0) being the top left corner.
  Color4B pixel(int x, int y) const;
  void setPixel(int x, int y, Color4B c);

  /// Whether the colour channels are already multiplied by alpha.
  bool isPremultiplied() const { return premultiplied_; }
  /// rgb = rgb * a / 255 (rounded); no-op when already premultiplied.
  void premultiply();
  /// The inverse (as far as 8 bits allow); no-op when not premultiplied.
  void unpremultiply();
  /// Marks the pixels as premultiplied without touching them (read-back frames).
  void setPremultiplied(bool p) { premultiplied_ = p; }
  /// Swaps rows top to bottom (GL reads rows bottom up).
  void flipVertically();
  /// Sets every pixel's alpha to 255.
  void makeOpaque();

  /// The alpha channel's summary, computed on first use and kept until the pixels change
  /// through premultiply, unpremultiply, flipVertically, makeOpaque or setPixel (writes
  /// through data() must call forgetAlphaInfo()).
  const AlphaInfo& alphaInfo() const;
  void forgetAlphaInfo() { alphaKnown_ = false; }

  /// Decodes, premultiplies and summarises alpha in one pass over the rows. `reuse` lends
  /// its pixel buffer (kept when large enough), so a worker that decodes many pictures
  /// does not fault in fresh pages for each. With `error`, a failure is told there instead
  /// of logged. Any thread.
  [[nodiscard]] static std::optional<Image> loadPremultipliedPng(const std::string& path,
                                                                 std::vector<uint8_t>* reuse = nullptr,
                                                                 std::string* error = nullptr,
                                                                 PngReader reader = PngReader::Fast);
  /// Gives the pixel buffer away (the image becomes empty), for reuse by a later decode.
  std::vector<uint8_t> releasePixels();

 private:
  static std::optional<Image> decode(const void* data, size_t size, std::string_view name, bool premultiply,
                                     std::vector<uint8_t>* reuse, std::string* error, PngReader reader);

  int width_ = 0, height_ = 0;
  bool premultiplied_ = false;
  mutable bool alphaKnown_ = false;
  mutable AlphaInfo alpha_;
  std::vector<uint8_t> pixels_;
};

}  // namespace gd
