// Particle systems drawn by the real renderer on a headless GL context (llvmpipe).

#include <gtest/gtest.h>

#include <memory>

#include "engine/particles/particle_system.h"
#include "engine/system/file_utils.h"
#include "engine/render/headless_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "particle_fixtures.h"
#include "tests/support/common.h"

namespace gd {
namespace {

using test::real;
using test::text;

// Thirty updates make one second. The red emitter allows 300 particles over 10 s, which is 30 a
// second, so one update gives birth to one particle and the tests can count particles in updates.
constexpr float kFrame = 1.0f / 30;
constexpr Color4B kClear{0, 0, 0, 255};

// One context for the whole program, never torn down: destroying it unloads the GL driver,
// and the leak checker can then no longer tell the driver's leftovers from ours.
HeadlessContext* glContext() {
  // The static is set on the first call, and later calls return the same pointer. If creation
  // failed, the null is kept as well, and the check in SetUp stops every test that follows.
  static HeadlessContext* ctx = HeadlessContext::create({960, 640}).release();
  return ctx;
}

class ParticleDrawTest : public ::testing::Test {
 protected:
  // The context has to be current before the Renderer is built, because GL calls act on the
  // current context. The context is shared by the tests, so its size, the file root and the
  // texture cache are put back to a known state here rather than taken over from the test before.
  void SetUp() override {
    context = glContext();
    ASSERT_NE(context, nullptr) << "no headless GL context (EGL surfaceless / llvmpipe)";
    ASSERT_TRUE(context->makeCurrent());
    ASSERT_TRUE(context->resize({960, 640}));
    renderer = std::make_unique<Renderer>(*context);
    renderer->setClearColor({0, 0, 0, 1});
    FileUtils::shared().reset();
    FileUtils::shared().setDefaultRoot(dir.path());
    TextureCache::shared().removeAllTextures();
    scene = Scene::create();
  }
  // The scene is let go first, then the renderer, and then the shared textures and programs, while
  // the context is still there. Since the context outlives the test, nothing else would free these
  // GL objects between tests.
  void TearDown() override {
    scene.reset();
    renderer.reset();
    TextureCache::shared().removeAllTextures();
    ShaderProgram::releaseStandardPrograms();
    FileUtils::shared().reset();
  }

  // The frame's pixel at design point (x, y) (origin bottom left; the frame is 1:1).
  Color4B at(const Image& frame, int x, int y) { return frame.pixel(x, 639 - y); }

  // A file with a red picture embedded, particles of 40 points that stay where they are
  // born, one a frame for `duration` seconds.
  std::string writeRedEmitter(const std::string& name, double duration) {
    // 300 particles over 10 s are 30 a second, one for each update of kFrame. No particle dies
    // within these tests, which run for a second at most.
    auto e = test::stillEmitter(300, 10.0, 40);
    e.push_back(real("duration", duration));
    // Index 2 is the duration in the list that stillEmitter returns. The new duration was appended
    // at the end, so that index still holds; without the erase the file would carry the key twice.
    e.erase(e.begin() + 2);  // the still emitter's own endless duration
    // The picture is packed in three layers: PNG, then gzip, then base64, so that binary data can
    // stand inside an XML string.
    e.push_back(
        text("textureImageData", test::base64(test::compress(test::solidPng(8, 8, {255, 0, 0, 255})))));
    test::writeFile(dir / name, test::plistXml(e));
    return name;
  }

  // Declared first and so destroyed last: the files remain until the members below are gone.
  test::ScratchDir dir;
  // Borrowed from glContext(); the fixture does not delete it.
  HeadlessContext* context = nullptr;
  std::unique_ptr<Renderer> renderer;
  RefPtr<Scene> scene;
};

TEST_F(ParticleDrawTest, LiveParticlesAreDrawnWithTheEmbeddedPictureInOneDrawCall) {
  RefPtr<ParticleSystem> ps = ParticleSystem::create(writeRedEmitter("red.plist", -1));
  ps->setPosition(480, 320);
  scene->addChild(ps.get());
  // A duration of -1 keeps the emitter running, so thirty updates leave thirty particles, all on
  // the same spot.
  for (int i = 0; i < 30; ++i) ps->update(kFrame);
  ASSERT_EQ(ps->particleCount(), 30u);

  drawScene(*renderer, scene.get());
  Image frame = renderer->readFrame();
  EXPECT_EQ(at(frame, 480, 320), (Color4B{255, 0, 0, 255}));
  // A 40-point quad centred on (480, 320) reaches 20 points each way: 15 off is inside it, 30 off
  // is outside.
  EXPECT_EQ(at(frame, 480 + 15, 320 - 15), (Color4B{255, 0, 0, 255})) << "a 40-point quad";
  EXPECT_EQ(at(frame, 480 + 30, 320), kClear);
  EXPECT_EQ(at(frame, 100, 100), kClear);
  EXPECT_EQ(renderer->stats().drawCalls, 1) << "one batch for the whole system";
  ASSERT_NE(ps->texture(), nullptr) << "the picture became a texture at the first draw";
  EXPECT_EQ(ps->texture()->pixelSize(), (PixelSize{8, 8}));
}

TEST_F(ParticleDrawTest, FreeParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
  // The file holds the duration with six decimals, 0.033333, just under one update. Emission
  // therefore ends within the first update, after one birth, and the second update adds nothing at
  // the new place.
  RefPtr<ParticleSystem> ps = ParticleSystem::create(writeRedEmitter("once.plist", 1.0 / 30));
  ps->setPosition(300, 320);
  scene->addChild(ps.get());
  ps->update(kFrame);
  ASSERT_EQ(ps->particleCount(), 1u);
  ps->setPosition(600, 320);
  ps->update(kFrame);
  EXPECT_EQ(ps->particleCount(), 1u);

  drawScene(*renderer, scene.get());
  Image frame = renderer->readFrame();
  EXPECT_EQ(at(frame, 300, 320), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(at(frame, 600, 320), kClear);
}

TEST_F(ParticleDrawTest, APictureFileBesideTheParticleFileIsUsedAndEmptySystemsDrawNothing) {
  test::writeFile(dir / "fx/dot.png", test::solidPng(16, 16, {0, 0, 255, 255}));
  auto e = test::stillEmitter(300, 10.0, 20);
  // The name has no folder, and dot.png exists only in fx, so it can be found only by looking
  // beside the particle file.
  e.push_back(text("textureFileName", "dot.png"));
  test::writeFile(dir / "fx/dot.plist", test::plistXml(e));
  // The dict and plist elements are left open, so this is not well-formed XML.
  test::writeFile(dir / "broken.plist", "<plist><dict><key>x</key>");
  // The capture has to start before the systems are created, or the message about the broken file
  // would be missed.
  test::LogCapture logs;

  RefPtr<ParticleSystem> dots = ParticleSystem::create("fx/dot.plist");
  RefPtr<ParticleSystem> broken = ParticleSystem::create("broken.plist");
  RefPtr<ParticleSystem> empty = ParticleSystem::createEmpty();
  // All three share one position and get the same updates, so the blue pixel and the single draw
  // call must come from the first system.
  for (ParticleSystem* ps : {dots.get(), broken.get(), empty.get()}) {
    ps->setPosition(200, 200);
    scene->addChild(ps);
    for (int i = 0; i < 5; ++i) ps->update(kFrame);
  }
  drawScene(*renderer, scene.get());
  Image frame = renderer->readFrame();
  EXPECT_EQ(at(frame, 200, 200), (Color4B{0, 0, 255, 255}));
  ASSERT_NE(dots->texture(), nullptr);
  EXPECT_EQ(dots->texture()->pixelSize(), (PixelSize{16, 16}));
  EXPECT_EQ(renderer->stats().drawCalls, 1) << "the empty systems queue nothing";
  EXPECT_EQ(logs.count({"particles", "broken.plist"}), 1u);
}

}  // namespace
}  // namespace gd
