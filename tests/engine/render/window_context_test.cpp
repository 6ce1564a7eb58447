// The SDL2 window with a GLES2 context through EGL. Needs an X display (for example
// `Xvfb :99 &` and DISPLAY=:99); skipped without one.

#include "engine/render/window_context.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/scene.h"
#include "tests/engine/render/render_test_support.h"

namespace gd::test {
namespace {

// GL objects of the process-wide caches belong to the context current when they were made.
void dropContextObjects() {
  TextureCache::shared().removeAllTextures();
  TextureAtlas::shared().clear();
  ShaderProgram::releaseStandardPrograms();
}

TEST(WindowContextTest, OpensAWindowAndDrawsIntoIt) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  dropContextObjects();
  {
    auto window = WindowContext::create({"Glowday test", {96, 64}, false, false});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->frameSize(), (PixelSize{96, 64}));
    EXPECT_EQ(window->defaultFramebuffer(), 0u);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_NE(std::string(version).find("OpenGL ES"), std::string::npos) << version;
    {
      Renderer renderer(*window);
      auto scene = Scene::create();
      auto left = LayerColor::create({255, 0, 0, 255}, {480, 640});
      scene->addChild(left.get());
      renderer.drawScene(scene.get());
      Image frame = renderer.readFrame();
      ASSERT_EQ(frame.width(), 96);
      EXPECT_TRUE(near(frame.pixel(10, 30), {255, 0, 0, 255}));
      EXPECT_TRUE(near(frame.pixel(80, 30), {0, 0, 0, 255}));
      window->swapBuffers();
    }
    dropContextObjects();
  }
  if (HeadlessContext* h = glContext()) h->makeCurrent();
}

}  // namespace
}  // namespace gd::test
