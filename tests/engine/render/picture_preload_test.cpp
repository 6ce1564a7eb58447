// Pictures decoded on the worker threads: the premultiplying decoder gives what loading then
// premultiplying gives, and a preload fills the cache as addImage would, skipping missing,
// bad and fresh pictures.

#include <cstring>
#include <fstream>

#include "engine/render/texture.h"
#include "tests/engine/render/render_test_support.h"

namespace gd::test {
namespace {

struct Preload : RenderTest {};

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
  std::vector<uint8_t> reuse(100000, 0xAB);  // a bigger, dirty buffer from an earlier decode
  auto fused = Image::loadPremultipliedPng(path, &reuse);
  ASSERT_TRUE(fused);
  EXPECT_TRUE(fused->isPremultiplied());
  ASSERT_EQ(fused->byteSize(), plain->byteSize());
  EXPECT_EQ(std::memcmp(fused->data(), plain->data(), plain->byteSize()), 0);
  EXPECT_EQ(fused->alphaInfo().x0, 0);

  std::string error;
  std::ofstream(dir_ + "/bad.png") << "not a picture";
  EXPECT_FALSE(Image::loadPremultipliedPng(dir_ + "/bad.png", nullptr, &error));
  EXPECT_NE(error.find("bad.png"), std::string::npos);
}

TEST_F(Preload, APreloadFillsTheCacheAsAddImageWouldAndSkipsWhatItCannotOrNeedNot) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) {
    names.push_back("p" + std::to_string(i) + ".png");
    writePicture(names.back(), gradient(40 + i * 30, 30 + i * 5, i));
  }
  std::ofstream(dir_ + "/broken.png") << "not a picture";
  names.push_back("broken.png");
  names.push_back("missing.png");
  names.push_back("p3.png");  // twice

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

TEST_F(Preload, APreloadedPictureDrawsAsALoadedOne) {
  useFrame(64, 64, 64, 64);
  TextureAtlas::shared().setEnabled(false);  // two atlas cells sample a hair apart
  const std::string path = writePicture("pic.png", gradient(64, 64, 3));
  ASSERT_EQ(TextureCache::shared().preload({"pic.png"}), 1);
  RefPtr<Texture> pre = TextureCache::shared().addImage("pic.png");
  auto img = Image::loadPng(path);
  ASSERT_TRUE(img && pre);
  img->premultiply();
  RefPtr<Texture> loaded = Texture::create(*img);
  auto frameOf = [&](Texture* t) {
    renderer_->drawScene(nullptr);  // a cleared frame
    Quad q;
    q.bl = {0, 0, 255, 255, 255, 255, 0, 1};
    q.br = {64, 0, 255, 255, 255, 255, 1, 1};
    q.tl = {0, 64, 255, 255, 255, 255, 0, 0};
    q.tr = {64, 64, 255, 255, 255, 255, 1, 0};
    QuadDraw d;
    d.texture = t;
    renderer_->addQuads(0, d, &q, 1);
    renderer_->flush();
    return renderer_->readFrame();
  };
  const Image a = frameOf(pre.get()), b = frameOf(loaded.get());
  ASSERT_EQ(a.byteSize(), b.byteSize());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.byteSize()), 0);
}

}  // namespace
}  // namespace gd::test
