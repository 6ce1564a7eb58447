// Screen captures: written after the frame, at the frame's pixel size, through a temporary
// name; callback and trace event; a failure asked for; frames nobody wants.

#include <cstring>
#include <filesystem>

#include "engine/base/trace.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_test_support.h"

namespace gd::test {
namespace {

// Records the trace events of a test in order, next to what the capture callbacks report.
struct Capture : RenderTest {
  std::vector<trace::Event> events;
  void SetUp() override {
    RenderTest::SetUp();
    trace::setSink([this](const trace::Event& e) { events.push_back(e); });
  }
  void TearDown() override {
    // The sink holds this, so it is removed before the fixture goes, and ahead of the base class
    // so that its clean-up is not recorded.
    trace::setSink(nullptr);
    RenderTest::TearDown();
  }
  // The result points into e and is valid only as long as e is; it is null when no field has that
  // name.
  const trace::Value* field(const trace::Event& e, const std::string& name) {
    for (const auto& [k, v] : e.fields)
      if (k == name) return &v;
    return nullptr;
  }
};

TEST_F(Capture, WritesTheDrawnFrameAtItsPixelSize) {
  // One pixel stands for 10 x 10 design points: the left layer fills pixel columns 0 to 47, and
  // the band from y = 320 upwards fills picture rows 0 to 31.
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
  drawScene(*renderer_, scene.get());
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
  // The band has alpha 128, so red keeps 255 * (1 - 128 / 255) = 127 and blue adds 128.
  EXPECT_TRUE(near(img->pixel(10, 5), {127, 0, 128, 255}));  // top left: blue over red
  EXPECT_TRUE(near(img->pixel(80, 5), {0, 0, 128, 255}));    // top right: blue over black

  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].ev, "capture");
  EXPECT_EQ(std::get<std::string>(*field(events[0], "file")), expected);
  EXPECT_TRUE(std::get<bool>(*field(events[0], "ok")));

  // The next frame: no capture pending, none written.
  drawScene(*renderer_, scene.get());
  EXPECT_EQ(calls, 1);
}

TEST_F(Capture, ACaptureOverwritesTheOldPicture) {
  useFrame(32, 32, 32, 32);
  renderer_->setClearColor({1, 0, 0, 1});
  // The callback may be null. With no scene the frame holds just the clear colour, which tells the
  // two pictures apart.
  renderer_->captureScreen("shot.png", nullptr);
  drawScene(*renderer_, nullptr);
  renderer_->setClearColor({0, 1, 0, 1});
  bool ok = false;
  renderer_->captureScreen("shot.png", [&](bool o, const std::string&) { ok = o; });
  drawScene(*renderer_, nullptr);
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
  drawScene(*renderer_, nullptr);
  // No folder can be made under /proc, so this name is fine but the writing fails. It needs a
  // frame of its own because the path is changed after the first two results are in.
  FileUtils::shared().setWritablePath("/proc/no-such-dir");
  renderer_->captureScreen("x.png", record);
  drawScene(*renderer_, nullptr);
  ASSERT_EQ(results.size(), 3u);
  for (auto& [ok, path] : results) EXPECT_FALSE(ok) << path;
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/escape.png"));
  // Refused names are traced as well, not just captures that got as far as writing.
  ASSERT_EQ(events.size(), 3u);
  for (auto& e : events) EXPECT_FALSE(std::get<bool>(*field(e, "ok")));
  setLogToStderr(true);
}

TEST_F(Capture, AFailureAskedForLeavesTheOldPictureAndFailsTheNextCaptureOnly) {
  setLogToStderr(false);
  useFrame(32, 32, 32, 32);
  renderer_->setClearColor({1, 0, 0, 1});
  renderer_->captureScreen("shot.png", nullptr);
  drawScene(*renderer_, nullptr);
  const std::string path = FileUtils::shared().writablePath() + "shot.png";
  ASSERT_TRUE(std::filesystem::exists(path));
  // Drops the event of the red picture, so that index 0 below is the failed capture.
  events.clear();

  std::vector<std::pair<bool, std::string>> results;
  auto record = [&](bool ok, const std::string& p) { results.emplace_back(ok, p); };
  // The failure is used up by a capture, not by a frame: it passes over the empty frame, hits the
  // first request of the next one and leaves the second request and other.png alone.
  renderer_->failNextCapture();
  drawScene(*renderer_, nullptr);  // no capture in this frame: the failure waits
  renderer_->setClearColor({0, 1, 0, 1});
  renderer_->captureScreen("shot.png", record);
  renderer_->captureScreen("shot.png", record);  // the second one of the frame works
  drawScene(*renderer_, nullptr);
  renderer_->captureScreen("other.png", record);
  drawScene(*renderer_, nullptr);
  EXPECT_EQ(results,
            (std::vector<std::pair<bool, std::string>>{
                {false, path}, {true, path}, {true, FileUtils::shared().writablePath() + "other.png"}}));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(std::get<std::string>(*field(events[0], "file")), path);
  EXPECT_FALSE(std::get<bool>(*field(events[0], "ok")));
  EXPECT_TRUE(std::get<bool>(*field(events[1], "ok")));
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  // Only a failed capture alone: the red picture stays.
  renderer_->setClearColor({0, 0, 1, 1});
  renderer_->failNextCapture();
  renderer_->captureScreen("other.png", nullptr);
  drawScene(*renderer_, nullptr);
  auto img = Image::loadPng(FileUtils::shared().writablePath() + "other.png");
  ASSERT_TRUE(img);
  // other.png was last written while the clear colour was green; blue here would mean that the
  // failed capture had replaced it.
  EXPECT_TRUE(near(img->pixel(3, 3), {0, 255, 0, 255}));
  setLogToStderr(true);
}

TEST_F(Capture, AFrameNobodyWantsIsVisitedButNotDrawnUnlessACaptureWaitsForIt) {
  useFrame(32, 32, 32, 32);
  auto scene = Scene::create();
  auto red = LayerColor::create({255, 0, 0, 255}, {32, 32});
  scene->addChild(red.get());
  drawScene(*renderer_, scene.get());
  EXPECT_TRUE(renderer_->lastFrameDrawn());
  EXPECT_TRUE(near(framePixel(5, 5), {255, 0, 0, 255}));

  bool wanted = false;
  int asked = 0;
  // Asked once for the frame; returning false keeps the frame from being drawn.
  renderer_->setFrameFilter([&] {
    ++asked;
    return wanted;
  });
  // These changes would show at once in a drawn frame: blue has the highest z and covers the rest.
  // The pixel staying red therefore proves that nothing was drawn.
  red->setColor({0, 255, 0});
  auto blue = LayerColor::create({0, 0, 255, 255}, {32, 32});
  auto back = LayerColor::create({0, 0, 0, 255}, {32, 32});
  scene->addChild(blue.get(), 2);
  scene->addChild(back.get(), -1);
  drawScene(*renderer_, scene.get());
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(renderer_->lastFrameDrawn());
  EXPECT_EQ(renderer_->stats().drawCalls, 0);
  EXPECT_TRUE(near(framePixel(5, 5), {255, 0, 0, 255})) << "the last drawn frame stays";
  // The visit ran: the children are in drawing order, as a drawn frame leaves them.
  ASSERT_EQ(scene->children().size(), 3u);
  // Added as red, blue, back, and sorted by z to back (-1), red (0), blue (2).
  EXPECT_EQ(scene->children()[0].get(), back.get());
  EXPECT_EQ(scene->children()[2].get(), blue.get());

  // A capture waiting draws the frame nobody wanted.
  bool ok = false;
  renderer_->captureScreen("wanted.png", [&](bool o, const std::string&) { ok = o; });
  drawScene(*renderer_, scene.get());
  EXPECT_TRUE(renderer_->lastFrameDrawn());
  EXPECT_TRUE(ok);
  auto img = Image::loadPng(FileUtils::shared().writablePath() + "wanted.png");
  ASSERT_TRUE(img);
  EXPECT_TRUE(near(img->pixel(3, 3), {0, 0, 255, 255}));

  // With blue hidden, the red layer shows in the green it was given while frames were being
  // skipped.
  blue->setVisible(false);
  wanted = true;
  drawScene(*renderer_, scene.get());
  EXPECT_TRUE(renderer_->lastFrameDrawn());
  EXPECT_TRUE(near(framePixel(5, 5), {0, 255, 0, 255}));
}

// Draws nothing itself: notes what the renderer holds when its turn comes, and may ask for a
// capture from its draw function.
struct Probe : Node {
  // Swapped between frames to look at something else each time; empty means that the probe does
  // nothing.
  std::function<void(Renderer&)> onDraw;
  void draw(Renderer& renderer, const Affine&) override {
    if (onDraw) onDraw(renderer);
  }
};

TEST_F(Capture, AFrameNobodyWantsBuildsNoCommandsUnlessADrawFunctionCapturesIt) {
  useFrame(32, 32, 32, 32);
  auto scene = Scene::create();
  auto red = LayerColor::create({255, 0, 0, 255}, {32, 32});
  scene->addChild(red.get());
  auto probe = make<Probe>();
  // The z of 5 puts the probe after the red layer, so anything that layer had queued would already
  // be counted.
  scene->addChild(probe.get(), 5);
  // Starts at a value the test does not expect, so a probe that never ran cannot pass for one that
  // saw 0 commands.
  size_t pendingSeen = 99;
  bool queueingSeen = false;
  int captureCalls = 0;
  probe->onDraw = [&](Renderer& r) {
    pendingSeen = r.pendingCommands();
    queueingSeen = r.queueing();
  };
  renderer_->setFrameFilter([] { return false; });
  drawScene(*renderer_, scene.get());
  EXPECT_FALSE(renderer_->lastFrameDrawn());
  EXPECT_FALSE(queueingSeen);
  EXPECT_EQ(pendingSeen, 0u) << "the layer drawn before the probe queued nothing";

  // A render target drawn during the visit still gets its commands.
  auto target = RenderTexture::create({8, 8});
  ASSERT_TRUE(target);
  probe->onDraw = [&](Renderer& r) {
    target->beginWithClear(r, Color4F{0, 0, 0, 0});
    queueingSeen = r.queueing();
    auto green = LayerColor::create({0, 255, 0, 255}, {8, 8});
    // Visited by hand, since green is not in the scene. The count is read before end closes the
    // target, and is 1 for this one layer.
    green->visit(r, Affine::identity());
    pendingSeen = r.pendingCommands();
    target->end(r);
  };
  drawScene(*renderer_, scene.get());
  EXPECT_TRUE(queueingSeen);
  EXPECT_EQ(pendingSeen, 1u);

  // A capture asked for by a draw function in such a frame has the frame drawn, once.
  probe->onDraw = [&](Renderer& r) {
    // A success adds 1 and a failure 100, so a total of 1 means exactly one call, and a good one.
    r.captureScreen("from_draw.png", [&](bool ok, const std::string&) { captureCalls += ok ? 1 : 100; });
  };
  drawScene(*renderer_, scene.get());
  EXPECT_TRUE(renderer_->lastFrameDrawn());
  EXPECT_EQ(captureCalls, 1);
  auto img = Image::loadPng(FileUtils::shared().writablePath() + "from_draw.png");
  ASSERT_TRUE(img);
  // The red layer had its turn before the probe asked for the capture, yet it has to be in the
  // picture.
  EXPECT_TRUE(near(img->pixel(3, 3), {255, 0, 0, 255}));
}

}  // namespace
}  // namespace gd::test

namespace gd::test {
namespace {

TEST_F(Capture, AsyncCapturesWriteTheSameFileAndCallBackAtTheNextFrameInOrder) {
  useFrame(96, 64, 960, 640);
  auto scene = Scene::create();
  auto band = LayerColor::create({0, 0, 255, 128}, {960, 320});
  scene->addChild(band.get());
  // The reference picture, written before async captures are switched on; its event is then
  // dropped.
  renderer_->captureScreen("sync.png", nullptr);
  drawScene(*renderer_, scene.get());
  events.clear();

  renderer_->setAsyncCaptures(true);
  std::vector<std::string> calls;
  auto record = [&](bool ok, const std::string& path) {
    calls.push_back(std::string(ok ? "ok " : "failed ") + std::filesystem::path(path).filename().string());
    // Only a success promises a file, so failures pass this check.
    EXPECT_TRUE(!ok || std::filesystem::exists(path)) << "called before the file is in place";
  };
  renderer_->captureScreen("async.png", record);
  // Refused without any writing, but its callback still keeps its place between the two good ones.
  renderer_->captureScreen("../bad.png", record);
  renderer_->captureScreen("second.png", record);
  drawScene(*renderer_, scene.get());
  EXPECT_TRUE(calls.empty()) << "the frame that is captured does not wait for the files";
  EXPECT_TRUE(events.empty());
  // The pixels have to be taken in the frame that was captured: if they were read later, the
  // hidden band would be missing from async.png and second.png.
  band->setVisible(false);  // the next frame differs; the pictures must not
  renderer_->failNextCapture();
  renderer_->captureScreen("failed.png", record);
  drawScene(*renderer_, scene.get());
  // The refused name reports a path without a file name, hence the bare "failed ". The capture
  // asked for in this second frame is not reported yet, as it waits for a frame after it.
  ASSERT_EQ(calls, (std::vector<std::string>{"ok async.png", "failed ", "ok second.png"}));
  ASSERT_EQ(events.size(), 3u);
  // Delivers the outstanding result without drawing another frame.
  renderer_->finishCaptures();
  EXPECT_EQ(calls.back(), "failed failed.png");

  const std::string dir = FileUtils::shared().writablePath();
  auto sync = Image::loadPng(dir + "sync.png");
  auto async = Image::loadPng(dir + "async.png"), second = Image::loadPng(dir + "second.png");
  ASSERT_TRUE(sync && async && second);
  ASSERT_EQ(sync->byteSize(), async->byteSize());
  // Compares the decoded pixels, so the async way has to give the same picture as the direct one.
  EXPECT_EQ(std::memcmp(sync->data(), async->data(), sync->byteSize()), 0);
  EXPECT_EQ(std::memcmp(sync->data(), second->data(), sync->byteSize()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "failed.png"));
}

}  // namespace
}  // namespace gd::test
