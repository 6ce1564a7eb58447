// Screen captures: written after the frame, at the frame's pixel size, through a temporary
// name; callback and trace event.

#include <filesystem>

#include "engine/base/trace.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_test_support.h"

namespace gd::test {
namespace {

struct Capture : RenderTest {
  std::vector<trace::Event> events;
  void SetUp() override {
    RenderTest::SetUp();
    trace::setSink([this](const trace::Event& e) { events.push_back(e); });
  }
  void TearDown() override {
    trace::setSink(nullptr);
    RenderTest::TearDown();
  }
  const trace::Value* field(const trace::Event& e, const std::string& name) {
    for (const auto& [k, v] : e.fields)
      if (k == name) return &v;
    return nullptr;
  }
};

TEST_F(Capture, WritesTheDrawnFrameAtItsPixelSize) {
  useFrame(96, 64, 960, 640);
  auto scene = Scene::create();
  auto left = LayerColor::create({255, 0, 0, 255}, {480, 640});
  scene->addChild(left.get());
  auto top = LayerColor::create({0, 0, 255, 128}, {960, 320});
  top->setPosition(0, 320);
  scene->addChild(top.get());

  int calls = 0;
  bool okSeen = false;
  std::string pathSeen;
  renderer_->captureScreen("GalleryImageName.png", [&](bool ok, const std::string& path) {
    ++calls;
    okSeen = ok;
    pathSeen = path;
  });
  EXPECT_EQ(calls, 0) << "nothing before the frame is drawn";
  renderer_->drawScene(scene.get());
  ASSERT_EQ(calls, 1);
  EXPECT_TRUE(okSeen);
  const std::string expected = FileUtils::shared().writablePath() + "GalleryImageName.png";
  EXPECT_EQ(pathSeen, expected);
  EXPECT_FALSE(std::filesystem::exists(expected + ".part"));

  auto img = Image::loadPng(pathSeen);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width(), 96);
  EXPECT_EQ(img->height(), 64);
  // Top row first: the blue band over red on the left, over black on the right.
  EXPECT_TRUE(near(img->pixel(10, 60), {255, 0, 0, 255}));   // bottom left: red
  EXPECT_TRUE(near(img->pixel(80, 60), {0, 0, 0, 255}));     // bottom right: black
  EXPECT_TRUE(near(img->pixel(10, 5), {127, 0, 128, 255}));  // top left: blue over red
  EXPECT_TRUE(near(img->pixel(80, 5), {0, 0, 128, 255}));    // top right: blue over black

  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].ev, "capture");
  EXPECT_EQ(std::get<std::string>(*field(events[0], "file")), expected);
  EXPECT_TRUE(std::get<bool>(*field(events[0], "ok")));

  // The next frame: no capture pending, none written.
  renderer_->drawScene(scene.get());
  EXPECT_EQ(calls, 1);
}

TEST_F(Capture, ACaptureOverwritesTheOldPicture) {
  useFrame(32, 32, 32, 32);
  renderer_->setClearColor({1, 0, 0, 1});
  renderer_->captureScreen("shot.png", nullptr);
  renderer_->drawScene(nullptr);
  renderer_->setClearColor({0, 1, 0, 1});
  bool ok = false;
  renderer_->captureScreen("shot.png", [&](bool o, const std::string&) { ok = o; });
  renderer_->drawScene(nullptr);
  EXPECT_TRUE(ok);
  auto img = Image::loadPng(FileUtils::shared().writablePath() + "shot.png");
  ASSERT_TRUE(img);
  EXPECT_TRUE(near(img->pixel(3, 3), {0, 255, 0, 255}));
}

TEST_F(Capture, BadNamesAndUnwritableFoldersFail) {
  setLogToStderr(false);
  std::vector<std::pair<bool, std::string>> results;
  auto record = [&](bool ok, const std::string& path) { results.emplace_back(ok, path); };
  renderer_->captureScreen("../escape.png", record);
  renderer_->captureScreen("", record);
  renderer_->drawScene(nullptr);
  FileUtils::shared().setWritablePath("/proc/no-such-dir");
  renderer_->captureScreen("x.png", record);
  renderer_->drawScene(nullptr);
  ASSERT_EQ(results.size(), 3u);
  for (auto& [ok, path] : results) EXPECT_FALSE(ok) << path;
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/escape.png"));
  ASSERT_EQ(events.size(), 3u);
  for (auto& e : events) EXPECT_FALSE(std::get<bool>(*field(e, "ok")));
  setLogToStderr(true);
}

}  // namespace
}  // namespace gd::test
