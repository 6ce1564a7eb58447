#include "scenes/front/Capture.h"

#include "app/common/GameLog.h"
#include "engine/actions/builders.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/system/file_utils.h"
#include "engine/platform/scheduler.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "scenes/base/loadAd.h"
#include "scenes/front/GamePlaySceneSnapShot.h"

namespace Capture {
namespace {

// The photo preview: where it starts, its z-orders, its share of the window, and the drop
// below the bottom edge.
constexpr gd::Vec2 kPreviewPosition{480, 320};
constexpr int kPreviewZOrder = 5;
constexpr int kPreviewRestZOrder = 0;
constexpr float kPreviewCover = 0.5f;
constexpr float kPreviewHold = 1.0f;
constexpr gd::Vec2 kPreviewDropTo{480, -130};
constexpr float kPreviewDropTime = 0.5f;
constexpr float kPreviewShrinkTo = 0.15f;
constexpr float kPreviewShrinkTime = 1.0f;
constexpr float kPreviewSettle = 0.2f;

// A preview at rest lies wholly below the bottom edge, and nothing brings it back: its pixels
// go (the texture, and the cache's entry when it is the same picture), its size and place stay,
// so its box is what it was. A child who takes picture after picture would otherwise keep one
// full-window texture per picture until the level ends.
void letPictureGo(gd::Sprite* preview) {
  gd::Texture* picture = preview->texture();
  if (!picture) return;
  const gd::Rect rect = preview->textureRect();
  gd::TextureCache& cache = gd::TextureCache::shared();
  if (cache.textureForKey(picturePath()) == picture) cache.removeTextureForKey(picturePath());
  preview->setTexture(static_cast<gd::Texture*>(nullptr));
  preview->setTextureRect(rect);
}

}  // namespace

std::string picturePath() { return gd::FileUtils::shared().writablePath() + kPictureFile; }

void captureScreen(gd::Node* owner, Callback callback) {
  gd::WeakRef<gd::Node> weakOwner(owner);
  auto deliver = [weakOwner, callback = std::move(callback)](bool ok, const std::string& path) {
    if (!weakOwner.alive()) return;  // the scene that asked has gone
    if (callback) callback(ok, path);
  };
  gd::Renderer* renderer = gd::Director::shared().renderer();
  if (!renderer) {
    gd::logError("game", "capture: no renderer draws the frame");
    gd::Scheduler::shared().performInMainThread([deliver] { deliver(false, ""); });
    return;
  }
  renderer->captureScreen(kPictureFile, deliver);
}

void takePicture(loadAd* level, const std::string& shutterSound, Callback callback) {
  if (!level) return;
  level->hideSoundBtn();
  level->playEffect(shutterSound, false);
  captureScreen(level, std::move(callback));
}

gd::RefPtr<gd::Sprite> loadPicture() {
  const std::string path = picturePath();
  // Every capture rewrites the same file: never show a cached copy of an older picture.
  gd::TextureCache::shared().removeTextureForKey(path);
  gd::RefPtr<gd::Sprite> photo = gd::Sprite::create(path);
  if (!photo) {
    gd::logWarn("game", "no picture to show at " + path);
    return nullptr;
  }
  photo->setName("GalleryImageName");
  return photo;
}

gd::Sprite* showPhotoPreview(gd::Node* level) {
  if (!level) return nullptr;
  gd::RefPtr<gd::Sprite> preview = loadPicture();
  if (!preview) return nullptr;
  preview->setPosition(kPreviewPosition);
  level->addChild(preview.get(), kPreviewZOrder);

  const gd::View& view = gd::Director::shared().view();
  const gd::Size window = view.winSizeInPixels();
  const gd::Rect box = preview->boundingBox();
  if (box.size.width > 0 && box.size.height > 0) {
    preview->setScale(kPreviewCover * (window.width / box.size.width),
                      kPreviewCover * (window.height / box.size.height));
  }
  const float v = view.scaleY();
  gd::Sprite* raw = preview.get();
  preview->runAction(gd::seq(gd::wait(kPreviewHold),
                             gd::spawn(gd::easeCubicIn(gd::moveTo(kPreviewDropTime, kPreviewDropTo)),
                                       gd::scaleTo(kPreviewShrinkTime, kPreviewShrinkTo / v)),
                             gd::wait(kPreviewSettle), gd::call([raw] {
                               raw->setLocalZOrder(kPreviewRestZOrder);
                               letPictureGo(raw);
                             })));
  return raw;
}

gd::Sprite* finishWithPreview(loadAd* level, gd::Node* cameraButton, bool succeeded,
                              const std::function<void()>& showHidden) {
  if (!level) return nullptr;
  level->enableSceneTouch();
  if (cameraButton) cameraButton->stopAllActions();
  level->setSceneScale(level);
  if (!succeeded) {
    gameLog("the picture could not be taken");
    return nullptr;
  }
  if (showHidden) showHidden();
  level->showSoundBtn();
  return showPhotoPreview(level);
}

void finishWithPhotoScene(loadAd* level, bool succeeded) {
  if (!level || !succeeded) return;
  gd::EventDispatcher::shared().removeListenersForNode(level, true);
  level->runWithInterScene(GamePlaySceneSnapShot::createScene());
}

}  // namespace Capture
