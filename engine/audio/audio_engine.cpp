#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/file_utils.h"

namespace gd {
namespace {

float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioEngine& AudioEngine::shared() {
  static AudioEngine engine;
  return engine;
}

AudioEngine::AudioEngine() { install(std::make_unique<RecordingAudioBackend>()); }

AudioEngine::~AudioEngine() = default;

void AudioEngine::install(std::unique_ptr<AudioBackend> b) {
  backend_.reset();  // close the old device before a new one opens
  backend_ = std::move(b);
  backend_->setClock([this] { return now(); });
  backend_->setMusicVolume(musicVolume_);
  backend_->setEffectsVolume(effectsVolume_);
  if (auto* r = recorder()) r->clear();  // the volume set-up above is no call of the game
}

bool AudioEngine::useSdl() {
  if (std::string(backend_->name()) == "sdl") return true;
  backend_.reset();
  auto sdl = SdlAudioBackend::open();
  if (!sdl) {
    logWarn("audio", "no sound device; recording audio calls instead");
    install(std::make_unique<RecordingAudioBackend>());
    return false;
  }
  install(std::move(sdl));
  return true;
}

void AudioEngine::useRecorder() { install(std::make_unique<RecordingAudioBackend>()); }

RecordingAudioBackend* AudioEngine::recorder() const {
  return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

void AudioEngine::shutdown() {
  backend_->stopAllEffects();
  backend_->stopMusic();
  install(std::make_unique<RecordingAudioBackend>());
}

void AudioEngine::setClock(std::function<double()> clock) { clock_ = std::move(clock); }

std::string AudioEngine::find(const std::string& file, const char* what) const {
  // isFileExist never logs, so a missing sound gives this one line only.
  if (file.empty() || !FileUtils::shared().isFileExist(file)) {
    logWarn("audio", std::string(what) + " '" + file + "' not found; it plays nothing");
    return {};
  }
  return FileUtils::shared().fullPathForFilename(file);
}

// --- music --------------------------------------------------------------------------------

void AudioEngine::playMusic(const std::string& file, bool loop) {
  trace::emit("music", {{"file", file}, {"loop", loop}});
  backend_->playMusic(file, find(file, "music"), loop);
}

void AudioEngine::stopMusic() {
  trace::emit("music_stop");
  backend_->stopMusic();
}

void AudioEngine::pauseMusic() { backend_->pauseMusic(); }
void AudioEngine::resumeMusic() { backend_->resumeMusic(); }
bool AudioEngine::isMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setMusicVolume(float v) {
  musicVolume_ = clampVolume(v);
  trace::emit("music_volume", {{"v", static_cast<double>(musicVolume_)}});
  backend_->setMusicVolume(musicVolume_);
}

// --- effects ------------------------------------------------------------------------------

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  unsigned id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;  // after four billion effects, never hand out 0
  trace::emit("effect", {{"file", file}, {"loop", loop}, {"id", static_cast<double>(id)}});
  EffectParams p;
  p.loop = loop;
  p.pitch = std::isfinite(pitch) && pitch > 0 ? pitch : 1.0f;
  p.pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
  p.gain = clampVolume(gain);
  backend_->playEffect(id, file, find(file, "sound"), p);
  return id;
}

void AudioEngine::pauseEffect(unsigned id) { backend_->pauseEffect(id); }
void AudioEngine::resumeEffect(unsigned id) { backend_->resumeEffect(id); }
void AudioEngine::stopEffect(unsigned id) { backend_->stopEffect(id); }
void AudioEngine::pauseAllEffects() { backend_->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { backend_->resumeAllEffects(); }

void AudioEngine::stopAllEffects() {
  trace::emit("effects_stopped");
  backend_->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float v) {
  effectsVolume_ = clampVolume(v);
  backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) {
  backend_->preloadEffect(file, find(file, "sound"));
}

void AudioEngine::unloadEffect(const std::string& file) {
  FileUtils& fu = FileUtils::shared();
  backend_->unloadEffect(file, fu.isFileExist(file) ? fu.fullPathForFilename(file) : std::string());
}

}  // namespace gd
