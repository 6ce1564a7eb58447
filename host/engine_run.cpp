/*
 * Sets up and tears down the engine's shared objects around a run, with helpers for scene names
 * and saved frames. Much of the state sits in singletons such as the director and the audio
 * engine, so it outlasts a run unless it is reset. At the end stopEngine comes first, while the
 * renderer can still finish captures, and releaseEngine then frees what is left.
 */
#include "host/engine_run.h"

#include <filesystem>
#include <system_error>

#include "bridge/native_bridge.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/net/http_client.h"
#include "engine/platform/director.h"
#include "engine/platform/settings_store.h"
#include "engine/system/file_utils.h"
#include "engine/render/headless_context.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "host/trace_writer.h"

namespace gd::host {

HeadlessContext* keptHeadlessContext(PixelSize frame) {
  static HeadlessContext* kept = nullptr;
  if (!kept) {
    // release() gives the context to the static pointer for good. If creation fails the pointer
    // stays null, and the next call tries again.
    kept = HeadlessContext::create(frame).release();
  } else if (!kept->makeCurrent() || (kept->frameSize() != frame && !kept->resize(frame))) {
    return nullptr;
  }
  return kept;
}

bool openTrace(TraceWriter& trace, const std::string& path, std::string& error) {
  // The clock and the attachment come only after a successful open, so a failure leaves nothing
  // attached.
  if (!trace.open(path, error)) return false;
  trace.setClock([] { return Director::shared().gameTime(); });
  trace.attach();
  return true;
}

void useFolders(const std::string& assets, const std::string& writable) {
  FileUtils& files = FileUtils::shared();
  files.setDefaultRoot(assets);
  if (!writable.empty()) files.setWritablePath(writable);
  // The path is read back rather than taken from `writable`, so the default folder works too; this
  // must follow setWritablePath.
  SettingsStore::shared().openAt(files.writablePath() + gd::config::kSettingsFile);
}

void seedRandom(uint64_t seed, const char* module) {
  Random::shared().seed(seed);
  // The C library takes only the low bits: with a 32-bit unsigned, seeds 1 and 4294967297 start
  // the same rand() sequence.
  std::srand(static_cast<unsigned>(seed));
  logInfo(module, "random seed " + std::to_string(seed));
}

void useRecordedAudio() {
  AudioEngine& audio = AudioEngine::shared();
  audio.useRecorder();
  audio.setClock([] { return Director::shared().gameTime(); });
}

std::unique_ptr<Renderer> makeRenderer(GLContext& context, std::function<bool()> frameFilter) {
  Director& director = Director::shared();
  auto renderer = std::make_unique<Renderer>(context);
  // The director gets a bare pointer while the caller owns the renderer, so releaseEngine resets
  // the director before destroying it.
  director.setRenderer(renderer.get());
  if (frameFilter) renderer->setFrameFilter(std::move(frameFilter));
  renderer->setAsyncCaptures(true);  // PNG encoding leaves the frame
  const PixelSize frame = context.frameSize();
  director.view().setFrameSize({static_cast<float>(frame.width), static_cast<float>(frame.height)});
  director.setSceneChangedCallback([](Scene* scene) { trace::emit("scene", {{"name", sceneName(scene)}}); });
  return renderer;
}

Node* sceneLayer(Scene* scene) {
  return scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
}

std::string sceneName(Scene* scene) {
  if (Node* layer = sceneLayer(scene)) return layer->typeName();
  return scene ? scene->typeName() : "";
}

Image shownFrame(const Renderer& renderer) {
  Image img = renderer.readFrame();
  img.makeOpaque();
  // At full alpha, premultiplied and plain colours are equal, so the pixels need no conversion.
  img.setPremultiplied(false);
  return img;
}

bool savePngMakingFolder(const Image& image, const std::string& path) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The error code keeps this from throwing and is not read; a folder that could not be made shows
  // up as a failed save.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  return !image.empty() && image.savePng(path);
}

void stopEngine(Renderer* renderer, const TraceWriter* trace) {
  Director& director = Director::shared();
  // Captures are finished before the director ends, and skipped if it has ended already.
  if (renderer && !director.hasEnded()) renderer->finishCaptures();
  if (!director.hasEnded()) director.end();
  if (trace && !trace->endWritten()) trace::emit("end");
  HttpClient::shared().cancelAllTransfers();
  NativeBridge::shared().reset();
}

void releaseEngine(std::unique_ptr<Renderer>& renderer, GLContext* context) {
  AudioEngine::shared().shutdown();
  AudioEngine::shared().setClock({});
  Director::shared().reset();
  if (context) {
    // GL objects must be deleted with their context current. With a null context, the renderer and
    // the caches are left as they are.
    context->makeCurrent();
    renderer.reset();
    TextureCache::shared().removeAllTextures();
    ShaderProgram::releaseStandardPrograms();
  }
}

}  // namespace gd::host
