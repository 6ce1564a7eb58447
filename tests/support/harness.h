#pragma once
// The harness of the game's scene tests: one fixture that sets up what a scene needs, with
// the real parts where a user has them.
//
//   - a scratch folder: writable directory and a fresh settings store file (real SQLite);
//   - the built asset tree as the default root, with the game's six search paths;
//   - the headless GL context (EGL surfaceless, llvmpipe), a renderer and the director,
//     frame 960 x 640 unless setFrame() says otherwise;
//   - the audio recorder, stamped with game time;
//   - the bridge with a recording sender and the game's banner-height report installed.
//
// Time moves in frames of exactly 1/30 s (advance, frames); touches are given in design
// points. Log lines are captured (set GD_GAME_LOG=1 to see them on standard error too).
//
//   class MyTest : public game_test::SceneTest {};
//   TEST_F(MyTest, Something) {
//     auto scene = MyLayer::createScene();
//     run(scene);
//     advance(2.0);
//     EXPECT_EQ(sentNames(), (std::vector<std::string>{"hideAd", ...}));
//   }

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/common/SettingsKeys.h"
#include "bridge/native_bridge.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/system/file_utils.h"
#include "engine/platform/scheduler.h"
#include "engine/platform/settings_store.h"
#include "engine/render/headless_context.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "promo/messages/AdMessages.h"
#include "scenes/base/PixelCollision.h"
#include "tests/support/common.h"
#include "tests/support/asset_tree.h"

namespace game_test {

namespace fs = std::filesystem;

/// The one headless GL context of the test program (contexts are costly; tests share it).
inline gd::HeadlessContext* glContext() {
  static std::unique_ptr<gd::HeadlessContext> ctx = gd::HeadlessContext::create({960, 640});
  return ctx.get();
}

/// A message the game sent to the Java part.
struct Sent {
  double time = 0;  // game seconds
  std::string name;
  gd::BridgeParams params;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The capture (a member) holds the lines; GD_GAME_LOG shows them on standard error too.
    gd::setLogToStderr(getenv("GD_GAME_LOG") != nullptr);

    gd::test::useAssetTree();
    gd::FileUtils& files = gd::FileUtils::shared();
    files.addSearchPath(dir_ + "/pictures");  // pictures a test makes (writePicture)
    files.setWritablePath(dir_ + "/writable");
    ASSERT_TRUE(gd::SettingsStore::shared().openAt(dir_ + "/settings.sqlite"));

    ctx_ = glContext();
    ASSERT_NE(ctx_, nullptr) << "no EGL surfaceless context (Mesa needed)";
    ASSERT_TRUE(ctx_->makeCurrent());
    ASSERT_TRUE(ctx_->resize({960, 640}));
    renderer_ = std::make_unique<gd::Renderer>(*ctx_);

    gd::Director& director = gd::Director::shared();
    director.reset();
    director.view().setFrameSize({960, 640});
    director.view().setDesignResolutionSize({960, 640});
    director.setRenderer(renderer_.get());
    // Frames are visited, not drawn, unless a test reads pixels (readFrame) or the game
    // captures the screen (a captured frame is always drawn).
    renderer_->setFrameFilter([this] { return drawing_; });
    director.setSceneChangedCallback([this](gd::Scene*) { sceneChanges_.push_back(now()); });

    gd::AudioEngine::shared().useRecorder();
    gd::AudioEngine::shared().setMusicVolume(1.0f);
    gd::AudioEngine::shared().setClock([] { return gd::Director::shared().gameTime(); });

    gd::NativeBridge& bridge = gd::NativeBridge::shared();
    bridge.reset();
    bridge.setSender([this](const std::string& json) {
      auto decoded = gd::decodeBridgeMessage(json);
      auto* m = std::get_if<gd::BridgeMessage>(&decoded);
      ASSERT_NE(m, nullptr) << json;
      std::lock_guard lock(mutex_);
      sent_.push_back({gd::Director::shared().gameTime(), m->name, m->params.value_or(gd::BridgeParams{})});
    });
    AdMessages::installBannerReport();

    gd::Random::shared().seed(1);
  }

  void TearDown() override {
    gd::Director::shared().reset();
    PixelCollision::destroyInstance();
    gd::NativeBridge::shared().reset();
    gd::Scheduler::shared().removeAll();
    gd::TextureCache::shared().removeAllTextures();
    renderer_.reset();
    gd::AudioEngine::shared().useRecorder();
    gd::AudioEngine::shared().setClock({});
    gd::SettingsStore::shared().close();
    gd::FileUtils::shared().reset();
  }

  // --- screen -----------------------------------------------------------------------------
  /// Frame of `w` x `h` pixels (the design space stays 960 x 640), for the GL frame and
  /// the view. Call before the scene is built.
  void setFrame(int w, int h) {
    ASSERT_TRUE(ctx_->resize({w, h}));
    gd::Director::shared().view().setFrameSize({float(w), float(h)});
  }

  /// The frame as the scene stands now (top row first). Frames are visited but not drawn
  /// (drawing is most of a frame's cost and few tests look at pixels), so this draws the
  /// present tree first; nothing moves on.
  gd::Image readFrame() {
    drawNow();
    return renderer_->readFrame();
  }
  /// Draws the tree as it stands now into the frame (for tests that read pixels).
  void drawNow() {
    drawing_ = true;
    gd::Director::shared().drawFrame();
    drawing_ = false;
  }

  /// Writes `img` as the picture `name`, found through the search paths.
  void writePicture(const std::string& name, const gd::Image& img) {
    fs::path path = fs::path(dir_) / "pictures" / name;
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(img.savePng(path.string()));
  }

  // --- time -------------------------------------------------------------------------------
  /// Runs `scene` as the first scene (it enters at once).
  void run(const gd::RefPtr<gd::Scene>& scene) {
    ASSERT_TRUE(scene);
    gd::Director::shared().runWithScene(scene);
  }
  /// Wraps `layer` in a plain scene and runs it.
  void runLayer(gd::Node* layer) {
    gd::RefPtr<gd::Scene> scene = gd::Scene::create();
    scene->addChild(layer);
    run(scene);
  }
  /// `n` frames of 1/30 s each (logic, then drawing).
  void frames(int n) {
    for (int i = 0; i < n; ++i) gd::Director::shared().mainLoop(gd::config::kFrameInterval);
  }
  /// `seconds` of frames, rounded to whole frames.
  void advance(double seconds) { frames(int(std::lround(seconds / gd::config::kFrameInterval))); }
  /// Runs frames until the game time reaches `t` seconds.
  void advanceTo(double t) { advance(t - now()); }
  double now() const { return gd::Director::shared().gameTime(); }
  /// Game times at which the director reported a new running scene.
  const std::vector<double>& sceneChanges() const { return sceneChanges_; }

  // --- input ------------------------------------------------------------------------------
  /// The centre of `n`'s box in world space (where a finger on it lands).
  static gd::Vec2 centre(const gd::Node* n) { return n->worldBoundingBox().center(); }
  void touchDown(gd::Vec2 p, int id = 0) { touch(gd::EventDispatcher::TouchPhase::Began, p, id); }
  void touchMove(gd::Vec2 p, int id = 0) { touch(gd::EventDispatcher::TouchPhase::Moved, p, id); }
  void touchUp(gd::Vec2 p, int id = 0) { touch(gd::EventDispatcher::TouchPhase::Ended, p, id); }
  /// A down, a frame, an up, a frame (as the script's "tap").
  void tap(gd::Vec2 p) {
    touchDown(p);
    frames(1);
    touchUp(p);
    frames(1);
  }

  // --- the Java part ----------------------------------------------------------------------
  /// Hands `json` to the bridge's entry point, as the Java part would (replies then run
  /// in the next frame).
  void deliver(const std::string& json) { gd::NativeBridge::shared().receive(json); }
  /// `deliver` of {"calling_method_name": name, "calling_method_params": params}.
  void reply(const std::string& name, const gd::BridgeParams& params = {}) {
    deliver(gd::encodeBridgeMessage(name, params));
  }
  std::vector<Sent> sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
  }
  std::vector<std::string> sentNames() const {
    std::vector<std::string> names;
    for (const Sent& s : sent()) names.push_back(s.name);
    return names;
  }
  /// The messages named `name`, in order.
  std::vector<Sent> sent(const std::string& name) const {
    std::vector<Sent> out;
    for (const Sent& s : sent()) {
      if (s.name == name) out.push_back(s);
    }
    return out;
  }
  void clearSent() {
    std::lock_guard lock(mutex_);
    sent_.clear();
  }

  // --- sound and log ----------------------------------------------------------------------
  gd::RecordingAudioBackend& audio() const {
    gd::RecordingAudioBackend* r = gd::AudioEngine::shared().recorder();
    EXPECT_NE(r, nullptr);
    return *r;
  }
  /// Whether a captured log line contains `text`.
  bool logged(const std::string& text) const { return logCount(text) > 0; }
  size_t logCount(const std::string& text) const { return log_.count({text}); }

  gd::test::ScratchDir scratch_;
  std::string dir_ = scratch_.path();

 private:
  // Collects the fixture's log lines (and keeps them off standard error) from construction
  // to destruction.
  gd::test::LogCapture log_;
  void touch(gd::EventDispatcher::TouchPhase phase, gd::Vec2 p, int id) {
    gd::EventDispatcher::shared().dispatchTouch(phase, id, p);
  }

  gd::HeadlessContext* ctx_ = nullptr;
  std::unique_ptr<gd::Renderer> renderer_;
  bool drawing_ = false;
  mutable std::mutex mutex_;
  std::vector<Sent> sent_;
  std::vector<double> sceneChanges_;
};

/// Times are equal to within a small fraction of a frame.
inline ::testing::AssertionResult atTime(double got, double want) {
  if (std::fabs(got - want) < 1e-3) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at " << got << " s, expected " << want << " s";
}

}  // namespace game_test
