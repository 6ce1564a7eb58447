// PNG reading and writing: round trips, the formats that are converted to RGBA, and bad
// bytes of every kind (no crash, no picture, one log line).

#include "engine/render/image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "png_write_support.h"

namespace gd {
namespace {

// Writes a PNG of any colour type and depth with libpng directly, for the converter cases.
std::string encodeRaw(int w, int h, int colorType, int depth, const std::vector<uint8_t>& rows,
                      bool interlace, const std::vector<png_color>& palette = {},
                      const std::vector<uint8_t>& trns = {}) {
  // Filters, compression level and buffer size are not passed on, so they keep the defaults of
  // PngWrite.
  return test::writePng(
      w, h, rows,
      {.colorType = colorType, .depth = depth, .interlace = interlace, .palette = palette, .trns = trns});
}

// Alpha falls as x * y grows, so pixels away from the top row and left column are translucent and
// a reader that drops or premultiplies alpha is noticed. The largest picture made here is 16 x 16,
// where 255 - 15 * 15 leaves alpha 30.
Image pattern(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, {uint8_t(x * 17), uint8_t(y * 29), uint8_t((x + y) * 5), uint8_t(255 - x * y)});
  return img;
}

TEST(ImagePng, RoundTripKeepsEveryByteWithEitherWriterAndReader) {
  // A small pattern, a single row, and noise large enough for several deflate blocks.
  Image noise(300, 211);
  std::mt19937 rng(7);
  // A cycle of 97 bytes has 60 random ones, then 37 whose value changes only once in 4000 bytes,
  // so the compressor meets both data it cannot shrink and runs that it can. The fixed seed gives
  // the same picture in each run.
  for (size_t i = 0; i < noise.byteSize(); ++i) noise.data()[i] = uint8_t(i % 97 < 60 ? rng() : i / 4000);
  const Image images[] = {pattern(13, 7), pattern(9, 1), noise};
  for (PngWriter writer : {PngWriter::Libpng, PngWriter::Fast}) {
    for (const Image& img : images) {
      auto bytes = img.encodePng(writer);
      ASSERT_TRUE(bytes);
      // Crossing writers with readers shows that a file from one implementation is also understood
      // by the other.
      for (PngReader reader : {PngReader::Fast, PngReader::Libpng}) {
        const std::string label = std::string(writer == PngWriter::Fast ? "fast" : "libpng") + " writer, " +
                                  (reader == PngReader::Fast ? "fast" : "libpng") + " reader, " +
                                  std::to_string(img.width()) + " x " + std::to_string(img.height());
        auto back = Image::loadPngFromMemory(bytes->data(), bytes->size(), "round trip", reader);
        ASSERT_TRUE(back) << label;
        ASSERT_EQ(back->width(), img.width()) << label;
        ASSERT_EQ(back->height(), img.height()) << label;
        EXPECT_FALSE(back->isPremultiplied()) << label;
        EXPECT_EQ(std::vector<uint8_t>(back->data(), back->data() + back->byteSize()),
                  std::vector<uint8_t>(img.data(), img.data() + img.byteSize()))
            << label;
      }
    }
  }
}

// At alpha 128 a red of 200 is stored as 200 * 128 / 255 = 100, and saving has to divide it back:
// 100 * 255 / 128 = 199. That rounding is why the colours get a tolerance of 2, while alpha is not
// scaled and must match exactly.
TEST(ImagePng, APremultipliedImageIsSavedWithStraightAlpha) {
  Image img(2, 1, {200, 100, 50, 128});
  img.premultiply();
  EXPECT_EQ(img.pixel(0, 0).r, 100);
  auto path = std::filesystem::temp_directory_path() / "gd-image-premul.png";
  ASSERT_TRUE(img.savePng(path.string()));
  auto back = Image::loadPng(path.string());
  std::filesystem::remove(path);
  ASSERT_TRUE(back);
  Color4B c = back->pixel(1, 0);
  EXPECT_NEAR(c.r, 200, 2);
  EXPECT_NEAR(c.g, 100, 2);
  EXPECT_NEAR(c.b, 50, 2);
  EXPECT_EQ(c.a, 128);
}

struct FormatCase {
  const char* name;
  std::string bytes;
  Color4B first, last;  // pixels (0, 0) and (1, 0) after conversion
};

std::vector<FormatCase> formatCases() {
  std::vector<FormatCase> v;
  v.push_back({"rgb",
               encodeRaw(2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}, false),
               {10, 20, 30, 255},
               {40, 50, 60, 255}});
  v.push_back({"gray",
               encodeRaw(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 200}, false),
               {0, 0, 0, 255},
               {200, 200, 200, 255}});
  v.push_back({"gray_alpha",
               encodeRaw(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {90, 10, 180, 250}, false),
               {90, 90, 90, 10},
               {180, 180, 180, 250}});
  // 1-bit grey: 0b10 in the top bits -> white, black.
  v.push_back({"gray1",
               encodeRaw(2, 1, PNG_COLOR_TYPE_GRAY, 1, {0x80}, false),
               {255, 255, 255, 255},
               {0, 0, 0, 255}});
  // The row bytes are palette indices: the first pixel takes entry 1, opaque, and the second entry
  // 0, whose alpha of 77 comes from the transparency list.
  v.push_back(
      {"palette_trns",
       encodeRaw(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, false, {{1, 2, 3}, {250, 128, 0}}, {77, 255}),
       {250, 128, 0, 255},
       {1, 2, 3, 77}});
  // Samples are two bytes, high byte first, and shrink to eight bits: 0x8000 becomes 128 and
  // 0x1234 becomes 18.
  v.push_back({"rgb16",
               encodeRaw(2, 1, PNG_COLOR_TYPE_RGB, 16,
                         {0xff, 0xff, 0, 0, 0x80, 0x00, 0, 0, 0xff, 0xff, 0x12, 0x34}, false),
               {255, 0, 128, 255},
               {0, 255, 18, 255}});
  v.push_back({"rgba16",
               encodeRaw(1, 1, PNG_COLOR_TYPE_RGBA, 16, {0xff, 0xff, 0, 0, 0, 0, 0x80, 0x00}, false),
               {255, 0, 0, 128},
               {255, 0, 0, 128}});
  // Nine pixels a side reach past Adam7's 8 x 8 block. Pixel (0, 0) is stored in the first pass
  // and (1, 0) only in the sixth, so the check fails unless the passes are merged.
  std::vector<uint8_t> rows;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      rows.push_back(uint8_t(x * 20));
      rows.push_back(uint8_t(y * 20));
      rows.push_back(7);
    }
  v.push_back(
      {"interlaced", encodeRaw(9, 9, PNG_COLOR_TYPE_RGB, 8, rows, true), {0, 0, 7, 255}, {20, 0, 7, 255}});
  return v;
}

TEST(ImagePng, OtherFormatsAreConvertedToRgba8) {
  for (const FormatCase& c : formatCases()) {
    SCOPED_TRACE(c.name);
    auto img = Image::loadPngFromMemory(c.bytes.data(), c.bytes.size(), c.name);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixel(0, 0), c.first);
    // The rgba16 picture is one pixel wide and has no pixel (1, 0).
    if (img->width() > 1) {
      EXPECT_EQ(img->pixel(1, 0), c.last);
    }
  }
}

TEST(ImagePng, BadBytesGiveNoPictureAndOneLogLine) {
  const std::string good = *pattern(16, 16).encodePng();
  std::vector<std::pair<std::string, std::string>> cases;
  cases.emplace_back("zero bytes", "");
  cases.emplace_back("eight bytes of signature only", good.substr(0, 8));
  cases.emplace_back("not a PNG", "GIF89a this is not a picture at all");
  // The cuts follow the chunk layout: 12 ends after the first chunk's length field, 33 right after
  // the header chunk (8 + 4 + 4 + 13 + 4), and 40 inside the next chunk's type. The closing chunk
  // is 12 bytes, so size - 13 also takes a byte of the chunk before it, and size - 1 loses just
  // the last checksum byte.
  for (size_t cut : {12ul, 33ul, 40ul, good.size() / 2, good.size() - 13, good.size() - 1})
    cases.emplace_back("truncated at " + std::to_string(cut), good.substr(0, cut));
  std::string broken = good;  // valid header, damaged image data (CRC no longer matches)
  for (size_t i = 60; i < broken.size() - 20; i += 7) broken[i] = char(broken[i] ^ 0x5a);
  cases.emplace_back("broken body", broken);
  std::string huge = good;  // header claims 100000 x 100000 (CRC fixed up)
  // PNG stores its integers high byte first, whatever the machine's own order.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) huge[at + size_t(k)] = char(v >> (24 - 8 * k));
  };
  put32(16, 100000);
  put32(20, 100000);
  // The checksum covers the chunk type and its 13 data bytes, 17 from offset 12, and sits at
  // offset 29. Without the new value the file would be rejected for its checksum and the size
  // would not be put to the test.
  put32(29, uint32_t(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(huge.data() + 12), 17)));
  cases.emplace_back("huge header", huge);
  std::mt19937 rng(7);
  for (int i = 0; i < 20; ++i) {
    std::string noise = good.substr(0, 8);  // the signature, then noise
    for (int k = 0; k < 300; ++k) noise.push_back(char(rng()));
    cases.emplace_back("signature then noise " + std::to_string(i), noise);
    std::string mutated = good;
    for (int k = 0; k < 5; ++k) mutated[8 + rng() % (mutated.size() - 8)] = char(rng());
    cases.emplace_back("mutated " + std::to_string(i), mutated);
  }

  std::vector<std::string> lines;
  setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  setLogToStderr(false);
  for (const auto& [name, bytes] : cases) {
    // Emptied for each case, so that the count below belongs to this picture alone.
    lines.clear();
    auto img = Image::loadPngFromMemory(bytes.data(), bytes.size(), name);
    // A mutated file that is still refused falls through and must log its one line like the
    // others.
    if (name.rfind("mutated", 0) == 0 && img) continue;  // a mutation may miss every checked byte
    EXPECT_FALSE(img) << name;
    ASSERT_EQ(lines.size(), 1u) << name;
    EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
  }
  lines.clear();
  EXPECT_FALSE(Image::loadPng("/nonexistent/picture.png"));
  EXPECT_EQ(lines.size(), 1u);
  setLogToStderr(true);
  setLogSink(nullptr);
}

TEST(ImagePng, SavingToAnUnwritablePlaceFails) {
  setLogToStderr(false);
  EXPECT_FALSE(pattern(2, 2).savePng("/nonexistent/dir/x.png"));
  // An empty image is refused for having no pixels, not because of the path.
  EXPECT_FALSE(Image().savePng("/tmp/gd-empty.png"));
  setLogToStderr(true);
}

}  // namespace
}  // namespace gd
