#pragma once
// Capture: the picture of the dressed-up heroine that several levels take, shared by all of
// them: the capture itself, the short photo preview that four levels play, and the way to
// the photo scene. Main thread only.
//
// The picture file is "GalleryImageName.png" in the writable directory; every capture writes
// the whole frame as drawn, at the frame's pixel size, over the previous picture. Readers
// load it as a new picture each time (loadPicture).
//
// A level's camera button, in its touch handler:
//
//   hide the buttons and decorations that must not be on the picture;
//   Capture::takePicture(this, Capture::kCameraSound,
//                        [this](bool ok, const std::string& path) { onScreenShot(ok, path); });
//
// and in its onScreenShot, one of the two endings:
//
//   // face spa, hair style, make-up, dress-up: stay in the level, with a preview
//   Capture::finishWithPreview(this, cameraButton, ok, [this] { show the hidden nodes; });
//   // final party: on to the photo scene
//   Capture::finishWithPhotoScene(this, ok);

#include <functional>
#include <string>

#include "engine/base/ref.h"

namespace gd {
class Node;
class Sprite;
}  // namespace gd

class loadAd;

namespace Capture {

inline constexpr const char* kPictureFile = "GalleryImageName.png";
/// The shutter sounds: most levels and the photo scene / the make-up and dress-up levels.
inline constexpr const char* kCameraSound = "sounds/camera.mp3";
inline constexpr const char* kCaptureSound = "sounds/capture.mp3";

/// Called once with whether the picture file was written and its full path.
using Callback = std::function<void(bool succeeded, const std::string& path)>;

/// The picture file's full path: the writable directory + "GalleryImageName.png".
[[nodiscard]] std::string picturePath();

/// Captures the next drawn frame into the picture file, then calls `callback` on the main
/// thread, once, if `owner` is still alive then (a scene that has gone hears nothing).
/// Without a renderer the capture fails and the callback hears so in the next frame.
void captureScreen(gd::Node* owner, Callback callback);

/// The shared part of a camera button: hides `level`'s sound button (hideSoundBtn), plays
/// `shutterSound` and captures with `callback` (held for as long as `level` lives). The
/// level hides its own buttons and decorations before the call.
void takePicture(loadAd* level, const std::string& shutterSound, Callback callback);

/// The picture file as a new sprite (read from disk again, never a cached copy), named
/// "GalleryImageName"; null (logged) when there is no readable picture.
[[nodiscard]] gd::RefPtr<gd::Sprite> loadPicture();

/// The photo preview on `level`: the picture at (480, 320), z-order 5, scaled to cover half
/// the window; after 1.0 s it drops to (480, -130) (0.5 s, cubic ease-in) while shrinking to
/// 0.15 / the view's vertical scale factor (1.0 s); 0.2 s later its z-order becomes 0. The
/// sprite stays in the level below the bottom edge, with its size, but without its picture
/// from then on (it cannot be seen there; its texture is let go). Returns it; null (logged)
/// without a picture.
gd::Sprite* showPhotoPreview(gd::Node* level);

/// The preview ending of a capture: opens the touch gate, stops `cameraButton`'s actions
/// (may be null) and refits `level` below the banner; on failure that is all (the hidden
/// nodes stay hidden). On success calls `showHidden` (the level shows its hidden nodes
/// again), shows the sound button and runs showPhotoPreview. Returns the preview or null.
gd::Sprite* finishWithPreview(loadAd* level, gd::Node* cameraButton, bool succeeded,
                              const std::function<void()>& showHidden);

/// The photo-scene ending of a capture: on success removes every event listener of `level`
/// and its subtree and replaces the scene with the photo scene (GamePlaySceneSnapShot)
/// through the 0.5 s fade. On failure nothing happens.
void finishWithPhotoScene(loadAd* level, bool succeeded);

}  // namespace Capture
