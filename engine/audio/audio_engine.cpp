/*
 * Puts one back end behind the game's audio calls: values are clamped, file names looked up and
 * effect ids issued here, then the call goes to backend_. A real device opens on a detached thread
 * that shares only an Opening with the engine, while a PendingAudioBackend takes the calls.
 * update() or waitForDevice() sees the thread finish, and finishOpening() swaps in the device, or
 * a recorder, and replays what was kept. An opening given up is parked in g_abandoned, so that the
 * next startSdl() waits for it before starting another.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/audio/pending_audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/system/file_utils.h"

namespace gd {
namespace {

// NaN is tested first because std::clamp would hand it back unchanged: 1.5 becomes 1, -2 becomes 0
// and NaN becomes 0.
float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// How long a new device waits for one that was left opening before (a sound server that
// answered very late): two threads must not set up SDL's audio at once.
constexpr double kPreviousOpeningWaitSeconds = 5.0;

}  // namespace

// Owned jointly by the engine and the opening thread, so it outlives whichever lets go first. The
// mutex guards all the other fields.
struct AudioEngine::Opening {
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;       // the thread has returned its result (or closed it)
  bool abandoned = false;  // nobody takes the result: the thread closes the device itself
  std::unique_ptr<SdlAudioBackend> device;
  std::string error;

  // Returns at once when the thread has already finished; false means the time ran out.
  bool wait(double seconds) {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return done; });
  }
  bool isDone() {
    std::lock_guard lock(mutex);
    return done;
  }
};

namespace {

// The last opening left to close itself; a new one waits for it.
std::mutex g_abandonedMutex;
// Held as void because Opening is a private type of AudioEngine that cannot be named here;
// startSdl() casts it back.
std::shared_ptr<void> g_abandoned;

}  // namespace

AudioEngine& AudioEngine::shared() {
  static AudioEngine engine;
  return engine;
}

// Installing a recorder at once lets the calls below use backend_ without a null check.
AudioEngine::AudioEngine() { install(std::make_unique<RecordingAudioBackend>()); }

AudioEngine::~AudioEngine() {
  if (opening_) abandonOpening();
}

void AudioEngine::install(std::unique_ptr<AudioBackend> b) {
  backend_.reset();  // close the old device before a new one opens
  backend_ = std::move(b);
  // The lambda reads clock_ at the time of each call, so a clock set later reaches a back end
  // already installed.
  backend_->setClock([this] { return now(); });
  backend_->setMusicVolume(musicVolume_);
  backend_->setEffectsVolume(effectsVolume_);
  if (auto* r = recorder()) r->clear();  // the volume set-up above is no call of the game
}

bool AudioEngine::useSdl() {
  if (std::string(backend_->name()) == "sdl") return true;
  // startSdl() may give up on account of an earlier opening; opening_ is then null, the loop is
  // skipped and the result is false.
  if (!opening_) startSdl();
  // Without a limit: the caller asked to wait for the device.
  while (opening_ && waitForDevice(3600) == DeviceEvent::None) {
  }
  return std::string(backend_->name()) == "sdl";
}

void AudioEngine::startSdl() {
  if (opening_ || std::string(backend_->name()) == "sdl") return;
  std::shared_ptr<Opening> previous;
  {
    std::lock_guard lock(g_abandonedMutex);
    previous = std::static_pointer_cast<Opening>(g_abandoned);
    g_abandoned.reset();
  }
  // The wait runs after g_abandonedMutex is released. On a timeout the opening is parked again, so
  // a later call still waits for it.
  if (previous && !previous->wait(kPreviousOpeningWaitSeconds)) {
    logWarn("audio", "the audio device asked for before is still opening; recording audio calls instead");
    std::lock_guard lock(g_abandonedMutex);
    g_abandoned = previous;
    // A recorder already in place is kept together with its records.
    if (!recorder()) install(std::make_unique<RecordingAudioBackend>());
    return;
  }
  install(std::make_unique<PendingAudioBackend>());
  auto opening = std::make_shared<Opening>();
  opening_ = opening;
  // Captures the Opening by value and not `this`, so the thread may outlive the engine.
  std::thread([opening] {
    std::string error;
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::open(&error);
    // The flag is checked and the result stored under one lock, so either abandonOpening() finds
    // the device here or this thread sees `abandoned`.
    std::unique_lock lock(opening->mutex);
    if (opening->abandoned) {
      // Closing happens unlocked so that nobody blocks on the mutex meanwhile; `done` is set only
      // afterwards, which keeps the next opening from overlapping the close.
      lock.unlock();
      device.reset();  // closes it again
      lock.lock();
    } else {
      opening->device = std::move(device);
      opening->error = std::move(error);
    }
    opening->done = true;
    opening->cv.notify_all();
  }).detach();
}

AudioEngine::DeviceEvent AudioEngine::update() {
  if (!opening_ || !opening_->isDone()) return DeviceEvent::None;
  return finishOpening(true);
}

AudioEngine::DeviceEvent AudioEngine::waitForDevice(double seconds) {
  if (!opening_ || !opening_->wait(seconds)) return DeviceEvent::None;
  return finishOpening(true);
}

// Needs opening_ set and its thread done; the callers check both.
AudioEngine::DeviceEvent AudioEngine::finishOpening(bool handOver) {
  std::unique_ptr<SdlAudioBackend> device;
  std::string error;
  {
    std::lock_guard lock(opening_->mutex);
    device = std::move(opening_->device);
    error = std::move(opening_->error);
  }
  opening_.reset();
  if (!handOver) return device ? DeviceEvent::Opened : DeviceEvent::Failed;  // `device` closes here
  // The stand-in lives on until it has handed over.
  std::unique_ptr<AudioBackend> old = std::move(backend_);
  auto* pending = dynamic_cast<PendingAudioBackend*>(old.get());
  DeviceEvent event = DeviceEvent::Opened;
  if (device) {
    if (!device->openWarning().empty()) logWarn("audio", device->openWarning());
    install(std::move(device));
  } else {
    // One line: why, and that the game plays on without sound.
    logWarn("audio", error + "; no sound device, recording audio calls instead");
    install(std::make_unique<RecordingAudioBackend>());
    event = DeviceEvent::Failed;
  }
  if (pending) {
    // Must follow install(), whose clear() would wipe the replayed calls from a new recorder. A
    // one-shot effect asked for at 10.0 s is dropped if the hand-over comes at 10.4 s, but still
    // starts at 10.2 s.
    size_t dropped = pending->handOver(*backend_, now());
    if (dropped > 0)
      logInfo("audio", std::to_string(dropped) +
                           " sound effect(s) asked for while the device opened came too late to play");
  }
  return event;
}

void AudioEngine::abandonOpening() {
  std::shared_ptr<Opening> opening = std::move(opening_);
  std::unique_ptr<SdlAudioBackend> device;
  {
    std::lock_guard lock(opening->mutex);
    opening->abandoned = true;
    device = std::move(opening->device);  // if it has returned already, it is closed here
    // Nothing is left to wait for, so nothing is parked; `device` closes on return, after the lock
    // is released.
    if (opening->done) return;
  }
  std::lock_guard lock(g_abandonedMutex);
  g_abandoned = opening;
}

void AudioEngine::useRecorder() {
  if (opening_) abandonOpening();
  install(std::make_unique<RecordingAudioBackend>());
}

RecordingAudioBackend* AudioEngine::recorder() const {
  return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

void AudioEngine::shutdown() {
  if (opening_) {
    if (opening_->wait(kShutdownWaitSeconds)) {
      finishOpening(false);
    } else {
      logInfo("audio", "the audio device is still opening; it closes itself when it is done");
      abandonOpening();
    }
  }
  backend_->stopAllEffects();
  backend_->stopMusic();
  install(std::make_unique<RecordingAudioBackend>());
}

void AudioEngine::setClock(std::function<double()> clock) { clock_ = std::move(clock); }

// An empty result marks a missing file. Callers still pass it on, so the back end learns of the
// request; `what` only words the log line.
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
  // Kept here as well as passed on, because install() gives it to the next back end.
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
  // Zero, negative, infinite or NaN pitch falls back to normal speed. An infinite pan clamps to
  // one side, while NaN goes to the centre.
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
  // Looks the file up without find(), whose warning about playing nothing would be out of place
  // when unloading.
  backend_->unloadEffect(file, fu.isFileExist(file) ? fu.fullPathForFilename(file) : std::string());
}

}  // namespace gd
