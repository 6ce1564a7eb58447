// Pictures decoded on the worker threads: the premultiplying decoder gives what loading then
// premultiplying gives, a preload fills the cache as addImage would, skipping missing, bad
// and fresh pictures, and a prefetch hands its pictures to addImage and preload without a
// second decode.

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "tests/engine/render/render_test_support.h"

namespace gd::test {
namespace {

struct Preload : RenderTest {};

// The salt shifts red and alpha, so pictures of the same size still differ. Alpha runs through
// many values and wraps at 256, which gives premultiplying a wide range of roundings to get right.
Image gradient(int w, int h, int salt) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(
          x, y, {uint8_t(x * 3 + salt), uint8_t(y * 5), uint8_t(x ^ y), uint8_t((x + y * 7 + salt) % 256)});
  return img;
}

TEST_F(Preload, ThePremultiplyingDecoderMatchesLoadingThenPremultiplying) {
  const std::string path = writePicture("g.png", gradient(37, 21, 9));
  auto plain = Image::loadPng(path);
  ASSERT_TRUE(plain);
  plain->premultiply();
  // The picture needs only 37 * 21 * 4 = 3108 bytes, so the result must report its own size and
  // not the buffer's, and any byte the decoder fails to write would show up as 0xAB in the
  // comparison.
  std::vector<uint8_t> reuse(100000, 0xAB);  // a bigger, dirty buffer from an earlier decode
  auto fused = Image::loadPremultipliedPng(path, &reuse);
  ASSERT_TRUE(fused);
  EXPECT_TRUE(fused->isPremultiplied());
  ASSERT_EQ(fused->byteSize(), plain->byteSize());
  // Equal to the byte, so the decoder has to round just as premultiply() does.
  EXPECT_EQ(std::memcmp(fused->data(), plain->data(), plain->byteSize()), 0);
  EXPECT_EQ(fused->alphaInfo().x0, 0);

  std::string error;
  std::ofstream(dir_ + "/bad.png") << "not a picture";
  // The buffer is optional, and the reason for a failure comes back in the string, with the file's
  // name in it.
  EXPECT_FALSE(Image::loadPremultipliedPng(dir_ + "/bad.png", nullptr, &error));
  EXPECT_NE(error.find("bad.png"), std::string::npos);
}

TEST_F(Preload, APreloadFillsTheCacheAsAddImageWouldAndSkipsWhatItCannotOrNeedNot) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) {
    // Widths go up by 30, from 40 to 370, so a texture filed under the wrong name by the parallel
    // decoding is caught by the width check below.
    names.push_back("p" + std::to_string(i) + ".png");
    writePicture(names.back(), gradient(40 + i * 30, 30 + i * 5, i));
  }
  std::ofstream(dir_ + "/broken.png") << "not a picture";
  names.push_back("broken.png");
  names.push_back("missing.png");
  names.push_back("p3.png");  // twice

  // Of the 15 names, twelve count: the broken and the missing picture give no texture, and the
  // second p3.png adds none.
  EXPECT_EQ(TextureCache::shared().preload(names), 12);
  EXPECT_EQ(TextureCache::shared().size(), 12u);
  EXPECT_EQ(TextureCache::shared().preload(names), 0) << "all fresh";
  for (int i = 0; i < 12; ++i) {
    const std::string name = "p" + std::to_string(i) + ".png";
    Texture* cached = TextureCache::shared().textureForKey(name);
    ASSERT_NE(cached, nullptr) << name;
    RefPtr<Texture> again = TextureCache::shared().addImage(name);
    EXPECT_EQ(again.get(), cached) << "addImage finds the preloaded texture";
    EXPECT_TRUE(cached->hasPremultipliedAlpha());
    EXPECT_EQ(cached->pixelsWide(), 40 + i * 30);
  }
  // What the preload left out, addImage still reports.
  EXPECT_EQ(TextureCache::shared().addImage("broken.png"), nullptr);
}

TEST_F(Preload, PrefetchedPicturesAreTakenOnceEachWithoutASecondDecode) {
  TextureCache& cache = TextureCache::shared();
  std::vector<std::string> names;
  for (int i = 0; i < 6; ++i) {
    names.push_back("f" + std::to_string(i) + ".png");
    writePicture(names.back(), gradient(20 + i * 10, 16, i));
  }
  // The cache is shared and its counter need not start at zero, so the test compares against this
  // starting value.
  const uint64_t decodes = cache.decodeCount();
  EXPECT_EQ(cache.prefetch(names), 6);
  EXPECT_EQ(cache.prefetch(names), 0) << "already on their way";
  EXPECT_EQ(cache.prefetchedCount(), 6u);
  EXPECT_EQ(cache.size(), 0u) << "no texture before one is asked for";

  RefPtr<Texture> first = cache.addImage("f2.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->pixelsWide(), 40);
  EXPECT_TRUE(first->hasPremultipliedAlpha());
  EXPECT_EQ(cache.prefetchedCount(), 5u);
  // f2.png already has a texture and is passed over, which leaves five.
  EXPECT_EQ(cache.preload(names), 5) << "the other five, taken from the prefetch";
  EXPECT_EQ(cache.prefetchedCount(), 0u);
  EXPECT_EQ(cache.decodeCount(), decodes + 6) << "each decoded once";
  EXPECT_EQ(cache.addImage("f2.png").get(), first.get());
}

TEST_F(Preload, APrefetchGoesWithTheCacheAndIsNotUsedForAPictureRewrittenSince) {
  TextureCache& cache = TextureCache::shared();
  writePicture("a.png", gradient(8, 8, 1));
  writePicture("b.png", gradient(8, 8, 2));
  std::ofstream(dir_ + "/broken.png") << "not a picture";
  // The broken picture is counted too: prefetch reports what it has started, and the failure only
  // comes out when addImage asks for the picture.
  ASSERT_EQ(cache.prefetch({"a.png", "b.png", "broken.png"}), 3);

  // Rewritten (another size, a later time) after its prefetch began: read again.
  writePicture("a.png", gradient(12, 8, 1));
  // A rewrite straight after the first write could get the same timestamp on a coarse file clock,
  // so the time is pushed forward by hand.
  std::filesystem::last_write_time(
      dir_ + "/a.png", std::filesystem::last_write_time(dir_ + "/a.png") + std::chrono::seconds(5));
  const uint64_t decodes = cache.decodeCount();
  RefPtr<Texture> a = cache.addImage("a.png");
  ASSERT_TRUE(a);
  // Width 12 is the new file; the prefetched picture was 8 wide.
  EXPECT_EQ(a->pixelsWide(), 12);
  EXPECT_EQ(cache.decodeCount(), decodes + 1);

  // A bad picture reports itself once, when it is asked for.
  std::vector<std::string> lines;
  setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  setLogToStderr(false);
  EXPECT_EQ(cache.addImage("broken.png"), nullptr);
  setLogToStderr(true);
  setLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("broken.png"), std::string::npos) << lines[0];

  cache.removeAllTextures();
  EXPECT_EQ(cache.prefetchedCount(), 0u) << "the prefetch goes with the cache";
  EXPECT_TRUE(cache.addImage("b.png"));
  // The two are a.png, read again, and b.png, whose prefetch was dropped. Asking for broken.png
  // added nothing, as its result came from the prefetch.
  EXPECT_EQ(cache.decodeCount(), decodes + 2) << "decoded again after the cache was emptied";
}

TEST_F(Preload, APreloadedPictureDrawsAsALoadedOne) {
  useFrame(64, 64, 64, 64);
  TextureAtlas::shared().setEnabled(false);  // two atlas cells sample a hair apart
  const std::string path = writePicture("pic.png", gradient(64, 64, 3));
  ASSERT_EQ(TextureCache::shared().preload({"pic.png"}), 1);
  RefPtr<Texture> pre = TextureCache::shared().addImage("pic.png");
  auto img = Image::loadPng(path);
  ASSERT_TRUE(img && pre);
  img->premultiply();
  // The reference texture is built by hand from the same file, without the cache.
  RefPtr<Texture> loaded = Texture::create(*img);
  auto frameOf = [&](Texture* t) {
    drawScene(*renderer_, nullptr);  // a cleared frame
    Quad q;
    // Each corner is position, colour, then texture coordinates. The second texture coordinate is
    // 1 at the bottom and 0 at the top, because image rows run downwards while y runs upwards.
    // White leaves the picture's colours as they are.
    q.bl = {0, 0, 255, 255, 255, 255, 0, 1};
    q.br = {64, 0, 255, 255, 255, 255, 1, 1};
    q.tl = {0, 64, 255, 255, 255, 255, 0, 0};
    q.tr = {64, 64, 255, 255, 255, 255, 1, 0};
    QuadDraw d;
    d.texture = t;
    renderer_->addQuads(0, d, &q, 1);
    // The quad has to be flushed before the frame is read back, or the pixels would not include
    // it.
    renderer_->flush();
    return renderer_->readFrame();
  };
  const Image a = frameOf(pre.get()), b = frameOf(loaded.get());
  ASSERT_EQ(a.byteSize(), b.byteSize());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.byteSize()), 0);
}

}  // namespace
}  // namespace gd::test
