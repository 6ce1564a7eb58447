/*
 * Turns PNG bytes into RGBA pictures with 8 bits a channel and writes such pictures back as PNG.
 * Image::decode() checks the signature and normally tries decodeFast() first; what that declines
 * as NotMine goes on to libpng with the same pixel buffer, while Failed ends the attempt. Both
 * libpng paths leave errors by longjmp, so their state lives outside the frames that call setjmp.
 * Premultiplying happens during decoding where it can, and encodePng() undoes it on a copy before
 * writing. The alpha summary is cached, and the methods that edit pixels mark it unknown.
 */
#include "engine/render/image.h"

#include <libdeflate.h>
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
  // Never passes `size`, so `size - pos` cannot wrap.
  size_t pos = 0;
  // Filled by onPngError() through libpng's error pointer, and read once decodePng() has returned
  // false.
  std::string error;
  int width = 0, height = 0;
  // May arrive holding a caller's old buffer; decodePng() resizes it to fit.
  std::vector<uint8_t> pixels;
  // One pointer per row into `pixels`, set up for interlaced pictures only.
  std::vector<png_bytep> rows;
  bool premultiply = false;  // multiply each row by its alpha as it is decoded
  // Set by decodePng() to tell decode() that the rows have not been premultiplied yet.
  bool interlaced = false;
};

struct PngWriteState {
  std::string out;
  std::string error;
};

// libpng requires that its error handler does not return, so this jumps back to the setjmp in
// decodePng() or encodeRgba(). The first message is kept, being the one nearest the cause.
[[noreturn]] void onPngError(png_structp png, png_const_charp msg) {
  auto* err = static_cast<std::string*>(png_get_error_ptr(png));
  if (err && err->empty()) *err = msg ? msg : "unknown error";
  png_longjmp(png, 1);
}

// Without a handler of its own, libpng would print warnings to stderr.
void onPngWarning(png_structp, png_const_charp) {}

// Compares with what is left rather than adding to `pos`, so a huge length cannot wrap past the
// check. png_error() does not return, so the copy runs only when all the bytes are there.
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

// The output is a string, so there is nothing to flush. A null callback would make libpng use its
// default, which takes the io pointer for a FILE*.
void flushNothing(png_structp) {}

// Adding 127 before dividing by 255 rounds to the nearest value: colour 200 with alpha 128 gives
// (25600 + 127) / 255 = 100. Opaque pixels would not change, so they are skipped.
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
  // Must come before the other libpng calls: an error in any of them lands here a second time with
  // a nonzero value, and the function reports failure.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &s, readFromMemory);
  // Set before png_read_info(), so that an oversized side is refused as the header is read.
  png_set_user_limits(png, config::kMaxImageSide, config::kMaxImageSide);
  png_read_info(png, info);

  png_uint_32 w = 0, h = 0;
  int depth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colorType, &interlace, nullptr, nullptr);
  if (long(w) * long(h) > config::kMaxImagePixels) png_error(png, "picture too large");
  // From here to png_set_add_alpha() every colour type and depth is brought to four 8-bit
  // channels: palettes and greys become RGB, a transparent colour becomes alpha, and 16-bit
  // samples are scaled down.
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // no-op when alpha is already there
  png_set_interlace_handling(png);
  // Puts the transforms into effect, so that png_get_rowbytes() answers for the converted rows and
  // not the stored ones.
  png_read_update_info(png, info);
  // The buffer below is sized at four bytes a pixel; a longer row would be written past its end.
  if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected row layout");

  s.width = int(w);
  s.height = int(h);
  s.interlaced = interlace != PNG_INTERLACE_NONE;
  s.pixels.resize(size_t(w) * h * 4);  // a reused buffer keeps its pages
  // Interlaced passes come back to the same rows, so libpng needs pointers to all of them, and no
  // row is final until the last pass. Premultiplying is therefore left to decode().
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
  // Reads on to the end chunk, so a file cut off after its pixels still fails.
  png_read_end(png, nullptr);
  return true;
}

// --- the fast reader: 8-bit RGBA, not interlaced ---------------------------------------------
// Every picture the asset build writes and every capture has this form. The chunks are walked
// here, the image data inflated in one call by libdeflate (which checks the zlib checksum) and
// the rows unfiltered in place, premultiplied and summarised in the same pass. Any other form
// is left to libpng.

enum class FastResult { Done, NotMine, Failed };

// PNG stores numbers with the high byte first; building the value from shifts gives the same
// result on any machine.
uint32_t readBe32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// One decompressor per thread, made at first use and freed when the thread ends; libdeflate does
// not allow two threads to use one at the same time.
libdeflate_decompressor* threadDecompressor() {
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> d(
      libdeflate_alloc_decompressor());
  return d.get();
}

// Picks the neighbour (left, up, upper left) closest to left + up - upper left. With 10, 20 and 12
// the estimate is 18, the distances are 8, 2 and 6, and up wins. Ties must go to left, then up, as
// the encoder assumed the same order.
uint8_t paeth(uint8_t a, uint8_t b, uint8_t c) {
  const int p = int(a) + int(b) - int(c);
  const int pa = std::abs(p - int(a)), pb = std::abs(p - int(b)), pc = std::abs(p - int(c));
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes one row's filter: `in` the filtered bytes, `prev` the row above (already unfiltered;
// null for the top row), `out` the result (may be `in` shifted left: it is written front to
// back, never ahead of what is still to be read).
bool unfilterRow(int filter, const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t n) {
  // Filters work on bytes of the same channel, so the left neighbour is one whole pixel, four
  // bytes, back.
  constexpr size_t bpp = 4;
  switch (filter) {
    case 0:
      // The two ranges overlap when unfiltering in place, which memcpy does not allow.
      if (out != in) std::memmove(out, in, n);
      return true;
    case 1:
      // Neighbours outside the picture count as 0, here and in the filters below; the sum wraps
      // modulo 256 by design.
      for (size_t i = 0; i < n; ++i) out[i] = uint8_t(in[i] + (i >= bpp ? out[i - bpp] : 0));
      return true;
    case 2:
      for (size_t i = 0; i < n; ++i) out[i] = uint8_t(in[i] + (prev ? prev[i] : 0));
      return true;
    case 3:
      for (size_t i = 0; i < n; ++i) {
        // Held as unsigned because the sum can reach 510; in a byte it would wrap before being
        // halved.
        const unsigned left = i >= bpp ? out[i - bpp] : 0, up = prev ? prev[i] : 0;
        out[i] = uint8_t(in[i] + ((left + up) >> 1));
      }
      return true;
    case 4:
      for (size_t i = 0; i < n; ++i) {
        const uint8_t left = i >= bpp ? out[i - bpp] : 0, up = prev ? prev[i] : 0;
        const uint8_t upLeft = prev && i >= bpp ? prev[i - bpp] : 0;
        out[i] = uint8_t(in[i] + paeth(left, up, upLeft));
      }
      return true;
    default:
      return false;
  }
}

// rgb = (rgb * a + 127) / 255 for each pixel of the row, on whole pixels: red and blue side by
// side in the 16-bit halves of one word, (x + 128 + ((x + 128) >> 8)) >> 8 being that quotient
// exactly for every x = c * a. Pixels with a = 255 come out unchanged.
void premultiplyPixels(uint8_t* row, int width) {
  for (int x = 0; x < width; ++x) {
    uint8_t* p = row + size_t(x) * 4;
    uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    const uint32_t a = v >> 24;
    // Each half stays below 65536 (255 * 255 + 128 + 254 = 65407), so red never carries into blue.
    // For colour 200 and alpha 128: 25600 + 128 = 25728, plus 25728 >> 8 = 100, then >> 8 gives
    // 100.
    uint32_t rb = (v & 0x00ff00ffu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t g = ((v >> 8) & 0xffu) * a + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    v = (v & 0xff000000u) | (g << 8) | rb;
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
  }
}

// Widens the alpha summary by row `y`; whether every pixel of the row is opaque.
bool summariseRow(const uint8_t* row, int width, int y, AlphaInfo& info, unsigned& all) {
  // The AND of all alphas is 255 only if each of them is 255.
  unsigned rowAll = 255;
  for (int x = 0; x < width; ++x) rowAll &= row[size_t(x) * 4 + 3];
  // Merged before the early return below, so that a fully clear row also makes the picture count
  // as not opaque.
  all &= rowAll;
  int first = 0, last = width - 1;
  if (rowAll != 255) {
    while (first < width && row[size_t(first) * 4 + 3] == 0) ++first;
    // Leaving here also guards the backward scan that follows, which needs a visible pixel to stop
    // at. Alphas 0, 90, 255, 0 give first = 1 and last = 2, so the box spans x from 1 to 3,
    // exclusive.
    if (first == width) return false;  // nothing visible in this row
    while (row[size_t(last) * 4 + 3] == 0) --last;
  }
  // A box without width means that no visible row has been met yet.
  if (info.x1 <= info.x0) {
    info.x0 = first, info.x1 = last + 1, info.y0 = y;
  } else {
    info.x0 = std::min(info.x0, first);
    info.x1 = std::max(info.x1, last + 1);
  }
  // Rows arrive from top to bottom, so the latest visible one always sets the lower edge.
  info.y1 = y + 1;
  return rowAll == 255;
}

// Premultiplying leaves alpha alone, so the summary can be taken first and tell whether the row
// needs the multiplication at all.
void finishRow(uint8_t* row, int width, int y, bool premultiply, AlphaInfo& info, unsigned& all) {
  const bool opaque = summariseRow(row, width, y, info, all);
  if (premultiply && !opaque) premultiplyPixels(row, width);  // an opaque row stays as it is
}

// Sets `width`, `height` and `alpha` only on Done, and `error` only on Failed. `pixels` may have
// been resized and overwritten whatever the result, so callers may keep its memory but not its
// contents.
FastResult decodeFast(const uint8_t* data, size_t size, bool premultiply, std::vector<uint8_t>& pixels,
                      int& width, int& height, AlphaInfo& alpha, std::string& error) {
  auto fail = [&](const char* why) {
    error = why;
    return FastResult::Failed;
  };
  // Skips the signature, which decode() has already compared.
  size_t pos = 8;
  // IHDR first: 13 bytes.
  if (size < pos + 8 + 13 + 4) return fail("truncated data");
  if (readBe32(data + pos) != 13 || std::memcmp(data + pos + 4, "IHDR", 4) != 0) return FastResult::NotMine;
  const uint8_t* ihdr = data + pos + 8;
  const uint32_t w = readBe32(ihdr), h = readBe32(ihdr + 4);
  // These bytes are depth, colour type, compression, filter method and interlace; only 8-bit RGBA
  // without interlacing goes on.
  if (ihdr[8] != 8 || ihdr[9] != 6 || ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] != 0)
    return FastResult::NotMine;
  // A chunk's checksum covers its type and body but not its length field.
  if (libdeflate_crc32(0, data + pos + 4, 4 + 13) != readBe32(data + pos + 8 + 13))
    return fail("IHDR: CRC error");
  if (w == 0 || h == 0 || w > uint32_t(config::kMaxImageSide) || h > uint32_t(config::kMaxImageSide)) {
    return FastResult::NotMine;  // libpng words these errors
  }
  if (long(w) * long(h) > config::kMaxImagePixels) return fail("picture too large");
  pos += 8 + 13 + 4;

  // The image data: one IDAT read where it lies, several joined.
  thread_local std::vector<uint8_t> joined;
  // Points into `data` while there is one IDAT, and is set to `joined` after the loop when there
  // are several.
  const uint8_t* idat = nullptr;
  size_t idatSize = 0;
  int idatCount = 0;
  bool ended = false;
  while (!ended) {
    // Length, type and checksum take 12 bytes even in an empty chunk. `pos` never passes `size`,
    // because the check below bounds each step.
    if (size - pos < 12) return fail("truncated data");
    const uint32_t length = readBe32(data + pos);
    const uint8_t* type = data + pos + 4;
    // Must come before the checksum is computed, which reads `length` bytes of body.
    if (length > 0x7fffffffu || size - pos - 12 < length) return fail("truncated data");
    // Bit 5 of the first letter, lower case, marks a chunk that decoders may ignore: it is clear
    // in "IDAT" and set in "tEXt".
    const bool critical = (type[0] & 0x20) == 0;
    const bool crcOk = libdeflate_crc32(0, type, 4 + length) == readBe32(data + pos + 8 + length);
    const uint8_t* body = data + pos + 8;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      if (!crcOk) return fail("IDAT: CRC error");
      // The first IDAT is copied only once a second turns up, so the usual single one costs no
      // copy. Chunks of 10, 20 and 5 bytes give sizes of 10, 30 and 35.
      if (idatCount == 1) joined.assign(idat, idat + idatSize);
      if (idatCount >= 1) joined.insert(joined.end(), body, body + length);
      idat = body;
      idatSize = idatCount >= 1 ? joined.size() : length;
      ++idatCount;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    } else if (critical) {
      return FastResult::NotMine;  // a palette or a chunk this reader does not know: libpng decides
    }
    // A damaged ancillary chunk is skipped, as libpng does.
    pos += 12 + length;
  }
  if (idatCount == 0) return fail("no image data");
  // Taken only now, since each insert may have moved the vector's memory.
  if (idatCount > 1) idat = joined.data();

  // Inflated straight into the pixel buffer: each row, one filter byte and then its pixels,
  // is moved one byte further left per row as it is unfiltered.
  const size_t stride = size_t(w) * 4, rawSize = (stride + 1) * h;
  pixels.resize(rawSize);
  size_t produced = 0;
  const libdeflate_result r =
      libdeflate_zlib_decompress(threadDecompressor(), idat, idatSize, pixels.data(), rawSize, &produced);
  if (r == LIBDEFLATE_INSUFFICIENT_SPACE)
    return FastResult::NotMine;  // too much image data: libpng warns only
  if (r != LIBDEFLATE_SUCCESS) return fail("IDAT: bad compressed data or checksum");
  // libdeflate reports success for shorter output when it is given somewhere to store the size, so
  // a shortfall has to be caught here.
  if (produced != rawSize) return fail("not enough image data");

  AlphaInfo info;
  unsigned all = 255;
  uint8_t* base = pixels.data();
  for (uint32_t y = 0; y < h; ++y) {
    // Row y moves y + 1 bytes to the left. With a stride of 8, row 2 has its filter byte at 18 and
    // its pixels from 19, and is written from 16.
    const uint8_t* in = base + y * (stride + 1);
    uint8_t* out = base + y * stride;
    if (!unfilterRow(in[0], in + 1, y ? out - stride : nullptr, out, stride))
      return fail("bad adaptive filter value");
    // The row above is done with (this row's filter read it): premultiply it now.
    if (y) finishRow(out - stride, int(w), int(y - 1), premultiply, info, all);
  }
  // The last row has no successor to finish it inside the loop.
  finishRow(base + (h - 1) * stride, int(w), int(h - 1), premultiply, info, all);
  // Cuts off the h bytes that the filter bytes took up.
  pixels.resize(stride * h);
  info.opaque = all == 255;
  width = int(w);
  height = int(h);
  alpha = info;
  return FastResult::Done;
}

// `rows` is passed in because a longjmp out of this frame would skip the destructor of a vector
// made here.
bool encodeRgba(png_structp png, png_infop info, const uint8_t* pixels, int w, int h,
                std::vector<png_bytep>& rows, PngWriteState& s) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &s, writeToString, flushNothing);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  // libpng's row type is not const, but writing only reads the rows.
  for (int y = 0; y < h; ++y) rows[size_t(y)] = const_cast<png_bytep>(pixels + size_t(y) * w * 4);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

// --- the fast writer ---------------------------------------------------------------------

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

void putBe32(std::string& out, uint32_t v) {
  const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  out.append(b, 4);
}

// The length field counts the body alone, while the checksum starts at the type; `start` is
// therefore taken after the length is written. An empty chunk may pass null data.
void putChunk(std::string& out, const char type[4], const uint8_t* data, size_t size) {
  putBe32(out, uint32_t(size));
  const size_t start = out.size();
  out.append(type, 4);
  if (size) out.append(reinterpret_cast<const char*>(data), size);
  putBe32(out, uint32_t(libdeflate_crc32(0, out.data() + start, size + 4)));
}

// 8-bit RGBA, not interlaced: the first row unfiltered, every other row filtered "up" (a
// screen's rows mostly repeat the one above), deflated in one call at libdeflate's level 1.
std::optional<std::string> encodeFast(const uint8_t* pixels, int w, int h) {
  constexpr int kLevel = 1;
  // Kept per thread, so repeated captures do not allocate a compressor each time.
  thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(kLevel));
  if (!compressor) return std::nullopt;
  const size_t stride = size_t(w) * 4;
  std::vector<uint8_t> raw(size_t(h) * (stride + 1));
  for (int y = 0; y < h; ++y) {
    uint8_t* out = raw.data() + size_t(y) * (stride + 1);
    const uint8_t* row = pixels + size_t(y) * stride;
    if (y == 0) {
      out[0] = 0;
      std::memcpy(out + 1, row, stride);
      continue;
    }
    out[0] = 2;
    const uint8_t* above = row - stride;
    // Differences wrap modulo 256 and the reader's sum wraps back: 5 below 10 is stored as 251,
    // and 251 + 10 gives 5 again.
    for (size_t i = 0; i < stride; ++i) out[1 + i] = uint8_t(row[i] - above[i]);
  }
  // Sized for the worst case, so incompressible pixels fit too.
  std::vector<uint8_t> packed(libdeflate_zlib_compress_bound(compressor.get(), raw.size()));
  const size_t packedSize =
      libdeflate_zlib_compress(compressor.get(), raw.data(), raw.size(), packed.data(), packed.size());
  if (packedSize == 0) return std::nullopt;

  std::string out;
  // Signature 8, IHDR 25, IDAT framing 12 and IEND 12 make 57 bytes around the packed data, so 64
  // avoids a second allocation.
  out.reserve(packedSize + 64);
  out.append("\x89PNG\r\n\x1a\n", 8);
  uint8_t header[13] = {};
  for (int i = 0; i < 4; ++i) {
    // High byte first: a width of 300 is stored as 0, 0, 1, 44.
    header[i] = uint8_t(uint32_t(w) >> (24 - 8 * i));
    header[4 + i] = uint8_t(uint32_t(h) >> (24 - 8 * i));
  }
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA; compression, filter method and interlace stay 0
  putChunk(out, "IHDR", header, sizeof header);
  putChunk(out, "IDAT", packed.data(), packedSize);
  putChunk(out, "IEND", nullptr, 0);
  return out;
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

// A caller that passes `error` gets the message there and nothing is logged. `bytes` is cleared
// but keeps its capacity, which pays off when the same string is used again.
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
  // Only a hint for the reservation; the loop reads until nothing more comes, whatever this says.
  const long end = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  bytes.clear();
  if (end > 0) bytes.reserve(size_t(end));
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  // fread() returns 0 both at the end and on an error, so the two are told apart here, while the
  // file is still open.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return fail("cannot read picture \"" + path + "\"");
  return true;
}

}  // namespace

// The pixels keep straight alpha, and the path doubles as the name in messages.
std::optional<Image> Image::loadPng(const std::string& path) {
  std::string bytes;
  if (!readFile(path, bytes)) return std::nullopt;
  return loadPngFromMemory(bytes.data(), bytes.size(), path);
}

std::optional<Image> Image::loadPngFromMemory(const void* data, size_t size, std::string_view name,
                                              PngReader reader) {
  return decode(data, size, name, false, nullptr, nullptr, reader);
}

// `reuse` lends its memory to the new picture and is left moved-from on success. If the file
// cannot be read it is not touched.
std::optional<Image> Image::loadPremultipliedPng(const std::string& path, std::vector<uint8_t>* reuse,
                                                 std::string* error, PngReader reader) {
  thread_local std::string bytes;  // the file, read into memory that stays mapped
  if (!readFile(path, bytes, error)) return std::nullopt;
  auto img = decode(bytes.data(), bytes.size(), path, true, reuse, error, reader);
  // Has the summary ready before the picture is handed out. It costs nothing after the fast reader
  // and one scan after libpng.
  if (img) img->alphaInfo();
  return img;
}

// Leaves an empty picture behind. The returned buffer can serve as `reuse` for a later load.
std::vector<uint8_t> Image::releasePixels() {
  std::vector<uint8_t> out = std::move(pixels_);
  pixels_.clear();
  width_ = height_ = 0;
  alphaKnown_ = false;
  return out;
}

// Scans the pixels once and then answers from the cache until an edit clears alphaKnown_. Although
// const, the first call writes fields, so it must not run on two threads at once.
const AlphaInfo& Image::alphaInfo() const {
  if (alphaKnown_) return alpha_;
  AlphaInfo info;
  // A picture without pixels does not count as opaque.
  info.opaque = !pixels_.empty();
  // Starts as an inverted box, so the first visible row sets all four edges.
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
  // With no visible pixel the box was never widened, and `info` keeps its default one.
  if (x1 > x0) {
    info.x0 = x0, info.y0 = y0, info.x1 = x1, info.y1 = y1;
  }
  alpha_ = info;
  alphaKnown_ = true;
  return alpha_;
}

// Every failure goes through `bad`, which hands the message to `error` or else logs it. The libpng
// path leaves the alpha summary unknown, so alphaInfo() works it out on demand.
std::optional<Image> Image::decode(const void* data, size_t size, std::string_view name, bool premultiply,
                                   std::vector<uint8_t>* reuse, std::string* error, PngReader reader) {
  auto bad = [&](std::string_view why) {
    std::string line = "bad picture \"" + std::string(name) + "\": " + std::string(why);
    if (error) {
      *error = std::move(line);
    } else {
      logWarn(kLog, line);
    }
    return std::nullopt;
  };
  // The size test comes first because the comparison reads eight bytes.
  if (!data || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0) {
    return bad(size == 0 ? "empty" : "not a PNG file");
  }
  if (reader == PngReader::Fast) {
    Image img;
    std::vector<uint8_t> pixels;
    if (reuse) pixels = std::move(*reuse);
    std::string why;
    switch (decodeFast(static_cast<const uint8_t*>(data), size, premultiply, pixels, img.width_, img.height_,
                       img.alpha_, why)) {
      case FastResult::Done:
        img.pixels_ = std::move(pixels);
        img.premultiplied_ = premultiply;
        img.alphaKnown_ = true;
        return img;
      case FastResult::Failed:
        if (reuse) *reuse = std::move(pixels);
        return bad(why);
      case FastResult::NotMine:
        // Handed back so that the libpng path below can take the same memory again.
        if (reuse) *reuse = std::move(pixels);
        break;
    }
  }
  PngReadState s;
  s.data = static_cast<const uint8_t*>(data);
  s.size = size;
  s.premultiply = premultiply;
  if (reuse) s.pixels = std::move(*reuse);
  // libpng keeps the address of `s.error`, so `s` has to outlive the read struct.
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
    // Rows read one at a time are premultiplied already, so only the flag is set for them.
    // Multiplying again would darken them: 200 at alpha 128 becomes 100, and then 50.
    if (s.interlaced) {
      img.premultiply();
    } else {
      img.premultiplied_ = true;
    }
  }
  return img;
}

// PNG stores straight alpha, so a premultiplied picture is converted on a copy and this one stays
// unchanged. Returns nullopt for an empty picture or a failed encoder.
std::optional<std::string> Image::encodePng(PngWriter writer) const {
  if (empty()) return std::nullopt;
  const Image* src = this;
  Image straight;
  if (premultiplied_) {
    straight = *this;
    straight.unpremultiply();
    src = &straight;
  }
  if (writer == PngWriter::Fast) return encodeFast(src->data(), width_, height_);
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

bool Image::savePng(const std::string& path, PngWriter writer) const {
  // Encoding comes before the file is opened, so a failure here leaves an existing file as it was.
  auto bytes = encodePng(writer);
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
  // fclose() stands first so that it runs even after a short write; its result counts because
  // buffered bytes may fail to be written only then.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) logError(kLog, "cannot write picture \"" + path + "\"");
  return ok;
}

// Returns the bytes as stored, so the colour is premultiplied if the picture is. The range is only
// asserted.
Color4B Image::pixel(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width_ && y < height_);
  const uint8_t* p = pixels_.data() + (size_t(y) * width_ + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Stores `c` unconverted; in a premultiplied picture the caller must pass a premultiplied colour.
void Image::setPixel(int x, int y, Color4B c) {
  alphaKnown_ = false;
  assert(x >= 0 && y >= 0 && x < width_ && y < height_);
  uint8_t* p = pixels_.data() + (size_t(y) * width_ + x) * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

// The flag makes a second call harmless, as multiplying twice would darken the colours.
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
      // Adding a / 2 rounds to nearest. The round trip is not exact: 200 at alpha 128 was stored
      // as 100 and returns as 25564 / 128 = 199. Clear pixels become black, their colour being
      // lost.
      unsigned c = a ? (pixels_[i + k] * 255 + a / 2) / a : 0;
      // A colour above its alpha would overflow a byte: 200 at alpha 100 gives 510, stored as 255.
      pixels_[i + k] = uint8_t(c > 255 ? 255 : c);
    }
  }
  premultiplied_ = false;
}

// Swaps rows from both ends towards the middle. With a height of 5, rows 0 and 4 and rows 1 and 3
// change places, and row 2 stays.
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

// Colours are not touched, so a premultiplied picture keeps the look it has over black.
void Image::makeOpaque() {
  alphaKnown_ = false;
  for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
}

}  // namespace gd
