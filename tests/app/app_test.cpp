// The application object: surface attributes, the launch sequence, background and back.

#include "app/AppDelegate.h"
#include "engine/actions/builders.h"
#include "scenes/base/loadAd.h"
#include "tests/support/harness.h"

namespace game_test {
namespace {

class AppTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // As the host leaves things before the launch: the asset root, no search paths.
    gd::FileUtils& files = gd::FileUtils::shared();
    // After this the search paths that the launch test compares can only come from the launch
    // itself.
    files.reset();
    files.setDefaultRoot(GLOWDAY_ASSET_DIR);
    files.setWritablePath(dir_ + "/writable");
    // With no hook left in place, the banner-height values checked after a launch must come from
    // the hook the launch installs.
    gd::NativeBridge::shared().setReceiveHook({});
  }

  // The layer of the running scene, or null.
  static loadAd* firstLayer() {
    // Null covers three cases: no running scene, a scene without children, and a first child of
    // another class, which the dynamic_cast turns into null.
    gd::Scene* scene = gd::Director::shared().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<loadAd*>(scene->children()[0].get());
  }
};

TEST_F(AppTest, TheSurfaceHasEightBitChannelsDepth24AndStencil8) {
  AppDelegate app;
  // Each of the six values differs from the one expected below, so the test cannot pass on
  // attributes that were left as they were.
  gd::Application::setGLContextAttrs({5, 6, 5, 0, 16, 0});
  app.initGLContextAttrs();
  const gd::GLContextAttrs a = gd::Application::glContextAttrs();
  EXPECT_EQ((std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
            (std::vector<int>{8, 8, 8, 8, 24, 8}));
}

TEST_F(AppTest, TheLaunchSetsUpTheEngineAndRunsTheFirstScene) {
  setFrame(1920, 1080);
  // The flag, the statistics and the 1/60 interval all start opposite to what the launch must
  // leave, so a launch that skips one of them fails.
  keys::set(keys::kIsAdLoaded, true);
  gd::Director& director = gd::Director::shared();
  director.setDisplayStats(true);
  director.setAnimationInterval(1.0 / 60);

  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());

  EXPECT_EQ(director.view().viewName(), "thisGame");
  EXPECT_FALSE(director.isDisplayStats());
  EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 30);
  EXPECT_EQ(director.view().designResolutionSize(), gd::Size(960, 640));
  EXPECT_EQ(director.view().resolutionPolicy(), gd::ResolutionPolicy::ExactFit);
  EXPECT_EQ(
      gd::FileUtils::shared().searchPaths(),
      (std::vector<std::string>{"Armatures/", "misc/", "scenes/", "sounds/", "starsPop/", "promotion/"}));
  EXPECT_FALSE(keys::get(keys::kIsAdLoaded));
  ASSERT_NE(firstLayer(), nullptr);
  EXPECT_TRUE(firstLayer()->isRunning());
  EXPECT_EQ(sceneChanges().size(), 1u);  // at once, without a fade

  // The design space is stretched over the whole 16:9 frame, corner to corner.
  const gd::View& view = director.view();
  EXPECT_EQ(view.visibleSize(), gd::Size(960, 640));
  // Design y grows upwards and view y downwards, so the design origin lands at the bottom of the
  // frame. The axes scale apart: 1920 / 960 = 2 across, 1080 / 640 = 1.6875 down.
  EXPECT_EQ(view.designToView({0, 0}), gd::Vec2(0, 1080));
  EXPECT_EQ(view.designToView({960, 640}), gd::Vec2(1920, 0));

  // The banner-height report is wired into the bridge.
  gd::NativeBridge::shared().addSelector(
      "test", "returnFromBanner", [](gd::Node*, const gd::BridgeParams&) {}, firstLayer());
  // The handler registered above does nothing, so both keys checked next are set outside it; the
  // text "50" must arrive as the number 50.
  reply("returnFromBanner", {{"bundleid", "50"}});
  EXPECT_EQ(keys::get(keys::kAdData), 50);
  EXPECT_TRUE(keys::get(keys::kScaleY));
}

TEST_F(AppTest, TheBackgroundStopsTheFrameLoopAndTheForegroundResumesWhereItWas) {
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  gd::RefPtr<gd::Scene> scene = gd::Scene::create();
  gd::RefPtr<gd::Node> mover = gd::Node::create();
  scene->addChild(mover.get());
  gd::Director::shared().replaceScene(scene);
  mover->runAction(gd::moveBy(2.0f, {100, 0}));
  // Half of a two-second move over 100 points, hence x = 50.
  advance(1.0);
  const double t = now();
  EXPECT_NEAR(mover->positionX(), 50.0f, 1e-3);

  app.applicationDidEnterBackground();
  EXPECT_FALSE(gd::Director::shared().isAnimating());
  // Longer than the one second the move has left: had the time counted, the mover would stand at
  // 100.
  advance(10.0);
  EXPECT_DOUBLE_EQ(now(), t);
  EXPECT_NEAR(mover->positionX(), 50.0f, 1e-3);

  app.applicationWillEnterForeground();
  EXPECT_TRUE(gd::Director::shared().isAnimating());
  // 1.5 of 2 seconds give x = 75. If the ten seconds in the background were caught up now, the
  // move would already be finished at 100.
  advance(0.5);
  EXPECT_NEAR(mover->positionX(), 75.0f, 1e-3);
}

}  // namespace
}  // namespace game_test
