// Fill saving: opaque pictures drawn without blending and pictures with wide transparent
// borders boxed in to their visible part give the same pixels as drawing every quad as
// queued, for sprites moved, scaled, rotated, flipped, cut from a sheet and tinted.

#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>

#include "engine/render/quad_builder.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/node.h"
#include "tests/engine/render/render_test_support.h"

namespace gd::test {
namespace {

struct FillSaving : RenderTest {};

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
      renderer_->setFillSaving(true);
      draw();
      const Image saved = renderer_->readFrame();
      renderer_->setFillSaving(false);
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
    drawScene(*renderer_, root.get());
    EXPECT_EQ(renderer_->stats().opaqueQuads, c.opaqueQuads);
    EXPECT_EQ(renderer_->stats().trimmedQuads, c.boxedQuads);
    EXPECT_EQ(renderer_->stats().clearQuads, c.clearQuads);
  }
}

// Quads under opaque rectangles drawn later are left out, and colour layers and untinted
// pictures of one colour are drawn as their colour, without the texture: the frames stay the same,
// in the frame and in a render target, from the atlas and from a picture's own texture.
TEST_F(FillSaving, CoveredQuadsAndSingleColourPicturesLookTheSame) {
  Image gradient = borderedPicture(), opaque = opaquePicture();
  gradient.premultiply();
  opaque.premultiply();
  Image dim(16, 16, {0, 0, 0, 153});  // premultiplied already
  dim.setPremultiplied(true);
  Image pink(8, 8, {250, 90, 160, 255});
  pink.setPremultiplied(true);
  Image almost(16, 16, {0, 0, 0, 153});  // one pixel off: not a single colour
  almost.setPixel(5, 9, {0, 0, 1, 153});
  almost.setPremultiplied(true);

  struct Step {
    const char* name;
    bool atlas;
    int hidden;
  };
  for (const Step& step : {Step{"own textures", false, 1}, Step{"atlas", true, 1}}) {
    TextureAtlas::shared().setEnabled(step.atlas);
    RefPtr<Texture> sparse = Texture::create(gradient), solid = Texture::create(opaque);
    RefPtr<Texture> dimmer = Texture::create(dim), bar = Texture::create(pink),
                    near = Texture::create(almost);
    ASSERT_TRUE(sparse && solid && dimmer && bar && near);
    useFrame(320, 240, 320, 240);
    auto sprite = [&](Texture* tex, float x, float y, float sx, float sy, Color3B color, uint8_t opacity,
                      float z) {
      Quad q = makeSpriteQuad(tex->contentSize(), {}, color, opacity, true, Affine{sx, 0, 0, sy, x, y});
      QuadDraw d;
      d.texture = tex;
      renderer_->addQuads(z, d, &q, 1);
    };
    auto draw = [&] {
      // Flushes do not clear: an opaque ground first, so that the frame starts the same.
      Quad ground = makeQuad({0, 0, 320, 240}, {}, {30, 200, 90}, 255, true, Affine::identity());
      renderer_->addQuads(-1, QuadDraw{}, &ground, 1);
      // Under a cover: the gradient, the stripes, a tinted copy; then the cover, an opaque
      // picture stretched over the right half (integer and half-pixel edges).
      sprite(sparse.get(), 170, 20, 0.6f, 0.9f, {255, 255, 255}, 255, 0);
      sprite(solid.get(), 200.5f, 100, 0.9f, 1.1f, {200, 255, 90}, 255, 0);
      sprite(sparse.get(), 150, 0, 1.0f, 1.0f, {255, 255, 255}, 200, 0);  // sticks out of the cover
      sprite(solid.get(), 160, 0, 160.0f / 96, 240.0f / 96, {255, 255, 255}, 255, 1);
      sprite(solid.get(), 20.5f, 30.25f, 0.7f, 0.7f, {255, 255, 255}, 255, 1);
      // A custom command, then the stripes over it: what is below a custom command stays.
      sprite(sparse.get(), 10, 120, 0.5f, 0.5f, {255, 255, 255}, 255, 2);
      renderer_->addCustomCommand(2, [](Renderer&) {});
      sprite(solid.get(), 0, 110, 1.2f, 1.3f, {255, 255, 255}, 255, 2);
      // Single colours stretched: a dimmer (white, faded, tinted), an opaque bar, a near miss.
      sprite(dimmer.get(), 0, 0, 20, 15, {255, 255, 255}, 255, 3);
      sprite(dimmer.get(), 30, 40, 9.3f, 6.1f, {255, 255, 255}, 140, 3);
      sprite(bar.get(), 0, 200, 40, 5, {255, 255, 255}, 255, 4);
      sprite(bar.get(), 12.3f, 150.6f, 23.7f, 4.1f, {90, 255, 255}, 255, 4);
      sprite(near.get(), 100, 10, 9, 9, {255, 255, 255}, 255, 5);
      // Colour layers (the plain white texture), see-through and opaque, tinted.
      for (const auto& [x, y, color, opacity] : {std::tuple{0.0f, 0.0f, Color3B{20, 30, 200}, uint8_t(77)},
                                                 std::tuple{33.3f, 71.7f, Color3B{255, 9, 0}, uint8_t(255)},
                                                 std::tuple{5.0f, 5.0f, Color3B{0, 0, 0}, uint8_t(201)}}) {
        Quad q = makeQuad({x, y, 180.5f, 120.25f}, {}, color, opacity, true, Affine::identity());
        renderer_->addQuads(6, QuadDraw{}, &q, 1);
      }
      renderer_->flush();
    };
    for (bool target : {false, true}) {
      RefPtr<RenderTexture> rt = target ? RenderTexture::create({320, 240}) : nullptr;
      auto frame = [&] {
        if (rt) {
          renderer_->beginTarget(*rt, Color4F{0.1f, 0.2f, 0.3f, 1});
          draw();
          renderer_->endTarget();
          Quad q = makeSpriteQuad({320, 240}, {0, 1, 1, 0}, {255, 255, 255}, 255, true, Affine::identity());
          QuadDraw d;
          d.texture = rt->texture();
          renderer_->addQuads(0, d, &q, 1);
          renderer_->flush();
        } else {
          draw();
        }
      };
      renderer_->setFillSaving(true);
      frame();
      const Image saved = renderer_->readFrame();
      renderer_->setFillSaving(false);
      frame();
      const Image plain = renderer_->readFrame();
      ASSERT_EQ(saved.byteSize(), plain.byteSize());
      EXPECT_EQ(std::memcmp(saved.data(), plain.data(), saved.byteSize()), 0)
          << step.name << (target ? " in a render target" : " in the frame");
    }
    // What fill saving did, counted by drawScene.
    struct Root : Node {
      std::function<void()> fn;
      void draw(Renderer&, const Affine&) override { fn(); }
    };
    auto root = make<Root>();
    root->fn = [&] {
      sprite(sparse.get(), 170, 20, 0.6f, 0.9f, {255, 255, 255}, 255, 0);
      sprite(solid.get(), 160, 0, 160.0f / 96, 240.0f / 96, {255, 255, 255}, 255, 1);
      sprite(dimmer.get(), 0, 0, 20, 15, {255, 255, 255}, 255, 3);
      sprite(near.get(), 100, 10, 9, 9, {255, 255, 255}, 255, 5);
      Quad layer = makeQuad({0, 0, 320, 240}, {}, {0, 0, 0}, 128, true, Affine::identity());
      renderer_->addQuads(6, QuadDraw{}, &layer, 1);
    };
    renderer_->setFillSaving(true);
    drawScene(*renderer_, root.get());
    EXPECT_EQ(renderer_->stats().hiddenQuads, step.hidden) << step.name;
    EXPECT_EQ(renderer_->stats().reducedQuads, 2) << step.name;  // the dimmer and the colour layer
    renderer_->setFillSaving(false);
    drawScene(*renderer_, root.get());
    EXPECT_EQ(renderer_->stats().hiddenQuads + renderer_->stats().reducedQuads, 0);
  }
  TextureAtlas::shared().setEnabled(true);
}

// The frame's clear is left out only when opaque rectangles cover every pixel of it: a gap
// of one pixel column between two of them shows the clear colour, not the last frame.
TEST_F(FillSaving, TheFrameIsClearedUnlessOpaqueRectanglesCoverItAll) {
  useFrame(64, 48, 64, 48);
  renderer_->setClearColor({0, 0, 1, 1});
  struct Root : Node {
    std::vector<Rect> rects;
    Color3B color;
    void draw(Renderer& r, const Affine&) override {
      for (const Rect& rect : rects) {
        Quad q = makeQuad(rect, {}, color, 255, true, Affine::identity());
        r.addQuads(0, QuadDraw{}, &q, 1);
      }
    }
  };
  auto root = make<Root>();
  struct Case {
    const char* name;
    std::vector<Rect> rects;
    Color4B atGap;  // pixel (40, 30)
  };
  const Case cases[] = {
      {"two halves", {{0, 0, 40, 48}, {40, 0, 24, 48}}, {0, 255, 0, 255}},
      {"a gap", {{0, 0, 40, 48}, {41, 0, 23, 48}}, {0, 0, 255, 255}},
      {"a quarter missing", {{0, 0, 64, 24}, {0, 24, 32, 24}}, {0, 0, 255, 255}},
  };
  for (const Case& c : cases) {
    root->rects = {{0, 0, 64, 48}};
    root->color = {255, 0, 0};
    drawScene(*renderer_, root.get());  // red everywhere first
    root->rects = c.rects;
    root->color = {0, 255, 0};
    drawScene(*renderer_, root.get());
    const Color4B p = framePixel(40, 30);
    EXPECT_EQ(p.r, c.atGap.r) << c.name;
    EXPECT_EQ(p.g, c.atGap.g) << c.name;
    EXPECT_EQ(p.b, c.atGap.b) << c.name;
  }
}

}  // namespace
}  // namespace gd::test
