/*
 * Checks that Application keeps a pointer to the one live object and a static set of surface
 * attributes. A subclass counts its lifecycle callbacks while the test drives it through the base
 * pointer, as a host would. The pointer must be null before construction and after destruction.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

namespace gd {
namespace {

class RecordingApp : public Application {
 public:
  void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 8, 24, 8}); }
  bool applicationDidFinishLaunching() override {
    ++launched;
    return true;
  }
  void applicationDidEnterBackground() override { ++background; }
  void applicationWillEnterForeground() override { ++foreground; }
  int launched = 0, background = 0, foreground = 0;
};

TEST(ApplicationTest, TheLiveApplicationIsTheInstanceUntilItIsDestroyed) {
  EXPECT_EQ(Application::instance(), nullptr);
  {
    RecordingApp app;
    ASSERT_EQ(Application::instance(), &app);
    Application* host = Application::instance();  // what the host sees
    host->initGLContextAttrs();
    EXPECT_TRUE(host->applicationDidFinishLaunching());
    host->applicationDidEnterBackground();
    host->applicationWillEnterForeground();
    // initGLContextAttrs raises no counter, so the sum is 1 + 1 + 1.
    EXPECT_EQ(app.launched + app.background + app.foreground, 3);
  }
  EXPECT_EQ(Application::instance(), nullptr);
}

TEST(ApplicationTest, SurfaceAttributesAreKeptForTheHost) {
  GLContextAttrs defaults;
  EXPECT_EQ(defaults.depth, 24);
  EXPECT_EQ(defaults.stencil, 8);
  Application::setGLContextAttrs({5, 6, 5, 0, 16, 0});
  GLContextAttrs got = Application::glContextAttrs();
  EXPECT_EQ(got.red, 5);
  EXPECT_EQ(got.green, 6);
  EXPECT_EQ(got.alpha, 0);
  EXPECT_EQ(got.depth, 16);
  // Puts the defaults back, as the attributes are static and would carry over into later tests.
  Application::setGLContextAttrs(defaults);
}

}  // namespace
}  // namespace gd
