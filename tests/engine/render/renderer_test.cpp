// Drawing through the renderer on llvmpipe, with pixels read back from the frame.

#include <GLES2/gl2.h>

#include <ostream>

#include "engine/render/quad_builder.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_test_support.h"

namespace gd::test {
namespace {

// All four are opaque, so their straight and premultiplied forms are equal and one constant can
// serve both as a picture's colour and as the expected frame pixel.
constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};
// What an uncovered frame pixel is expected to read: the clear leaves it black with full alpha.
constexpr Color4B kBlack{0, 0, 0, 255};

// The colour is given with straight alpha and premultiplied before upload, which is the form the
// default blending expects. The texture's RefPtr is a temporary that ends with the return
// statement, so the sprite has to hold its own reference.
RefPtr<Sprite> solidSprite(Color4B c, int w = 8, int h = 8) {
  Image img(w, h, c);
  img.premultiply();
  return Sprite::createWithTexture(Texture::create(img).get());
}

using RendererDraws = RenderTest;

TEST_F(RendererDraws, ASpriteWhereItsWorldTransformPutsIt) {
  // 96 x 64 pixels over 960 x 640 points: 10 points a pixel on both axes.
  useFrame(96, 64, 960, 640);
  auto scene = Scene::create();
  auto parent = Node::create();
  parent->setPosition(100, 0);
  scene->addChild(parent.get());
  auto s = solidSprite(kRed, 10, 10);
  s->setPosition(100, 300);  // centre at world (200, 300)
  s->setScale(2);            // 20 x 20 points: x 190..210, y 290..310
  parent->addChild(s.get());
  drawScene(*renderer_, scene.get());

  // At 10 points a pixel the square covers pixels 19..20 across and 29..30 up. The two red probes
  // are its opposite corner pixels. The black ones lie outside it on each side, so a lost parent
  // offset or a lost scale shows up.
  EXPECT_TRUE(near(framePixel(20, 30), kRed));
  EXPECT_TRUE(near(framePixel(19, 29), kRed));
  EXPECT_TRUE(near(framePixel(17, 30), kBlack));
  EXPECT_TRUE(near(framePixel(21, 30), kBlack));
  EXPECT_TRUE(near(framePixel(20, 27), kBlack));
  EXPECT_TRUE(near(framePixel(20, 31), kBlack));

  // A rotation of 90 degrees turns a wide bar upright: x 590..610, y 290..350.
  auto bar = solidSprite(kGreen, 60, 20);
  bar->setPosition(600, 320);
  bar->setRotation(90);
  scene->addChild(bar.get());
  drawScene(*renderer_, scene.get());
  // Upright, the bar covers pixels 59..60 by 29..34, and these two probes sit at its top and
  // bottom ends. Unrotated it would cover 57..62 by 31..32: both would then be black, and the
  // probe at (62, 32) would be green.
  EXPECT_TRUE(near(framePixel(59, 34), kGreen));
  EXPECT_TRUE(near(framePixel(60, 29), kGreen));
  EXPECT_TRUE(near(framePixel(62, 32), kBlack));
  EXPECT_TRUE(near(framePixel(59, 36), kBlack));
}

TEST_F(RendererDraws, GlobalZOrderBeforeSceneGraphOrder) {
  useFrame(64, 64, 64, 64);
  auto scene = Scene::create();
  auto red = solidSprite(kRed, 16, 16);
  auto blue = solidSprite(kBlue, 16, 16);
  red->setPosition(32, 32);
  blue->setPosition(32, 32);
  // Red is added first but has the higher local z, so a renderer that followed insertion order
  // would leave blue on top and fail the first check.
  scene->addChild(red.get(), 1);
  scene->addChild(blue.get(), 0);
  drawScene(*renderer_, scene.get());
  EXPECT_TRUE(near(framePixel(32, 32), kRed)) << "local z: red drawn last";

  blue->setGlobalZOrder(1);
  drawScene(*renderer_, scene.get());
  EXPECT_TRUE(near(framePixel(32, 32), kBlue)) << "global z beats local z";

  // Both move to the same negative value, so the global order no longer separates them and local z
  // decides again. The check also shows that a negative global z is still drawn over the clear.
  red->setGlobalZOrder(-1);
  blue->setGlobalZOrder(-1);
  drawScene(*renderer_, scene.get());
  EXPECT_TRUE(near(framePixel(32, 32), kRed)) << "equal global z keeps scene-graph order";
}

// One blend mode and the colour it must leave in the frame. Only red, green and blue of the
// expected colour count; its alpha is 255 to match what the test substitutes.
struct BlendCase {
  const char* name;
  BlendFunc blend;
  Color4B expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BlendCase. Without it a case would be printed as raw bytes.
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

// Takes set-up and tear-down from RenderTest and adds only GetParam().
class RendererBlends : public RenderTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RendererBlends, HalfTransparentRedOverDarkBlue) {
  useFrame(64, 64, 64, 64);
  auto scene = Scene::create();
  auto bg = LayerColor::create({0, 0, 128, 255});
  scene->addChild(bg.get());
  auto s = solidSprite({255, 0, 0, 128}, 16, 16);  // premultiplied: (128, 0, 0, 128)
  s->setPosition(32, 32);
  s->setBlendFunc(GetParam().blend);
  scene->addChild(s.get());
  drawScene(*renderer_, scene.get());
  Color4B got = framePixel(32, 32);
  Color4B want = GetParam().expected;
  // The blend mode also changes the frame's alpha: kDisable, for instance, writes the source's 128
  // there. Alpha is therefore replaced by 255 and only the colour channels are compared.
  EXPECT_TRUE(near({got.r, got.g, got.b, 255}, want));
}

// Rounded, 128 * 127/255 = 63.75 gives the 64 of the first case and 128 * 128/255 = 64.25 the 64
// of the second. The case names become test name suffixes, so they may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RendererBlends,
                         ::testing::Values(
                             // src + dst * (1 - a): (128, 0, 0) + (0, 0, 128) * 127/255
                             BlendCase{"premultiplied", BlendFunc::kPremultiplied, {128, 0, 64, 255}},
                             // src * a + dst: (128 * 128/255, 0, 0) + (0, 0, 128)
                             BlendCase{"additive", BlendFunc::kAdditive, {64, 0, 128, 255}},
                             // src replaces dst
                             BlendCase{"disable", BlendFunc::kDisable, {128, 0, 0, 255}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RendererDraws, ColorMaskAppliesToTheCommandsQueuedAfterIt) {
  useFrame(64, 64, 64, 64);
  auto scene = Scene::create();
  auto first = solidSprite({255, 255, 255, 255}, 16, 16);
  first->setPosition(16, 32);
  scene->addChild(first.get());
  // A node that switches the mask between its neighbours.
  struct MaskNode : Node {
    // Left at its default the mask lets all channels through, which is what the restoring node
    // below relies on.
    ColorMask mask;
    // Runs while the scene is being visited, when the first sprite is queued but need not be drawn
    // yet. The renderer has to tie the new mask to this place in the queue, or it would tint the
    // first sprite too.
    void draw(Renderer& r, const Affine&) override { r.setColorMask(mask); }
  };
  auto redOnly = make<MaskNode>();
  // Red and alpha stay writable. The white sprite's green and blue are dropped, so those channels
  // keep the cleared 0 and the pixel reads (255, 0, 0, 255).
  redOnly->mask = {true, false, false, true};
  scene->addChild(redOnly.get());
  auto second = solidSprite({255, 255, 255, 255}, 16, 16);
  second->setPosition(48, 32);
  scene->addChild(second.get());
  // The mask is renderer state that stays until it is set again, so a last node opens it once the
  // second sprite is queued.
  auto restore = make<MaskNode>();
  scene->addChild(restore.get());
  drawScene(*renderer_, scene.get());

  EXPECT_TRUE(near(framePixel(16, 32), {255, 255, 255, 255}));
  EXPECT_TRUE(near(framePixel(48, 32), {255, 0, 0, 255}));
  EXPECT_TRUE(renderer_->colorMask() == ColorMask::all());

  // The next frame's clear is not masked.
  renderer_->setClearColor({0, 1, 0, 1});
  // With no scene there is nothing to draw, and the pixel shows the clear colour alone.
  drawScene(*renderer_, nullptr);
  EXPECT_TRUE(near(framePixel(48, 32), kGreen));
}

TEST_F(RendererDraws, RenderTargetReadBackAndDrawnBySprite) {
  useFrame(64, 64, 64, 64);
  auto rt = RenderTexture::create({32, 32});
  ASSERT_TRUE(rt);
  // A picture with a red top half and a blue bottom half.
  Image img(8, 8, kBlue);
  // Image rows count from the top, so y 0..3 is the upper half.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) img.setPixel(x, y, kRed);
  img.premultiply();
  auto pic = Sprite::createWithTexture(Texture::create(img).get());
  pic->setAnchorPoint({0, 0});
  pic->setPosition(4, 4);  // pixels 4..12 of the target
  pic->setScale(1);

  rt->beginWithClear(*renderer_, {0, 0, 0, 0});
  // Visiting the node directly queues its quad without a scene or a frame. Nothing is drawn until
  // end() flushes the queue into the target, hence one pending command before it and none after.
  pic->visit(*renderer_, Affine::identity());
  EXPECT_EQ(renderer_->pendingCommands(), 1u);
  rt->end(*renderer_);
  EXPECT_EQ(renderer_->pendingCommands(), 0u);

  Image back = rt->readImage();  // top row first
  ASSERT_EQ(back.width(), 32);
  // Row 32 - 11 = 21 from the top is row 10 from the bottom, inside the red rows 8..11. Likewise
  // 32 - 5 = 27 is row 4, the lowest blue one. A target read back upside down would fail both.
  EXPECT_TRUE(near(back.pixel(6, 32 - 11), kRed));  // upper half of the picture
  EXPECT_TRUE(near(back.pixel(6, 32 - 5), kBlue));  // lower half
  EXPECT_TRUE(near(back.pixel(20, 20), {0, 0, 0, 0}));

  // Drawn by a sprite, the target shows upright.
  auto scene = Scene::create();
  auto shown = Sprite::createWithTexture(rt->texture());
  shown->setAnchorPoint({0, 0});
  shown->setPosition(0, 0);
  scene->addChild(shown.get());
  drawScene(*renderer_, scene.get());
  // The target is shown at one point a pixel from the frame's corner, so the picture keeps its
  // coordinates: red in rows 8..11, blue in rows 4..7. The last probe lies beyond the 32 x 32
  // sprite.
  EXPECT_TRUE(near(framePixel(6, 10), kRed));
  EXPECT_TRUE(near(framePixel(6, 5), kBlue));
  EXPECT_TRUE(near(framePixel(40, 40), kBlack));

  // begin() without a clear keeps what was drawn.
  rt->begin(*renderer_);
  rt->end(*renderer_);
  EXPECT_TRUE(near(rt->readImage().pixel(6, 32 - 11), kRed));
}

TEST_F(RendererDraws, CustomCommandRunsInDrawOrderAndReadsTheBoundTarget) {
  useFrame(64, 64, 64, 64);
  auto rt = RenderTexture::create({16, 16});
  ASSERT_TRUE(rt);
  auto a = solidSprite(kRed, 16, 16);
  a->setPosition(8, 8);
  a->setGlobalZOrder(1);
  auto b = solidSprite(kBlue, 16, 16);
  b->setPosition(8, 8);
  b->setGlobalZOrder(3);
  uint8_t seen[4] = {};
  PixelSize seenSize;

  rt->beginWithClear(*renderer_, {0, 0, 0, 0});
  b->visit(*renderer_, Affine::identity());  // queued first, draws last
  // The callback runs inside end(), between the two sprites by global z although it was queued
  // between them in the opposite order. It captures locals by reference, so these must outlive
  // end(). Red must have reached the target by then, so quads batched before a custom command have
  // to be drawn first.
  renderer_->addCustomCommand(2, [&](Renderer& r) {
    r.readPixels(8, 8, 1, 1, seen);
    seenSize = r.targetPixelSize();
  });
  a->visit(*renderer_, Affine::identity());
  rt->end(*renderer_);

  EXPECT_TRUE(near({seen[0], seen[1], seen[2], seen[3]}, kRed)) << "after red (z 1), before blue (z 3)";
  // The size is that of the bound render texture, not the 64 x 64 frame.
  EXPECT_EQ(seenSize, (PixelSize{16, 16}));
  EXPECT_TRUE(near(rt->readImage().pixel(8, 8), kBlue));
}

// The solid-colour program of the pixel tester: int uniforms pick red or blue, the
// picture gives the alpha.
constexpr const char* kSolidVsh = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_PMatrix;
varying vec2 v_texCoord;
void main() { gl_Position = u_PMatrix * a_position; v_texCoord = a_texCoord; }
)";
// The int uniforms run from 0 to 255 and are scaled to 0..1 here. The picture's own colour is
// never used, only its alpha.
constexpr const char* kSolidFsh = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform int u_color_red;
uniform int u_color_blue;
void main() {
  float a = texture2D(u_texture, v_texCoord).a;
  gl_FragColor = vec4(float(u_color_red) / 255.0, 0.0, float(u_color_blue) / 255.0, a);
}
)";

TEST_F(RendererDraws, ProgramFromShaderFilesWithIntUniforms) {
  useFrame(64, 64, 64, 64);
  std::filesystem::create_directories(dir_ + "/shader");
  // The files go under the test's asset root, which is why the relative names passed to
  // createWithFiles find them.
  for (auto [name, text] :
       {std::pair{"shader/Solid.vsh", kSolidVsh}, std::pair{"shader/Solid.fsh", kSolidFsh}}) {
    std::FILE* f = std::fopen((dir_ + "/" + name).c_str(), "w");
    std::fputs(text, f);
    std::fclose(f);
  }
  auto prog = ShaderProgram::createWithFiles("shader/Solid.vsh", "shader/Solid.fsh");
  ASSERT_TRUE(prog);
  EXPECT_TRUE(prog->hasUniform("u_color_red"));
  EXPECT_FALSE(prog->isAtlasSafe());

  auto rt = RenderTexture::create({16, 16});
  // The picture's green of 200 would show up if the sprite were drawn with a standard program
  // instead. Its alpha of 255 keeps the additive source at full strength.
  auto s = solidSprite({10, 200, 30, 255}, 16, 16);
  s->setPosition(8, 8);
  s->setProgram(prog.get());
  s->setBlendFunc(BlendFunc::kAdditive);

  rt->beginWithClear(*renderer_, {0, 0, 0, 0});
  // Has the same global z as the sprite and is queued before it, so the uniforms are set just
  // before the sprite's quad is drawn in end().
  renderer_->addCustomCommand(0, [&](Renderer&) {
    prog->setUniform("u_color_red", 255);
    prog->setUniform("u_color_blue", 0);
  });
  s->visit(*renderer_, Affine::identity());
  rt->end(*renderer_);
  EXPECT_TRUE(near(rt->readImage().pixel(8, 8), {255, 0, 0, 255}));

  rt->beginWithClear(*renderer_, {0, 0, 0, 0});
  // The second pass sets the values directly instead of from a command. The first pass was fully
  // drawn by its end(), so it cannot be affected, and the program keeps the values until the next
  // end().
  prog->setUniform("u_color_red", 0);
  prog->setUniform("u_color_blue", 255);
  s->visit(*renderer_, Affine::identity());
  rt->end(*renderer_);
  EXPECT_TRUE(near(rt->readImage().pixel(8, 8), {0, 0, 255, 255}));
}

// Each output channel shows one component of one uniform, so a single pixel tells which of the
// four uploads went wrong.
constexpr const char* kUniformFsh = R"(
precision mediump float;
uniform float u_f;
uniform vec2 u_v2;
uniform vec4 u_v4;
uniform mat4 u_m;
void main() { gl_FragColor = vec4(u_f, u_v2.y, u_v4.z, u_m[1][1]); }
)";

TEST_F(RendererDraws, FloatVectorAndMatrixUniformsAndPerDrawableValues) {
  auto prog = ShaderProgram::createWithSources(
      ShaderProgram::standardVertexSource(ShaderProgram::Standard::PositionTextureColorNoMVP), kUniformFsh,
      "uniforms");
  ASSERT_TRUE(prog);
  Mat4 m;
  m.m[5] = 0.6f;  // column 1, row 1
  prog->setUniform("u_f", 0.2f);
  // The unread x of 0.9 would give about 230 in green if the components were swapped; the y of 0.4
  // gives 102.
  prog->setUniform("u_v2", Vec2{0.9f, 0.4f});
  prog->setUniform("u_v4", Vec4{0, 0, 0.8f, 0});
  prog->setUniform("u_m", m);

  auto rt = RenderTexture::create({16, 8});
  ASSERT_TRUE(rt);
  auto quadAt = [](float x) {
    return makeQuad({x, 0, 8, 8}, {}, {255, 255, 255}, 255, true, Affine::identity());
  };
  UniformSet brighter;
  brighter.set("u_f", 1.0f);
  rt->beginWithClear(*renderer_, {0, 0, 0, 0});
  QuadDraw d;
  d.program = prog.get();
  // Blending is off so that the shader's four outputs land in the target unchanged, including the
  // alpha of 0.6, which reads 153.
  d.blend = BlendFunc::kDisable;
  Quad left = quadAt(0), right = quadAt(8);
  renderer_->addQuads(0, d, &left, 1);
  // The same QuadDraw is reused after the left quad was queued. That quad must still draw with the
  // program's value, so addQuads has to take in the settings at the call.
  d.uniforms = &brighter;  // this quad's own value of u_f
  renderer_->addQuads(0, d, &right, 1);
  // Drawing happens in end(), so the running total is taken after queuing and before it; the
  // difference counts this pass alone.
  const uint64_t before = renderer_->stats().totalDrawCalls;
  rt->end(*renderer_);
  EXPECT_EQ(renderer_->stats().totalDrawCalls - before, 2u) << "different uniform values split the batch";

  Image img = rt->readImage();
  // 0.2, 0.4, 0.8 and 0.6 times 255 give 51, 102, 204 and 153. In the right quad only red differs:
  // its own 1.0 gives 255.
  EXPECT_TRUE(near(img.pixel(3, 4), {51, 102, 204, 153}));
  EXPECT_TRUE(near(img.pixel(12, 4), {255, 102, 204, 153}));

  // The program's own value is back for the next draw without an override.
  rt->beginWithClear(*renderer_, {0, 0, 0, 0});
  d.uniforms = nullptr;
  renderer_->addQuads(0, d, &right, 1);
  rt->end(*renderer_);
  EXPECT_TRUE(near(rt->readImage().pixel(12, 4), {51, 102, 204, 153}));
}

TEST_F(RendererDraws, BrokenOrMissingShadersGiveNoProgram) {
  // The failures below are expected, so their messages are kept out of the test output. The checks
  // are EXPECT and not ASSERT so that a failing one still reaches the line that turns logging back
  // on.
  setLogToStderr(false);
  EXPECT_FALSE(ShaderProgram::createWithSources("void main() { nonsense }", kSolidFsh, "broken"));
  EXPECT_FALSE(ShaderProgram::createWithSources(kSolidVsh, "precision mediump float; void main() { x = 1; }",
                                                "broken"));
  EXPECT_FALSE(ShaderProgram::createWithFiles("shader/none.vsh", "shader/none.fsh"));
  setLogToStderr(true);
}

TEST_F(RendererDraws, ModelViewProgramDrawsWhereTheBatchedOneDoes) {
  useFrame(64, 64, 64, 64);
  auto scene = Scene::create();
  auto s = solidSprite(kGreen, 8, 8);
  s->setPosition(20, 40);
  s->setRotation(45);
  s->setProgram(ShaderProgram::standard(ShaderProgram::Standard::PositionTextureColor));
  scene->addChild(s.get());
  drawScene(*renderer_, scene.get());
  Image withMvp = renderer_->readFrame();
  // A null program returns the sprite to the renderer's default one, for a second frame of the
  // same scene.
  s->setProgram(nullptr);
  drawScene(*renderer_, scene.get());
  Image without = renderer_->readFrame();
  int differing = 0, green = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The two paths may round the slanted edges differently, so a channel may be off by 8 and
      // two pixels may differ altogether.
      differing += !near(withMvp.pixel(x, y), without.pixel(x, y), 8);
      green += without.pixel(x, y).g > 200;
    }
  // The sprite covers about 64 pixels. Asking for more than 40 green ones stops two equally empty
  // frames from passing.
  EXPECT_GT(green, 40);
  EXPECT_LE(differing, 2);
}

TEST_F(RendererDraws, TextureRectAndFlips) {
  useFrame(64, 64, 64, 64);
  // Four 4-pixel columns: red, green, blue, white.
  const Color4B cols[4] = {kRed, kGreen, kBlue, {255, 255, 255, 255}};
  Image img(16, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) img.setPixel(x, y, cols[x / 4]);
  img.premultiply();
  auto tex = Texture::create(img);
  auto scene = Scene::create();
  // The rectangle selects columns 8..11, the blue ones, and the sprite takes its size from it and
  // not from the 16 x 4 texture.
  auto third = Sprite::createWithTexture(tex.get(), {8, 0, 4, 4});
  EXPECT_EQ(third->contentSize(), (Size{4, 4}));
  third->setPosition(10, 10);
  scene->addChild(third.get());
  auto whole = Sprite::createWithTexture(tex.get());
  whole->setAnchorPoint({0, 0});
  whole->setPosition(20, 40);
  whole->setFlippedX(true);
  scene->addChild(whole.get());
  drawScene(*renderer_, scene.get());
  EXPECT_TRUE(near(framePixel(10, 10), kBlue));
  // The sprite spans pixels 20..35. Mirrored, white fills 20..23 and red 32..35; unflipped, the
  // two probes would read red and blue.
  EXPECT_TRUE(near(framePixel(21, 41), {255, 255, 255, 255})) << "flipped: white column on the left";
  EXPECT_TRUE(near(framePixel(34, 41), kRed));
}

TEST_F(RendererDraws, LayerColorAndSpriteTint) {
  useFrame(64, 64, 64, 64);
  auto scene = Scene::create();
  auto layer = LayerColor::create({255, 255, 0, 255}, {32, 64});
  scene->addChild(layer.get());
  auto dim = LayerColor::create({0, 0, 0, 128}, {64, 32});
  scene->addChild(dim.get());
  auto s = solidSprite({255, 255, 255, 255}, 8, 8);
  s->setPosition(48, 48);
  s->setColor({0, 255, 0});
  s->setOpacity(128);
  scene->addChild(s.get());
  drawScene(*renderer_, scene.get());
  EXPECT_TRUE(near(framePixel(10, 50), {255, 255, 0, 255}));
  // Half-transparent black over yellow leaves 255 * 127/255 = 127 in red and green.
  EXPECT_TRUE(near(framePixel(10, 10), {127, 127, 0, 255}));
  // White tinted green at opacity 128 is (0, 128, 0, 128) premultiplied, which over black gives a
  // green of 128 and a full alpha again.
  EXPECT_TRUE(near(framePixel(48, 48), {0, 128, 0, 255}));
  EXPECT_TRUE(near(framePixel(50, 10), kBlack));
}

TEST_F(RendererDraws, InvisibleNodesAndEmptySpritesDrawNothing) {
  useFrame(64, 64, 64, 64);
  auto scene = Scene::create();
  // As large as the frame, so the centre pixel would be red if visibility were ignored.
  auto hidden = solidSprite(kRed, 64, 64);
  hidden->setPosition(32, 32);
  hidden->setVisible(false);
  scene->addChild(hidden.get());
  scene->addChild(Sprite::createEmpty().get());
  drawScene(*renderer_, scene.get());
  // No draw call may be issued at all, which a black pixel alone would not prove.
  EXPECT_EQ(renderer_->stats().drawCalls, 0);
  EXPECT_TRUE(near(framePixel(32, 32), kBlack));
}

TEST_F(RendererDraws, AQueuedPictureLivesUntilItIsDrawn) {
  useFrame(64, 64, 64, 64);
  TextureAtlas::shared().setEnabled(false);  // its own GL texture, deleted with it
  Image img(16, 16, kRed);
  img.premultiply();
  RefPtr<Texture> tex = Texture::create(img);
  ASSERT_TRUE(tex);
  QuadDraw d;
  d.texture = tex.get();
  Quad q = makeSpriteQuad({64, 64}, {}, {255, 255, 255}, 255, true, Affine::identity());
  renderer_->addQuads(0, d, &q, 1);
  // Drops the test's reference while the quad is still queued. The queue must hold its own, or
  // flush() would draw from a deleted GL texture.
  tex = nullptr;  // the sprite went away after its draw function ran
  renderer_->flush();
  EXPECT_TRUE(near(framePixel(32, 32), kRed));
}

// The frame's figures are those of drawFrame alone: work flushed between frames counts in the
// running total only. Fill saving is each renderer's own setting.
TEST_F(RendererDraws, StatsAreTheLastFramesAndFillSavingIsPerRenderer) {
  useFrame(64, 64, 256, 256);
  auto scene = Scene::create();
  auto sprite = solidSprite(kRed);
  // 8 points times 32 is 256, the full width and height of the design space.
  sprite->setScale(32);  // over the whole frame: large enough to draw as its colour
  sprite->setPosition(128, 128);
  scene->addChild(sprite.get());
  drawScene(*renderer_, scene.get());
  // A copy, so that the later figures can be compared with those of the first frame.
  const RenderStats first = renderer_->stats();
  EXPECT_EQ(first.frames, 1u);
  EXPECT_EQ(first.drawCalls, 1);
  EXPECT_EQ(first.reducedQuads, 1) << "a picture of one colour is drawn as that colour";
  EXPECT_EQ(first.opaqueQuads, 1);

  Quad q = makeSpriteQuad({8, 8}, {}, {0, 0, 255}, 255, true, Affine::identity());
  // Queued and flushed outside a frame: the frame's figures stay as they were while the running
  // total grows by one.
  renderer_->addQuads(0, QuadDraw{}, &q, 1);
  renderer_->flush();
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
  EXPECT_EQ(renderer_->stats().reducedQuads, 1);
  EXPECT_EQ(renderer_->stats().totalDrawCalls, first.totalDrawCalls + 1);

  // A second renderer on the same context, with its own settings and counters.
  Renderer plain(*ctx_);
  plain.setDesignSize({256, 256});
  plain.setFillSaving(false);
  drawScene(plain, scene.get());
  EXPECT_EQ(plain.stats().drawCalls, 1);
  EXPECT_EQ(plain.stats().reducedQuads + plain.stats().opaqueQuads, 0);
  EXPECT_TRUE(renderer_->fillSaving());
  drawScene(*renderer_, scene.get());
  EXPECT_EQ(renderer_->stats().reducedQuads, 1);
  // Two frames by this renderer; the one drawn by the other is not counted.
  EXPECT_EQ(renderer_->stats().frames, 2u);

  // An empty frame sets the per-frame figures back to zero instead of leaving the last ones
  // standing.
  drawScene(*renderer_, nullptr);
  EXPECT_EQ(renderer_->stats().drawCalls, 0);
  EXPECT_EQ(renderer_->stats().reducedQuads, 0);
}

}  // namespace
}  // namespace gd::test
