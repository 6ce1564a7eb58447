// Draw calls per frame: batching of sprites that share a texture, and across pictures
// through the atlas, without changing the draw order.

#include "engine/base/config.h"
#include "engine/render/read_back.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_test_support.h"

namespace gd::test {
namespace {

std::vector<RefPtr<Texture>> pictures(int n, int side = 8) {
  std::vector<RefPtr<Texture>> v;
  for (int i = 0; i < n; ++i) {
    Image img(side, side, {uint8_t(20 * i + 10), uint8_t(255 - 20 * i), uint8_t(7 * i), 255});
    img.premultiply();
    v.push_back(Texture::create(img));
  }
  return v;
}

struct Batching : RenderTest {
  RefPtr<Scene> scene = Scene::create();
  RefPtr<Sprite> add(Texture* t, Vec2 p) {
    auto s = Sprite::createWithTexture(t);
    s->setPosition(p);
    scene->addChild(s.get());
    return s;
  }
};

TEST_F(Batching, SpritesSharingOneTextureTakeOneDrawCall) {
  auto tex = pictures(1);
  for (int i = 0; i < 300; ++i) add(tex[0].get(), {float(i % 60) * 16, float(i / 60) * 16});
  drawScene(*renderer_, scene.get());
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
}

TEST_F(Batching, TenInterleavedPicturesShareAnAtlasPage) {
  auto tex = pictures(10);
  for (int i = 0; i < 200; ++i) add(tex[size_t(i % 10)].get(), {float(i % 20) * 40, float(i / 20) * 40});
  drawScene(*renderer_, scene.get());
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
  for (auto& t : tex) ASSERT_NE(t->atlasRegion(), nullptr);
}

TEST_F(Batching, WithoutTheAtlasEachPictureChangeIsADrawCall) {
  TextureAtlas::shared().setEnabled(false);
  auto tex = pictures(10);
  for (int i = 0; i < 50; ++i) add(tex[size_t(i % 10)].get(), {float(i) * 10, 100});
  drawScene(*renderer_, scene.get());
  EXPECT_EQ(renderer_->stats().drawCalls, 50);
}

TEST_F(Batching, BatchesSplitWhereBlendProgramOrGlobalZBreaksTheRun) {
  auto tex = pictures(2);
  auto big = [] {  // too large for the atlas
    Image img(config::kAtlasMaxPictureSide + 1, 4, {255, 255, 255, 255});
    img.premultiply();
    return Texture::create(img);
  }();
  EXPECT_EQ(big->atlasRegion(), nullptr);

  add(tex[0].get(), {10, 10});
  add(tex[1].get(), {20, 10});
  add(tex[0].get(), {30, 10})->setBlendFunc(BlendFunc::kAdditive);  // new run
  add(tex[1].get(), {40, 10});                                      // new run
  add(big.get(), {50, 10});                                         // its own texture
  add(tex[0].get(), {60, 10})
      ->setProgram(ShaderProgram::standard(ShaderProgram::Standard::PositionTextureColor));  // MVP: alone
  add(tex[1].get(), {70, 10});
  drawScene(*renderer_, scene.get());
  EXPECT_EQ(renderer_->stats().drawCalls, 6);

  // A sprite lifted by global z leaves the run of the others intact, drawn after them.
  scene->removeAllChildren();
  add(tex[0].get(), {10, 10});
  add(tex[1].get(), {20, 10})->setGlobalZOrder(5);
  add(tex[0].get(), {30, 10});
  drawScene(*renderer_, scene.get());
  EXPECT_EQ(renderer_->stats().drawCalls, 1) << "all from one page, one blend, one program";
}

TEST_F(Batching, InterleavedPicturesKeepTheirDrawOrder) {
  useFrame(64, 64, 64, 64);
  Image a(16, 16, {255, 0, 0, 255}), b(16, 16, {0, 0, 255, 255});
  a.premultiply();
  b.premultiply();
  auto ta = Texture::create(a), tb = Texture::create(b);
  // a, b, a at the same place: the last a shows; then b lifted by global z shows.
  add(ta.get(), {32, 32});
  auto mid = add(tb.get(), {32, 32});
  add(ta.get(), {32, 32});
  drawScene(*renderer_, scene.get());
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
  EXPECT_TRUE(near(framePixel(32, 32), {255, 0, 0, 255}));
  mid->setGlobalZOrder(1);
  drawScene(*renderer_, scene.get());
  EXPECT_TRUE(near(framePixel(32, 32), {0, 0, 255, 255}));
}

TEST_F(Batching, AtlasPicturesDoNotBleedIntoTheirNeighbours) {
  useFrame(64, 64, 64, 64);
  // Two pictures packed side by side, drawn magnified: the edges keep their own colour.
  Image a(4, 4, {255, 0, 0, 255}), b(4, 4, {0, 255, 0, 255});
  a.premultiply();
  b.premultiply();
  auto ta = Texture::create(a), tb = Texture::create(b);
  ASSERT_TRUE(ta->atlasRegion() && tb->atlasRegion());
  auto s = add(ta.get(), {32, 32});
  s->setScale(14);  // 56 x 56 points over 64 x 64 pixels
  drawScene(*renderer_, scene.get());
  for (int x = 5; x < 59; x += 3) {
    EXPECT_TRUE(near(framePixel(x, 32), {255, 0, 0, 255})) << "x " << x;
    EXPECT_TRUE(near(framePixel(32, x), {255, 0, 0, 255})) << "y " << x;
  }
}

TEST_F(Batching, RunsLongerThanOneIndexBufferAreSplit) {
  auto tex = pictures(1, 2);
  for (int i = 0; i < config::kMaxQuadsPerDraw + 10; ++i) add(tex[0].get(), {float(i % 900), float(i / 900)});
  drawScene(*renderer_, scene.get());
  EXPECT_EQ(renderer_->stats().drawCalls, 2);
}

TEST_F(Batching, AtlasReusesReleasedRegionsAndEmptiesPages) {
  TextureAtlas& atlas = TextureAtlas::shared();
  const int before = atlas.regionCount();
  {
    auto tex = pictures(5, 32);
    EXPECT_EQ(atlas.regionCount(), before + 5);
  }
  EXPECT_EQ(atlas.regionCount(), before);
  // Many more pictures than fit one page over time, made and dropped: pages are reused.
  for (int round = 0; round < 20; ++round) {
    auto tex = pictures(40, 200);
    for (auto& t : tex) ASSERT_NE(t->atlasRegion(), nullptr);
  }
  EXPECT_LE(atlas.pageCount(), 3);
}

// The pixels of the w x h rectangle at (x, y) of GL texture `name`, rows as uploaded.
std::vector<uint8_t> texturePixels(unsigned name, int x, int y, int w, int h) {
  std::vector<uint8_t> px(size_t(w) * h * 4);
  EXPECT_TRUE(readTexturePixels(name, x, y, w, h, px.data()));
  return px;
}

// The pixels of GL texture `name` (w x h), rows as uploaded.
std::vector<uint8_t> texturePixels(unsigned name, int w, int h) { return texturePixels(name, 0, 0, w, h); }

// A picture whose every pixel differs, with partial alpha.
Image patterned(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, {uint8_t(x * 9), uint8_t(y * 13), uint8_t(x ^ y), uint8_t(40 + x + y)});
  img.premultiply();
  return img;
}

TEST_F(Batching, AnAtlasedPictureGetsItsOwnTextureOnDemandWithItsPixels) {
  const Image a = patterned(13, 7), b = patterned(9, 11);
  RefPtr<Texture> ta = Texture::create(a), tb = Texture::create(b);
  ASSERT_NE(ta->atlasRegion(), nullptr);
  ASSERT_NE(tb->atlasRegion(), nullptr);
  const unsigned own = ta->name();
  ASSERT_NE(own, 0u);
  EXPECT_EQ(ta->name(), own);  // made once
  EXPECT_NE(own, ta->atlasRegion()->pageTexture);
  EXPECT_EQ(texturePixels(own, a.width(), a.height()),
            std::vector<uint8_t>(a.data(), a.data() + a.byteSize()));

  // Clearing the atlas leaves live pictures with their pixels in their own textures.
  TextureAtlas::shared().clear();
  EXPECT_EQ(tb->atlasRegion(), nullptr);
  ASSERT_NE(tb->name(), 0u);
  EXPECT_EQ(texturePixels(tb->name(), b.width(), b.height()),
            std::vector<uint8_t>(b.data(), b.data() + b.byteSize()));
  EXPECT_EQ(texturePixels(ta->name(), a.width(), a.height()),
            std::vector<uint8_t>(a.data(), a.data() + a.byteSize()));
}

TEST_F(Batching, AnAtlasCellHoldsThePictureWithItsEdgePixelsRepeatedAround) {
  TextureAtlas::shared().clear();
  for (const Image& img : {patterned(13, 7), patterned(1, 1), patterned(5, 1)}) {
    RefPtr<Texture> t = Texture::create(img);
    const AtlasRegion* r = t->atlasRegion();
    ASSERT_NE(r, nullptr);
    const int pad = r->x - r->cellX;
    ASSERT_EQ(r->cellWidth, img.width() + 2 * pad);
    const int rows = img.height() + 2 * pad;  // a shelf's cell may be taller than the picture needs
    ASSERT_LE(rows, r->cellHeight);
    std::vector<uint8_t> expected;
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < r->cellWidth; ++x) {
        const Color4B c =
            img.pixel(std::clamp(x - pad, 0, img.width() - 1), std::clamp(y - pad, 0, img.height() - 1));
        expected.insert(expected.end(), {c.r, c.g, c.b, c.a});
      }
    }
    EXPECT_EQ(texturePixels(r->pageTexture, r->cellX, r->cellY, r->cellWidth, rows), expected)
        << img.width() << " x " << img.height();
  }
}

}  // namespace
}  // namespace gd::test
