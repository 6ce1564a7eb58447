#pragma once
// What every host of the game does alike around a run, the desktop host and the JNI library:
// the process's headless context, the start of a run (trace, folders, random seed, recorded
// audio, renderer), the scene names of the trace, saving the frame as shown, and ending the
// engine's run. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/gl_context.h"
#include "engine/render/image.h"

namespace gd {
class HeadlessContext;
class Node;
class Renderer;
class Scene;
}  // namespace gd

namespace gd::host {

class TraceWriter;

/// The headless context, made once and kept for the process: tearing it down unloads the GL
/// driver, after which a leak checker can no longer tell the driver's leftovers from ours. A
/// later run takes it up again at its frame size. Null (logged) when it cannot be made.
[[nodiscard]] HeadlessContext* keptHeadlessContext(PixelSize frame);

/// Opens the trace at `path`, timed by the game clock, and sends every trace event there;
/// false (with the reason in `error`) when it cannot be written.
[[nodiscard]] bool openTrace(TraceWriter& trace, const std::string& path, std::string& error);
/// The run's folders: the asset tree, the writable directory (its default when `writable` is
/// empty), and the settings store in it (a host run again in one process may be given
/// another one).
void useFolders(const std::string& assets, const std::string& writable);
/// Seeds the game's random numbers and the C library's, and logs "random seed N" (`module`).
void seedRandom(uint64_t seed, const char* module);
/// Headless runs record the game's audio calls, timed by the game clock.
void useRecordedAudio();
/// The renderer of `context`, set on the director, with `frameFilter` (when given) and PNG
/// encoding off the frame; the view takes the context's frame size, and every scene change
/// is traced.
[[nodiscard]] std::unique_ptr<Renderer> makeRenderer(GLContext& context, std::function<bool()> frameFilter);

/// A scene's layer: its first child, where the game's scene classes live; null for a null or
/// empty scene.
[[nodiscard]] Node* sceneLayer(Scene* scene);
/// The name the trace gives a scene: its layer's class name ("" for no scene).
[[nodiscard]] std::string sceneName(Scene* scene);

/// The frame as shown (read back, made opaque).
[[nodiscard]] Image shownFrame(const Renderer& renderer);
/// Saves `image` as a PNG at `path`, making its folder; false when it cannot be written.
[[nodiscard]] bool savePngMakingFolder(const Image& image, const std::string& path);

/// The end of a run, before the host lets go of its own parts: the game's captures under way
/// finish (their callbacks still come), the director ends, the trace gets its "end" (when
/// `trace` is given and has none yet), transfers are cancelled and the bridge is reset.
void stopEngine(Renderer* renderer, const TraceWriter* trace);
/// Then: audio stops, the director is reset and, with `context` current, the renderer and
/// every GL object the caches hold are released.
void releaseEngine(std::unique_ptr<Renderer>& renderer, GLContext* context);

}  // namespace gd::host
