// Pictures and the photo scene: a capture overwrites the one picture file (and the photo
// scene shows the new one), the photo is stretched exactly over the window whatever its
// pixel size, the preview's drop, a capture for a scene that has gone, the photo scene's
// buttons, and the final level's way through its popup's capture button to the photo scene
// and back to level 9.

#include <filesystem>

#include "engine/actions/builders.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "scenes/base/loadAd.h"
#include "scenes/front/Capture.h"
#include "scenes/front/GamePlaySceneSnapShot.h"
#include "scenes/front/LevelUp.h"
#include "scenes/levels/GamePlaySceneEnd.h"
#include "tests/support/front_map.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

// Follows a picture from the drawn frame to the file and back to the screen. A capture completes
// only when a frame is drawn, so the tests run frames before they read its result. The layers are
// filled with one flat colour, so a single pixel from the middle of the file or the frame tells
// which picture is there. Captures share one file path, and a test that depends on a certain
// picture makes it first. The last test joins the parts, from a finished final level through its
// popup to the photo scene and on to level 9.
constexpr gd::Color4B kRed{230, 20, 20, 255};
constexpr gd::Color4B kBlue{20, 40, 230, 255};

// A scene layer of the base chain, filled with one colour.
class ColourLevel : public loadAd {
 public:
  static gd::RefPtr<ColourLevel> create(gd::Color4B c) {
    gd::RefPtr<ColourLevel> l = gd::make<ColourLevel>();
    l->setColour(c);
    return l;
  }
  // Replaces the fill by name, so a second colour does not pile up on the first; on the first call
  // there is nothing to remove. Z order -1 keeps the fill behind the layer's other children, such
  // as a preview that has come to rest at 0.
  void setColour(gd::Color4B c) {
    removeChildByName("fill");
    addChild(gd::LayerColor::create(c).get(), -1, "fill");
  }
};

class PhotoTest : public FrontMapTest {
 protected:
  /// Captures the next frame of what runs; true when the callback said the file was written.
  bool captureNow(gd::Node* owner) {
    // Two flags, because a callback that reports failure and a callback that never comes are
    // different results; only the second fails the expectation here.
    bool called = false, ok = false;
    Capture::captureScreen(owner, [&](bool succeeded, const std::string&) {
      called = true;
      ok = succeeded;
    });
    // The callback writes to locals of this function by reference, so the frame that triggers it
    // has to run before the return.
    frames(1);
    EXPECT_TRUE(called);
    return ok;
  }
  static gd::Color4B pictureCentre() {
    // Decodes the file itself instead of asking the texture cache, so the colour is what lies on
    // disk now. If the file cannot be loaded the expectation fails and a default colour is
    // returned.
    auto img = gd::Image::loadPng(Capture::picturePath());
    EXPECT_TRUE(img);
    return img ? img->pixel(img->width() / 2, img->height() / 2) : gd::Color4B{};
  }
  static gd::Color4B frameCentre() {
    // Reads what was last drawn, so after a change of scene a frame has to run before this call.
    gd::Image frame = gd::Director::shared().renderer()->readFrame();
    return frame.pixel(frame.width() / 2, frame.height() / 2);
  }
  static bool near(gd::Color4B a, gd::Color4B b) {
    // Each channel may differ by at most 7, and alpha is not compared. Red and blue here are 210
    // apart in two channels, so the tolerance cannot mix them up.
    return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
  }
};

TEST_F(PhotoTest, TwoCapturesLeaveOnlyTheSecondPictureAndThePhotoSceneShowsIt) {
  gd::RefPtr<ColourLevel> level = ColourLevel::create(kRed);
  runLayer(level.get());
  ASSERT_TRUE(captureNow(level.get()));
  EXPECT_TRUE(near(pictureCentre(), kRed));
  // A photo scene made now shows red (and puts the red picture in the texture cache).
  ASSERT_NE(GamePlaySceneSnapShot::create(), nullptr);

  // From here the cache may still hold the red picture under the same path. The final check on the
  // frame fails if the photo scene takes that texture instead of the new file.
  level->setColour(kBlue);
  ASSERT_TRUE(captureNow(level.get()));
  EXPECT_TRUE(near(pictureCentre(), kBlue));
  EXPECT_FALSE(fs::exists(Capture::picturePath() + ".part"));

  run(GamePlaySceneSnapShot::createScene());
  GamePlaySceneSnapShot* photoScene = running<GamePlaySceneSnapShot>();
  ASSERT_NE(photoScene, nullptr);
  ASSERT_NE(photoScene->photo(), nullptr);
  frames(1);
  EXPECT_TRUE(near(frameCentre(), kBlue)) << "the photo scene shows an older picture";
}

struct StretchCase {
  const char* what;
  int frameW, frameH;  // the window's pixels
  // 0 x 0 means that the picture comes from a real capture and so has the window's pixel size.
  int pictureW, pictureH;
};

TEST_F(PhotoTest, ThePhotoIsStretchedExactlyOverTheWindowWhateverItsPixelSize) {
  const StretchCase cases[] = {
      {"captured on a wider screen", 1200, 700, 0, 0},
      {"captured on a small screen", 480, 320, 0, 0},
      {"a picture of another size", 960, 640, 500, 300},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Comes before the capture, because the captured picture takes its size from the window.
    setFrame(c.frameW, c.frameH);
    if (c.pictureW == 0) {
      gd::RefPtr<ColourLevel> level = ColourLevel::create(kRed);
      runLayer(level.get());
      ASSERT_TRUE(captureNow(level.get()));
    } else {
      // This case makes no capture, so the folder for the picture may not exist yet.
      fs::create_directories(fs::path(Capture::picturePath()).parent_path());
      ASSERT_TRUE(gd::Image(c.pictureW, c.pictureH, kRed).savePng(Capture::picturePath()));
    }
    run(GamePlaySceneSnapShot::createScene());
    GamePlaySceneSnapShot* photoScene = running<GamePlaySceneSnapShot>();
    ASSERT_NE(photoScene, nullptr);
    gd::Sprite* photo = photoScene->photo();
    ASSERT_NE(photo, nullptr);
    const float w = c.pictureW ? float(c.pictureW) : float(c.frameW);
    const float h = c.pictureH ? float(c.pictureH) : float(c.frameH);
    EXPECT_EQ(photo->contentSize(), gd::Size(w, h));
    // Each axis has its own factor, so the proportions may change. A 500 x 300 picture gets 960 /
    // 500 = 1.92 across and 640 / 300 = 2.133 up; a 1200 x 700 one gets 0.8 and about 0.914.
    EXPECT_FLOAT_EQ(photo->scaleX(), 960.0f / w);
    EXPECT_FLOAT_EQ(photo->scaleY(), 640.0f / h);
    const gd::Rect box = photo->worldBoundingBox();
    EXPECT_NEAR(box.minX(), 0, 1e-3);
    EXPECT_NEAR(box.minY(), 0, 1e-3);
    EXPECT_NEAR(box.size.width, 960, 1e-3);
    EXPECT_NEAR(box.size.height, 640, 1e-3);
    EXPECT_EQ(photo->localZOrder(), 0);
  }
}

TEST_F(PhotoTest, ThePhotoSceneOffersPulsingHomeAndReplayAndKeepsSaveHidden) {
  gd::RefPtr<ColourLevel> level = ColourLevel::create(kRed);
  runLayer(level.get());
  ASSERT_TRUE(captureNow(level.get()));
  run(GamePlaySceneSnapShot::createScene());
  GamePlaySceneSnapShot* s = running<GamePlaySceneSnapShot>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->homeItem()->position(), gd::Vec2(84, 220));
  EXPECT_EQ(s->replayItem()->position(), gd::Vec2(84, 80));
  EXPECT_EQ(s->saveItem()->position(), gd::Vec2(84, -60));
  EXPECT_FALSE(s->saveItem()->isVisible());
  EXPECT_EQ(s->buttonMenu()->localZOrder(), 5);
  ASSERT_NE(s->exitDialog(), nullptr);
  EXPECT_EQ(s->exitDialog()->localZOrder(), 30);
  EXPECT_FLOAT_EQ(s->exitDialog()->globalZOrder(), 10.0f);
  // The pulse: 0.3 s wait, up to 1.1, wait, down to 1.0 (bounce-eased as a whole).
  float largest = 0;
  for (int i = 0; i < 40; ++i) {
    frames(1);
    // Keeps the peak over all frames, so the test does not depend on the exact frame at which the
    // eased pulse is largest. The limit of 1.05 is half-way from rest to the full 1.1.
    largest = std::max(largest, s->homeItem()->scaleX());
  }
  EXPECT_GT(largest, 1.05f);
  // Save pulses too, but nothing shows it.
  EXPECT_FALSE(s->saveItem()->isVisible());
}

TEST_F(PhotoTest, ReplayAlwaysLeadsToLevelNineAndStoresIt) {
  for (int stored : {0, 4, 10}) {
    SCOPED_TRACE("HandPointerPosition " + std::to_string(stored));
    keys::set(keys::kHandPointerPosition, stored);
    // Starts from a level other than 9, so the 9 read after the tap must have been written by the
    // replay button.
    keys::set(keys::kCLevel, 3);
    run(GamePlaySceneSnapShot::createScene());
    GamePlaySceneSnapShot* s = running<GamePlaySceneSnapShot>();
    ASSERT_NE(s, nullptr);
    advance(0.5);
    audio().clear();
    tap(centre(s->replayItem()));
    EXPECT_EQ(keys::get(keys::kCLevel), 9);
    // A disabled item cannot be tapped again while the fade runs.
    EXPECT_FALSE(s->replayItem()->isEnabled());
    EXPECT_EQ(audio().effectFiles(),
              (std::vector<std::string>{"sounds/selection.mp3", "sounds/selection.mp3"}));
    finishFade();
    EXPECT_TRUE(levelOnStage(9));
  }
}

TEST_F(PhotoTest, HomeLeadsToTheMainMenu) {
  run(GamePlaySceneSnapShot::createScene());
  GamePlaySceneSnapShot* s = running<GamePlaySceneSnapShot>();
  ASSERT_NE(s, nullptr);
  advance(0.5);
  tap(centre(s->homeItem()));
  EXPECT_FALSE(s->homeItem()->isEnabled());
  finishFade();
  EXPECT_EQ(runningLayer(), "MainMenu");
}

TEST_F(PhotoTest, SaveCapturesAgainAsksTheJavaPartToSaveAndShowsTheButtonsAgain) {
  run(GamePlaySceneSnapShot::createScene());
  GamePlaySceneSnapShot* s = running<GamePlaySceneSnapShot>();
  ASSERT_NE(s, nullptr);
  // Without the old file, the picture found after the next frame can only come from this save.
  fs::remove(Capture::picturePath());
  clearSent();
  // The handler is called directly because the save item is hidden and a tap would not reach it.
  s->eventHandler(s->saveItem());
  EXPECT_FALSE(s->buttonMenu()->isVisible());
  EXPECT_EQ(audio().effectFiles().back(), "sounds/camera.mp3");
  // The request must wait for the capture: nothing is sent until the frame has been drawn and the
  // file written. The menu is hidden meanwhile, which keeps the buttons out of the picture.
  EXPECT_TRUE(sent("savePhoto").empty());
  frames(1);
  EXPECT_TRUE(fs::exists(Capture::picturePath()));
  ASSERT_EQ(sent("savePhoto").size(), 1u);
  EXPECT_TRUE(sent("savePhoto")[0].params.empty());
  EXPECT_TRUE(s->buttonMenu()->isVisible());
}

TEST_F(PhotoTest, ThePreviewCoversHalfTheWindowThenDropsBelowTheBottomEdge) {
  setFrame(1920, 1280);  // the view's vertical scale factor is 2
  gd::RefPtr<ColourLevel> level = ColourLevel::create(kRed);
  runLayer(level.get());
  gd::RefPtr<gd::Node> camera = gd::Node::create();
  level->addChild(camera.get());
  camera->runAction(gd::repeatForever(gd::rotateBy(1.0f, 90)));  // the camera button's invitation
  // Closes the touch gate as it would be during a capture, so that finding it open later shows
  // finishWithPreview opened it.
  level->disableSceneTouch();
  bool shown = false;
  gd::Sprite* preview = nullptr;
  Capture::takePicture(level.get(), Capture::kCameraSound, [&](bool ok, const std::string&) {
    preview = Capture::finishWithPreview(level.get(), camera.get(), ok, [&] { shown = true; });
  });
  EXPECT_EQ(audio().effectFiles().back(), "sounds/camera.mp3");
  frames(1);
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(level->isSceneTouchEnable());
  EXPECT_EQ(camera->numberOfRunningActions(), 0u);
  EXPECT_EQ(preview->parent(), level.get());
  EXPECT_EQ(preview->position(), gd::Vec2(480, 320));
  EXPECT_EQ(preview->localZOrder(), 5);
  EXPECT_FLOAT_EQ(preview->scaleX(), 0.25f);  // 0.5 x 960 / 1920
  EXPECT_FLOAT_EQ(preview->scaleY(), 0.25f);
  // The picture is 1920 wide, and 1920 x 0.25 = 480 is half of the 960 wide view.
  EXPECT_NEAR(preview->boundingBox().size.width, 480, 1e-3);

  advance(1.0);
  EXPECT_EQ(preview->position(), gd::Vec2(480, 320));  // held for a second
  advance(2.3);
  EXPECT_EQ(preview->position(), gd::Vec2(480, -130));
  EXPECT_FLOAT_EQ(preview->scaleX(), 0.15f / 2.0f);
  EXPECT_EQ(preview->localZOrder(), 0);
  EXPECT_EQ(preview->parent(), level.get());
}

TEST_F(PhotoTest, PictureAfterPictureEachPreviewAtRestLetsItsTextureGoAndKeepsItsBox) {
  setFrame(1920, 1280);
  gd::RefPtr<ColourLevel> level = ColourLevel::create(kRed);
  runLayer(level.get());
  // Four bytes per pixel: 1920 x 1280 x 4 = 9830400 bytes for one picture.
  const size_t pictureBytes = size_t(1920) * 1280 * 4;
  std::vector<gd::Sprite*> previews;
  size_t atRest = 0;
  for (int picture = 0; picture < 4; ++picture) {
    gd::Sprite* preview = nullptr;
    Capture::takePicture(level.get(), Capture::kCameraSound, [&](bool ok, const std::string&) {
      preview = Capture::finishWithPreview(level.get(), nullptr, ok, [] {});
    });
    frames(1);
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->texture(), nullptr);
    // Taken while the preview is on show, as the mark against which the release is measured.
    const size_t shown = gd::Texture::liveBytes();
    advance(2.1);  // dropped and shrunk, not yet at rest
    EXPECT_NE(preview->texture(), nullptr);
    // Together 2.3 s after the preview appeared. The texture has to last through the drop and be
    // gone by now.
    advance(0.2);
    EXPECT_EQ(preview->localZOrder(), 0);
    EXPECT_EQ(preview->texture(), nullptr);
    // The cache has to let go as well, since an entry left there would keep the texture's memory
    // in use.
    EXPECT_EQ(gd::TextureCache::shared().textureForKey(Capture::picturePath()), nullptr);
    // Written as a sum because liveBytes is unsigned and a difference could wrap round. At least
    // one whole picture must have been freed.
    EXPECT_LE(gd::Texture::liveBytes() + pictureBytes, shown);
    // Still there, where and as large as it came to rest: 0.15 / 2 of 1920 x 1280.
    EXPECT_EQ(preview->parent(), level.get());
    EXPECT_EQ(preview->position(), gd::Vec2(480, -130));
    EXPECT_NEAR(preview->boundingBox().size.width, 144, 1e-3);
    EXPECT_NEAR(preview->boundingBox().size.height, 96, 1e-3);
    // The centre is at -130 and half the height is 48, so the top edge is at -82, below the
    // window.
    EXPECT_LT(preview->boundingBox().maxY(), 0.0f);
    // The first picture sets the level that the later ones must return to exactly; a texture kept
    // by mistake would show as growth.
    if (picture == 0) atRest = gd::Texture::liveBytes();
    EXPECT_EQ(gd::Texture::liveBytes(), atRest) << "picture " << picture + 1;
    previews.push_back(preview);
  }
  for (gd::Sprite* p : previews) EXPECT_EQ(p->parent(), level.get());
}

TEST_F(PhotoTest, AFailedCaptureOnlyOpensTheGateAndRefitsTheLevel) {
  gd::RefPtr<ColourLevel> level = ColourLevel::create(kRed);
  runLayer(level.get());
  level->disableSceneTouch();
  bool shown = false;
  // Counted before the call, so that a preview added in spite of the failure would show.
  const size_t children = level->childCount();
  EXPECT_EQ(Capture::finishWithPreview(level.get(), nullptr, false, [&] { shown = true; }), nullptr);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(level->isSceneTouchEnable());
  EXPECT_EQ(level->childCount(), children);

  Capture::finishWithPhotoScene(level.get(), false);
  // Leaves time for a move to the photo scene to happen, if one had been started by mistake.
  advance(1.0);
  EXPECT_EQ(running<ColourLevel>(), level.get());
}

TEST_F(PhotoTest, ACaptureForASceneThatHasGoneCallsNobody) {
  gd::RefPtr<ColourLevel> level = ColourLevel::create(kRed);
  runLayer(level.get());
  gd::RefPtr<ColourLevel> gone = ColourLevel::create(kBlue);
  int calls = 0;
  Capture::captureScreen(gone.get(), [&](bool, const std::string&) { ++calls; });
  // The layer was never put on stage, so this was its last reference and it dies while its capture
  // is still waiting for a frame.
  gone.reset();
  frames(2);
  EXPECT_EQ(calls, 0);
  // The picture is red although the capture was asked for by the blue layer: the owner decides
  // only whether the callback runs, while the picture shows whatever is on stage.
  EXPECT_TRUE(near(pictureCentre(), kRed));  // the frame was still written

  gd::Director::shared().setRenderer(nullptr);  // nothing draws: the capture fails
  // Starts as true, so that false at the end can only have been written by the callback.
  bool ok = true;
  Capture::captureScreen(level.get(), [&](bool succeeded, const std::string&) {
    ++calls;
    ok = succeeded;
  });
  frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ok);
}

// The final level, finished at once (its tasks are the level's own tests).
class FinishedEnd : public GamePlaySceneEnd {
 public:
  static gd::RefPtr<FinishedEnd> create(gd::PhysicsWorld* world) { return createLevel<FinishedEnd>(world); }
  // Goes straight to the level's end, which brings up the popup without playing the level.
  void finish() { levelComplete(); }
};

TEST_F(PhotoTest, TheFinalLevelsCaptureButtonLeadsToThePhotoSceneAndReplayToLevelNine) {
  keys::set(keys::kHandPointerPosition, 0);
  run(LevelBase::createPhysicsScene<FinishedEnd>());
  FinishedEnd* final = running<FinishedEnd>();
  ASSERT_NE(final, nullptr);
  pastExitDialogBusyTime();
  final->finish();
  LevelUp* popup = final->levelUp();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->nextButton()->isVisible());
  ASSERT_TRUE(popup->captureButton()->isVisible());
  EXPECT_FALSE(final->soundMenu()->isVisible());
  // The popup ignores touches until its sequence is over, so the capture button cannot be tapped
  // sooner.
  advance(LevelUp::kReadyTime + 0.1);
  const gd::Vec2 capture = centre(popup->captureButton());

  tap(capture);
  EXPECT_FALSE(popup->captureButton()->parent()->isVisible());
  finishFade();
  GamePlaySceneSnapShot* photoScene = running<GamePlaySceneSnapShot>();
  ASSERT_NE(photoScene, nullptr);
  ASSERT_NE(photoScene->photo(), nullptr);
  // The popup clicks for the touch, then the level's shutter sounds.
  const int click = audioIndex(gd::AudioCall::PlayEffect, "sounds/selection.mp3",
                               audioIndex(gd::AudioCall::PlayEffect, "sounds/congradulation.mp3"));
  // The search for the click starts at the sequence's closing sound, so an earlier click cannot be
  // taken for this one. It must be found before the comparison, as any index of 0 or more would be
  // greater than -1.
  ASSERT_NE(click, -1);
  EXPECT_GT(audioIndex(gd::AudioCall::PlayEffect, "sounds/camera.mp3"), click);

  advance(0.5);
  tap(centre(photoScene->replayItem()));
  finishFade();
  // Replay from the photo scene leads to level 9, although the player came from the final level,
  // which is 10.
  EXPECT_TRUE(levelOnStage(9));
  EXPECT_EQ(keys::get(keys::kCLevel), 9);
}

}  // namespace
}  // namespace game_test
