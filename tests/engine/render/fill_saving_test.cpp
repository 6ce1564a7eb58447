// Fill saving: opaque pictures drawn without blending and pictures with wide transparent
// borders boxed in to their visible part give the same pixels as drawing every quad as
// queued, for sprites moved, scaled, rotated, flipped, cut from a sheet and tinted.

#include <cmath>
#include <cstring>

#include "engine/render/quad_builder.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "tests/engine/render/render_test_support.h"

namespace gd::test {
namespace {

struct FillSaving : RenderTest {
  void TearDown() override {
    Renderer::setFillSaving(true);
    RenderTest::TearDown();
  }
};

// A 200 x 160 picture: clear but for a soft disc in its middle (a gradient, so a sample
// that moves by a fraction of a texel would show).
Image borderedPicture() {
  Image img(200, 160);
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 200; ++x) {
      const int dx = x - 110, dy = y - 70;
      if (dx * dx + dy * dy > 30 * 30) continue;
      img.setPixel(x, y, {uint8_t(x * 5), uint8_t(y * 3), uint8_t(x + y), uint8_t(120 + (x * 7 + y) % 136)});
    }
  }
  return img;
}

// A 96 x 96 opaque picture of stripes.
Image opaquePicture() {
  Image img(96, 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x)
      img.setPixel(x, y, {uint8_t(x * 2), uint8_t(255 - y), uint8_t((x ^ y) * 3), 255});
  return img;
}

struct Placement {
  const char* name;
  float x, y, scale, degrees;
  TexRect uv;
  Color3B color;
  uint8_t opacity;
};

TEST_F(FillSaving, SpritesLookTheSameWithAndWithoutIt) {
  useFrame(320, 240, 320, 240);
  TextureAtlas::shared().setEnabled(false);  // the big picture goes alone anyway; the small one too
  Image bordered = borderedPicture(), opaque = opaquePicture();
  bordered.premultiply();
  opaque.premultiply();
  RefPtr<Texture> sparse = Texture::create(bordered), solid = Texture::create(opaque);
  ASSERT_TRUE(sparse && solid);
  EXPECT_TRUE(solid->isOpaque());
  EXPECT_FALSE(sparse->isOpaque());
  EXPECT_EQ(sparse->visibleBounds().x0, 80);
  EXPECT_EQ(sparse->visibleBounds().y1, 101);

  const Placement cases[] = {
      {"in place", 10.0f, 20.0f, 1.0f, 0.0f, {}, {255, 255, 255}, 255},
      {"half pixel", 40.5f, 10.25f, 1.0f, 0.0f, {}, {255, 255, 255}, 255},
      {"scaled up", -30.0f, -20.0f, 1.7f, 0.0f, {}, {255, 255, 255}, 255},
      {"scaled down", 150.0f, 90.0f, 0.37f, 0.0f, {}, {255, 255, 255}, 255},
      {"rotated", 160.0f, 40.0f, 1.1f, 33.0f, {}, {255, 255, 255}, 255},
      {"flipped", 100.0f, 100.0f, 0.8f, 0.0f, {1, 0, 0, 1}, {255, 255, 255}, 255},
      {"sheet cell", 20.0f, 120.0f, 1.3f, -12.0f, {0.25f, 0.2f, 0.75f, 0.9f}, {255, 255, 255}, 255},
      {"tinted", 60.0f, 60.0f, 1.0f, 5.0f, {}, {255, 120, 40}, 255},
      {"see-through", 90.0f, 30.0f, 1.2f, 0.0f, {}, {255, 255, 255}, 128},
      {"faded out", 90.0f, 30.0f, 1.2f, 0.0f, {}, {255, 255, 255}, 0},
  };
  for (const Placement& p : cases) {
    for (Texture* tex : {solid.get(), sparse.get()}) {
      auto draw = [&] {
        const float r = p.degrees * 3.14159265f / 180, cs = std::cos(r) * p.scale, sn = std::sin(r) * p.scale;
        const Affine t{cs, sn, -sn, cs, p.x, p.y};
        Quad q = makeSpriteQuad(tex->contentSize(), p.uv, p.color, p.opacity, true, t);
        QuadDraw d;
        d.texture = tex;
        // Under it, something that blending must keep.
        Quad under = makeSpriteQuad({320, 240}, {}, {30, 200, 90}, 255, true, Affine::identity());
        renderer_->addQuads(0, QuadDraw{}, &under, 1);
        renderer_->addQuads(1, d, &q, 1);
        renderer_->flush();
      };
      Renderer::setFillSaving(true);
      draw();
      const Image saved = renderer_->readFrame();
      Renderer::setFillSaving(false);
      draw();
      const Image plain = renderer_->readFrame();
      ASSERT_EQ(saved.byteSize(), plain.byteSize());
      EXPECT_EQ(std::memcmp(saved.data(), plain.data(), saved.byteSize()), 0)
          << p.name << (tex == solid.get() ? " (opaque)" : " (bordered)");
    }
  }
}

TEST_F(FillSaving, OnlyOpaqueColoursOfOpaquePicturesSkipBlendingAndClearPicturesOrColoursAreLeftOut) {
  useFrame(64, 64, 64, 64);
  Image opaque = opaquePicture();
  opaque.premultiply();
  RefPtr<Texture> solid = Texture::create(opaque);
  Image clear(100, 100);  // all transparent: nothing of it can show
  RefPtr<Texture> empty = Texture::create(clear);
  ASSERT_TRUE(solid && empty);
  struct Case {
    Texture* tex;
    uint8_t opacity;
    int opaqueQuads, boxedQuads, clearQuads;
  };
  for (const Case& c : {Case{solid.get(), 255, 1, 0, 0}, Case{solid.get(), 254, 0, 0, 0},
                        Case{empty.get(), 255, 0, 1, 0}, Case{solid.get(), 0, 0, 0, 1}}) {
    struct Root : Node {
      Texture* tex;
      uint8_t opacity;
      void draw(Renderer& r, const Affine& t) override {
        Quad q = makeSpriteQuad(tex->contentSize(), {}, {255, 255, 255}, opacity, true, t);
        QuadDraw d;
        d.texture = tex;
        r.addQuads(0, d, &q, 1);
      }
    };
    auto root = make<Root>();
    root->tex = c.tex;
    root->opacity = c.opacity;
    renderer_->drawScene(root.get());
    EXPECT_EQ(renderer_->frameOpaqueQuads(), c.opaqueQuads);
    EXPECT_EQ(renderer_->frameTrimmedQuads(), c.boxedQuads);
    EXPECT_EQ(renderer_->frameClearQuads(), c.clearQuads);
  }
}

}  // namespace
}  // namespace gd::test
