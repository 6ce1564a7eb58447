#include "engine/render/image.h"

#include <png.h>

#include <algorithm>
#include <cassert>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/base/config.h"
#include "engine/base/log.h"

namespace gd {

namespace {

constexpr const char* kLog = "render";

// Everything the libpng callbacks touch lives here, outside the frame that calls setjmp, so
// nothing that changes after setjmp is an automatic variable of that frame.
struct PngReadState {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  std::string error;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
  bool premultiply = false;  // multiply each row by its alpha as it is decoded
  bool interlaced = false;
};

struct PngWriteState {
  std::string out;
  std::string error;
};

[[noreturn]] void onPngError(png_structp png, png_const_charp msg) {
  auto* err = static_cast<std::string*>(png_get_error_ptr(png));
  if (err && err->empty()) *err = msg ? msg : "unknown error";
  png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* s = static_cast<PngReadState*>(png_get_io_ptr(png));
  if (length > s->size - s->pos) png_error(png, "truncated data");
  std::memcpy(out, s->data + s->pos, length);
  s->pos += length;
}

void writeToString(png_structp png, png_bytep in, size_t length) {
  auto* s = static_cast<PngWriteState*>(png_get_io_ptr(png));
  s->out.append(reinterpret_cast<const char*>(in), length);
}

void flushNothing(png_structp) {}

void premultiplyRow(uint8_t* p, size_t pixels) {
  for (size_t i = 0; i < pixels * 4; i += 4) {
    const unsigned a = p[i + 3];
    if (a == 255) continue;
    p[i] = uint8_t((p[i] * a + 127) / 255);
    p[i + 1] = uint8_t((p[i + 1] * a + 127) / 255);
    p[i + 2] = uint8_t((p[i + 2] * a + 127) / 255);
  }
}

// Decodes into `s`. No C++ object with a destructor is created in this frame after setjmp.
bool decodePng(png_structp png, png_infop info, PngReadState& s) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &s, readFromMemory);
  png_set_user_limits(png, config::kMaxImageSide, config::kMaxImageSide);
  png_read_info(png, info);

  png_uint_32 w = 0, h = 0;
  int depth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colorType, &interlace, nullptr, nullptr);
  if (long(w) * long(h) > config::kMaxImagePixels) png_error(png, "picture too large");
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // no-op when alpha is already there
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected row layout");

  s.width = int(w);
  s.height = int(h);
  s.interlaced = interlace != PNG_INTERLACE_NONE;
  s.pixels.resize(size_t(w) * h * 4);  // a reused buffer keeps its pages
  if (s.interlaced) {
    s.rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) s.rows[y] = s.pixels.data() + size_t(y) * w * 4;
    png_read_image(png, s.rows.data());
  } else {
    // Row by row, so each row is premultiplied while it is still in the cache.
    for (png_uint_32 y = 0; y < h; ++y) {
      png_bytep row = s.pixels.data() + size_t(y) * w * 4;
      png_read_row(png, row, nullptr);
      if (s.premultiply) premultiplyRow(row, w);
    }
  }
  png_read_end(png, nullptr);
  return true;
}

bool encodeRgba(png_structp png, png_infop info, const uint8_t* pixels, int w, int h,
                std::vector<png_bytep>& rows, PngWriteState& s) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &s, writeToString, flushNothing);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) rows[size_t(y)] = const_cast<png_bytep>(pixels + size_t(y) * w * 4);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

Image::Image(int width, int height, Color4B fill) : width_(width), height_(height) {
  assert(width > 0 && height > 0);
  pixels_.resize(size_t(width) * height * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

namespace {

bool readFile(const std::string& path, std::string& bytes, std::string* error = nullptr) {
  auto fail = [&](const std::string& line) {
    if (error) {
      *error = line;
    } else {
      logWarn(kLog, line);
    }
    return false;
  };
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return fail("cannot open picture \"" + path + "\"");
  std::fseek(f, 0, SEEK_END);
  const long end = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  bytes.clear();
  if (end > 0) bytes.reserve(size_t(end));
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return fail("cannot read picture \"" + path + "\"");
  return true;
}

}  // namespace

std::optional<Image> Image::loadPng(const std::string& path) {
  std::string bytes;
  if (!readFile(path, bytes)) return std::nullopt;
  return loadPngFromMemory(bytes.data(), bytes.size(), path);
}

std::optional<Image> Image::loadPngFromMemory(const void* data, size_t size, std::string_view name) {
  return decode(data, size, name, false, nullptr, nullptr);
}

std::optional<Image> Image::loadPremultipliedPng(const std::string& path, std::vector<uint8_t>* reuse,
                                                 std::string* error) {
  std::string bytes;
  if (!readFile(path, bytes, error)) return std::nullopt;
  auto img = decode(bytes.data(), bytes.size(), path, true, reuse, error);
  if (img) img->alphaInfo();
  return img;
}

std::vector<uint8_t> Image::releasePixels() {
  std::vector<uint8_t> out = std::move(pixels_);
  pixels_.clear();
  width_ = height_ = 0;
  alphaKnown_ = false;
  return out;
}

const AlphaInfo& Image::alphaInfo() const {
  if (alphaKnown_) return alpha_;
  AlphaInfo info;
  info.opaque = !pixels_.empty();
  int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
  for (int y = 0; y < height_; ++y) {
    const uint8_t* row = pixels_.data() + size_t(y) * width_ * 4;
    int first = -1, last = -1;
    unsigned all = 255;
    for (int x = 0; x < width_; ++x) {
      const uint8_t a = row[size_t(x) * 4 + 3];
      all &= a;
      if (a) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (all != 255) info.opaque = false;
    if (first >= 0) {
      x0 = std::min(x0, first);
      x1 = std::max(x1, last + 1);
      y0 = std::min(y0, y);
      y1 = y + 1;
    }
  }
  if (x1 > x0) {
    info.x0 = x0, info.y0 = y0, info.x1 = x1, info.y1 = y1;
  }
  alpha_ = info;
  alphaKnown_ = true;
  return alpha_;
}

std::optional<Image> Image::decode(const void* data, size_t size, std::string_view name, bool premultiply,
                                   std::vector<uint8_t>* reuse, std::string* error) {
  auto bad = [&](std::string_view why) {
    std::string line = "bad picture \"" + std::string(name) + "\": " + std::string(why);
    if (error) {
      *error = std::move(line);
    } else {
      logWarn(kLog, line);
    }
    return std::nullopt;
  };
  if (!data || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0) {
    return bad(size == 0 ? "empty" : "not a PNG file");
  }
  PngReadState s;
  s.data = static_cast<const uint8_t*>(data);
  s.size = size;
  s.premultiply = premultiply;
  if (reuse) s.pixels = std::move(*reuse);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s.error, onPngError, onPngWarning);
  if (!png) return bad("out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return bad("out of memory");
  }
  bool ok = decodePng(png, info, s);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    if (reuse) *reuse = std::move(s.pixels);
    return bad(s.error.empty() ? "decoding failed" : s.error);
  }

  Image img;
  img.width_ = s.width;
  img.height_ = s.height;
  img.pixels_ = std::move(s.pixels);
  if (premultiply) {
    if (s.interlaced) {
      img.premultiply();
    } else {
      img.premultiplied_ = true;
    }
  }
  return img;
}

std::optional<std::string> Image::encodePng() const {
  if (empty()) return std::nullopt;
  const Image* src = this;
  Image straight;
  if (premultiplied_) {
    straight = *this;
    straight.unpremultiply();
    src = &straight;
  }
  PngWriteState s;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s.error, onPngError, onPngWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return std::nullopt;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height_));
  bool ok = encodeRgba(png, info, src->data(), width_, height_, rows, s);
  png_destroy_write_struct(&png, &info);
  if (!ok) {
    logError(kLog, "PNG encoding failed: " + s.error);
    return std::nullopt;
  }
  return std::move(s.out);
}

bool Image::savePng(const std::string& path) const {
  auto bytes = encodePng();
  if (!bytes) {
    logError(kLog, "cannot save an empty picture to \"" + path + "\"");
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    logError(kLog, "cannot write picture \"" + path + "\"");
    return false;
  }
  bool ok = std::fwrite(bytes->data(), 1, bytes->size(), f) == bytes->size();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) logError(kLog, "cannot write picture \"" + path + "\"");
  return ok;
}

Color4B Image::pixel(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width_ && y < height_);
  const uint8_t* p = pixels_.data() + (size_t(y) * width_ + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
  alphaKnown_ = false;
  assert(x >= 0 && y >= 0 && x < width_ && y < height_);
  uint8_t* p = pixels_.data() + (size_t(y) * width_ + x) * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Image::premultiply() {
  alphaKnown_ = false;
  if (premultiplied_) return;
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    unsigned a = pixels_[i + 3];
    for (int k = 0; k < 3; ++k) pixels_[i + k] = uint8_t((pixels_[i + k] * a + 127) / 255);
  }
  premultiplied_ = true;
}

void Image::unpremultiply() {
  alphaKnown_ = false;
  if (!premultiplied_) return;
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    unsigned a = pixels_[i + 3];
    for (int k = 0; k < 3; ++k) {
      unsigned c = a ? (pixels_[i + k] * 255 + a / 2) / a : 0;
      pixels_[i + k] = uint8_t(c > 255 ? 255 : c);
    }
  }
  premultiplied_ = false;
}

void Image::flipVertically() {
  alphaKnown_ = false;
  size_t row = size_t(width_) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* a = pixels_.data() + size_t(y) * row;
    uint8_t* b = pixels_.data() + size_t(height_ - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

void Image::makeOpaque() {
  alphaKnown_ = false;
  for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
}

}  // namespace gd
