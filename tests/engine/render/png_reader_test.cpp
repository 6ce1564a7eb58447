// The fast PNG reader against libpng: the same bytes for every picture of the asset build and
// for pictures written with every row filter, and the same refusal of damaged files.

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "png_write_support.h"

namespace gd {
namespace {

namespace fs = std::filesystem;

// An 8-bit RGBA PNG written by libpng with the given row filters and a small compression
// buffer (so the image data comes in several IDAT chunks).
std::string encodeFiltered(int w, int h, const std::vector<uint8_t>& rgba, int filters, int level) {
  test::PngWrite o;
  o.filters = filters;
  o.level = level;
  o.bufferSize = 256;
  return test::writePng(w, h, rgba, o);
}

// A PNG put together by hand: IHDR for w x h RGBA, one IDAT holding `raw` (filter bytes and
// pixels) compressed by zlib, IEND; CRCs right.
std::string assemble(int w, int h, const std::string& raw) {
  // The length counts the body alone, while the checksum covers type and body. A chunk with an
  // empty body, such as IEND, is therefore 4 + 4 + 4 = 12 bytes long, which the tests below rely
  // on when they cut it off.
  auto chunk = [](const char* type, const std::string& body) {
    std::string c;
    auto put32 = [&c](uint32_t v) {
      for (int k = 0; k < 4; ++k) c.push_back(char(v >> (24 - 8 * k)));
    };
    put32(uint32_t(body.size()));
    const std::string typed = std::string(type, 4) + body;
    c += typed;
    put32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
    return c;
  };
  std::string ihdr;
  for (uint32_t v : {uint32_t(w), uint32_t(h)})
    for (int k = 0; k < 4; ++k) ihdr.push_back(char(v >> (24 - 8 * k)));
  // Depth 8, colour type 6 (RGBA), then zeros for compression, filter method and no interlacing.
  // The length is given because the literal contains zero bytes and would otherwise end at the
  // first of them.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  // compressBound gives the worst case. compress then sets n to the size really used, and the
  // string is cut to it so that no padding gets into the chunk.
  uLongf n = compressBound(uLong(raw.size()));
  std::string z(n, '\0');
  compress(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(raw.data()),
           uLong(raw.size()));
  z.resize(n);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", z) + chunk("IEND", "");
}

// The sizes are asserted before memcmp, so it cannot read past the shorter picture. A failed
// ASSERT leaves only this helper; the calling test goes on.
void expectSame(const Image& fast, const Image& reference, const std::string& name) {
  ASSERT_EQ(fast.width(), reference.width()) << name;
  ASSERT_EQ(fast.height(), reference.height()) << name;
  EXPECT_EQ(fast.isPremultiplied(), reference.isPremultiplied()) << name;
  ASSERT_EQ(fast.byteSize(), reference.byteSize()) << name;
  EXPECT_EQ(0, std::memcmp(fast.data(), reference.data(), fast.byteSize())) << name;
  const AlphaInfo& a = fast.alphaInfo();
  const AlphaInfo& b = reference.alphaInfo();
  EXPECT_EQ(a.opaque, b.opaque) << name;
  EXPECT_EQ(std::vector<int>({a.x0, a.y0, a.x1, a.y1}), std::vector<int>({b.x0, b.y0, b.x1, b.y1})) << name;
}

TEST(PngReader, EveryPictureOfTheAssetBuildDecodesAsLibpngDecodesIt) {
  std::vector<uint8_t> reused;
  int pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(GLOWDAY_ASSET_DIR)) {
    if (entry.path().extension() != ".png") continue;
    const std::string path = entry.path().string();
    std::string error;
    // The fast reader gets the recycled buffer and libpng a fresh one, so pixels left over from
    // the previous picture would show as a difference.
    auto fast = Image::loadPremultipliedPng(path, &reused, &error, PngReader::Fast);
    auto reference = Image::loadPremultipliedPng(path, nullptr, &error, PngReader::Libpng);
    ASSERT_TRUE(fast && reference) << path << ": " << error;
    expectSame(*fast, *reference, path);
    // This has to follow the comparison, because it takes the pixels away from the image.
    reused = fast->releasePixels();  // the next picture decodes into this one's buffer
    ++pictures;
  }
  // With no pictures found the loop would compare nothing and the test would pass, so a minimum is
  // asked for.
  EXPECT_GT(pictures, 100) << "the asset build's pictures were not found";
}

TEST(PngReader, EveryRowFilterStraightAndPremultipliedMatchesLibpng) {
  struct Case {
    const char* name;
    int filters;
  };
  // A single flag forces that filter on the rows; PNG_ALL_FILTERS lets libpng choose for each row,
  // so filters can change within a picture.
  const Case cases[] = {{"none", PNG_FILTER_NONE}, {"sub", PNG_FILTER_SUB},     {"up", PNG_FILTER_UP},
                        {"avg", PNG_FILTER_AVG},   {"paeth", PNG_FILTER_PAETH}, {"all", PNG_ALL_FILTERS}};
  std::mt19937 rng(11);
  for (const Case& c : cases) {
    // The narrow sizes reach the edges of the filters: in 1 x 1 the pixel has no neighbour to the
    // left or above, and in 1 x 40 no row has a left neighbour.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 7}, std::pair{64, 33}, std::pair{1, 40}}) {
      std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
      // Colours are noise. About a third of the alpha values are 255 and the others are random, so
      // opaque and translucent pixels are mixed in each larger picture.
      for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = uint8_t(i % 4 == 3 ? (rng() % 3 ? rng() : 255) : rng());
      const std::string bytes = encodeFiltered(w, h, rgba, c.filters, 6);
      const std::string name = std::string(c.name) + " " + std::to_string(w) + "x" + std::to_string(h);
      SCOPED_TRACE(name);
      auto fast = Image::loadPngFromMemory(bytes.data(), bytes.size(), name, PngReader::Fast);
      auto reference = Image::loadPngFromMemory(bytes.data(), bytes.size(), name, PngReader::Libpng);
      ASSERT_TRUE(fast && reference);
      expectSame(*fast, *reference, name);
      // Two readers could agree on the same wrong pixels, so the result is also held against the
      // source.
      EXPECT_EQ(0, std::memcmp(fast->data(), rgba.data(), rgba.size())) << "the pixels as written";

      const fs::path file = fs::path(::testing::TempDir()) / "png_reader_case.png";
      // The stream is a temporary that closes at the end of the statement, so the file is complete
      // when the readers open it.
      std::ofstream(file, std::ios::binary) << bytes;
      std::string error;
      auto fastPre = Image::loadPremultipliedPng(file.string(), nullptr, &error, PngReader::Fast);
      auto refPre = Image::loadPremultipliedPng(file.string(), nullptr, &error, PngReader::Libpng);
      ASSERT_TRUE(fastPre && refPre) << error;
      expectSame(*fastPre, *refPre, name + " premultiplied");
    }
  }
}

TEST(PngReader, DamagedPicturesFailWithOneLineAsLibpngDoes) {
  const int w = 5, h = 4;
  std::string raw;
  // Each row is one filter byte and 5 * 4 = 20 pixel bytes, so 21 bytes a row and 84 in all.
  for (int y = 0; y < h; ++y) {
    raw.push_back(char(y % 5));  // every filter in turn
    for (int x = 0; x < w * 4; ++x) raw.push_back(char(x * 13 + y));
  }
  const std::string good = assemble(w, h, raw);
  std::vector<std::pair<std::string, std::string>> cases;
  {
    std::string badFilter = raw;
    // Row 2 starts at 2 * 21 = 42, and its first byte is the filter type. PNG defines types 0 to
    // 4.
    badFilter[size_t(2) * (w * 4 + 1)] = 7;  // row 2: no such filter
    cases.emplace_back("bad filter byte", assemble(w, h, badFilter));
  }
  // Drops the last 21 bytes, leaving 63. The chunk checksums and the zlib stream are in order, so
  // only the missing row can give the picture away.
  cases.emplace_back("a row short", assemble(w, h, raw.substr(0, raw.size() - (w * 4 + 1))));
  {
    // The zlib checksum's last byte flipped, the chunk's CRC put right again.
    std::string z = good;
    // The IEND name follows its 4-byte length, and before that come the 4 checksum bytes of the
    // IDAT. The byte just in front of those is the last one of the zlib stream.
    const size_t idatEnd = z.find("IEND") - 4 - 4;  // the IDAT's CRC starts here
    z[idatEnd - 1] = char(z[idatEnd - 1] ^ 0x01);
    const size_t idatType = z.find("IDAT");
    // Computed over type and data, without the length. With the old checksum this would be the
    // same case as the bad IDAT CRC below and the zlib checksum would not be tested.
    const uint32_t crc =
        uint32_t(crc32(0, reinterpret_cast<const Bytef*>(z.data() + idatType), uInt(idatEnd - idatType)));
    for (int k = 0; k < 4; ++k) z[idatEnd + size_t(k)] = char(crc >> (24 - 8 * k));
    cases.emplace_back("bad adler32", z);
  }
  {
    std::string crc = good;
    // Four bytes of type and two of zlib header come first, so this is the first byte of the
    // compressed data proper.
    crc[crc.find("IDAT") + 6] ^= 0x20;  // image data changed, CRC left
    cases.emplace_back("bad IDAT CRC", crc);
  }
  // IEND is 12 bytes long, so just that chunk goes and the image data stays whole.
  cases.emplace_back("no IEND", good.substr(0, good.size() - 12));
  cases.emplace_back("cut in the IDAT", good.substr(0, good.find("IDAT") + 10));

  // The undamaged picture must read in both readers, or the failures below could come from the way
  // assemble builds the file.
  auto reference = Image::loadPngFromMemory(good.data(), good.size(), "good", PngReader::Libpng);
  auto fast = Image::loadPngFromMemory(good.data(), good.size(), "good", PngReader::Fast);
  ASSERT_TRUE(reference && fast) << "the undamaged picture reads";
  expectSame(*fast, *reference, "good");

  std::vector<std::string> lines;
  setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  setLogToStderr(false);
  for (const auto& [name, bytes] : cases) {
    for (PngReader reader : {PngReader::Fast, PngReader::Libpng}) {
      lines.clear();
      auto img = Image::loadPngFromMemory(bytes.data(), bytes.size(), name, reader);
      EXPECT_FALSE(img) << name << (reader == PngReader::Fast ? " (fast)" : " (libpng)");
      ASSERT_EQ(lines.size(), 1u) << name;
      EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
    }
  }
  setLogToStderr(true);
  setLogSink(nullptr);

  // A failed decode hands the lent buffer back.
  const fs::path file = fs::path(::testing::TempDir()) / "png_reader_bad.png";
  // The first case is the bad filter byte, and the check for the word filter in the error depends
  // on that order.
  std::ofstream(file, std::ios::binary) << cases[0].second;
  std::vector<uint8_t> lent(4096);
  std::string error;
  EXPECT_FALSE(Image::loadPremultipliedPng(file.string(), &lent, &error));
  EXPECT_NE(error.find("filter"), std::string::npos) << error;
  // The picture needs only 5 * 4 * 4 = 80 bytes, so a capacity of 4096 or more points to the lent
  // buffer and not to a new one.
  EXPECT_GE(lent.capacity(), 4096u);
}

}  // namespace
}  // namespace gd
