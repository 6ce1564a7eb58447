#pragma once
// PNG files written by libpng itself, for the reader tests: any colour type and depth,
// interlaced or not, with a palette and transparency, with chosen row filters, compression
// level and compression buffer (a small buffer spreads the data over several IDAT chunks).

#include <gtest/gtest.h>
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gd::test {

struct PngWrite {
  int colorType = PNG_COLOR_TYPE_RGBA;
  int depth = 8;
  bool interlace = false;
  std::vector<png_color> palette;
  std::vector<uint8_t> trns;
  int filters = -1;       // png_set_filter's mask; -1: libpng's choice
  int level = -1;         // zlib's level; -1: libpng's default
  size_t bufferSize = 0;  // the compression buffer; 0: libpng's default
};

/// `rows` holds h rows of equal length, packed as the colour type and depth want them.
inline std::string writePng(int w, int h, const std::vector<uint8_t>& rows, const PngWrite& o = {}) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    ADD_FAILURE() << "libpng write failed";
    png_destroy_write_struct(&png, &info);
    return out;
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep d, size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(d), n);
      },
      nullptr);
  png_set_IHDR(png, info, w, h, o.depth, o.colorType, o.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!o.palette.empty()) png_set_PLTE(png, info, o.palette.data(), int(o.palette.size()));
  if (!o.trns.empty()) png_set_tRNS(png, info, o.trns.data(), int(o.trns.size()), nullptr);
  if (o.filters >= 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, o.filters);
  if (o.level >= 0) png_set_compression_level(png, o.level);
  if (o.bufferSize > 0) png_set_compression_buffer_size(png, o.bufferSize);
  png_write_info(png, info);
  const size_t stride = rows.size() / size_t(h);
  std::vector<png_bytep> ptrs;
  for (int y = 0; y < h; ++y) ptrs.push_back(const_cast<png_bytep>(rows.data() + stride * size_t(y)));
  png_write_image(png, ptrs.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace gd::test
