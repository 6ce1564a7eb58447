/*
 * Plays one music stream and many overlapping effects through SDL_mixer. open() brings up the
 * libraries, the audio subsystem and the device in that order, and the destructor takes down the
 * device, the decoders and the subsystem in reverse. Callers name an effect by id: playEffect
 * starts a cached chunk on a free channel and records the pairing in both channels_ and
 * idChannels_, and channelOf checks one against the other before a pause, resume or halt touches
 * the channel.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/system/mixer_library.h"
#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/system/sdl_library.h"

namespace gd {
namespace {

const SdlLibrary& sdl() { return SdlLibrary::get(); }

// Clamps before scaling to the mixer's 0..128 range, so 0.5 gives 64 and 1.7 gives 128.
int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// ALSA writes its own complaints (no sound card, no configuration for one) straight to
// standard error, from whichever thread opens the device; the reason that matters comes
// back through SDL and is logged once. libasound is there when SDL uses it, loaded with SDL
// (so not in the global scope when SDL was opened at run time).
void silentAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  void* found = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler");
  if (!found) {
    // RTLD_NOLOAD yields a handle only if libasound is already in the process, so a system where
    // SDL uses another driver does not get it loaded here.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD))
      found = dlsym(alsa, "snd_lib_error_set_handler");
  }
  if (auto set = reinterpret_cast<SetHandler>(found)) set(silentAlsaHandler);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string* error) {
  auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  std::string why;
  if (!SdlLibrary::load(&why)) return fail(why);
  const MixerLibrary* mix = MixerLibrary::load(&why);
  if (!mix) return fail(why);
  quietAlsa();
  if (sdl().InitSubSystem(SDL_INIT_AUDIO) != 0)
    return fail(std::string("no audio subsystem: ") + sdl().GetError());
  int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
  int got = mix->Init(wanted);
  std::string warning;
  // Missing decoders do not stop the open. The text is copied now because a later SDL call may
  // replace the error that GetError returns.
  if ((got & wanted) != wanted) warning = std::string("MP3/OGG decoders incomplete: ") + sdl().GetError();
  if (mix->OpenAudio(config::kAudioSampleRate, MIX_DEFAULT_FORMAT, 2, config::kAudioChunkFrames) != 0) {
    std::string reason = std::string("cannot open the audio device: ") + sdl().GetError();
    // No back end object exists yet to clean up in its destructor, so this path undoes the earlier
    // steps by hand, after saving the reason.
    mix->Quit();
    sdl().QuitSubSystem(SDL_INIT_AUDIO);
    return fail(reason);
  }
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend(*mix));
  b->openWarning_ = std::move(warning);
  int n = mix->AllocateChannels(config::kAudioEffectChannels);
  // Sized by what the mixer granted rather than what was asked, so that every index into channels_
  // is a real mixer channel.
  b->channels_.resize(static_cast<size_t>(std::max(n, 0)));
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback must end before the music and chunks are freed, because the mixer reads their memory
  // while they sound.
  mix_.HaltChannel(-1);
  mix_.HaltMusic();
  if (music_) mix_.FreeMusic(music_);
  for (auto& [path, chunk] : chunks_) mix_.FreeChunk(chunk);
  mix_.CloseAudio();
  mix_.Quit();
  sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

// --- music --------------------------------------------------------------------------------

void SdlAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
  if (path.empty()) {
    mix_.HaltMusic();
    return;
  }
  // A track that is already loaded is restarted without decoding it again, also after stopMusic,
  // which leaves music_ in place. A failed load leaves music_ null, so the next call tries again.
  if (path != musicPath_ || !music_) {
    mix_.HaltMusic();
    if (music_) mix_.FreeMusic(music_);
    musicPath_.clear();
    music_ = mix_.LoadMUS(path.c_str());
    if (!music_) {
      logWarn("audio", "cannot decode music '" + file + "': " + sdl().GetError());
      return;
    }
    musicPath_ = path;
  }
  // For music the count is the number of plays: 1 plays once, -1 repeats until halted.
  if (mix_.PlayMusic(music_, loop ? -1 : 1) != 0)
    logWarn("audio", "cannot play music '" + file + "': " + sdl().GetError());
}

void SdlAudioBackend::stopMusic() { mix_.HaltMusic(); }
void SdlAudioBackend::pauseMusic() { mix_.PauseMusic(); }
void SdlAudioBackend::resumeMusic() { mix_.ResumeMusic(); }
// The mixer counts paused music as playing, hence the second test.
bool SdlAudioBackend::isMusicPlaying() const { return mix_.PlayingMusic() && !mix_.PausedMusic(); }
void SdlAudioBackend::setMusicVolume(float v) { mix_.VolumeMusic(mixerVolume(v)); }

// --- effects ------------------------------------------------------------------------------

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = mix_.LoadWAV(path.c_str());
  // Only successful decodes are cached; a path that failed is tried again on the next request.
  if (c) chunks_[path] = c;
  return c;
}

int SdlAudioBackend::channelOf(unsigned id) const {
  auto it = idChannels_.find(id);
  if (it == idChannels_.end()) return -1;
  int ch = it->second;
  // Map entries outlive effects that end by themselves. The channel may since have gone idle or
  // been given to another id, and acting on it would then hit the wrong sound.
  if (channels_[static_cast<size_t>(ch)].id != id || !mix_.Playing(ch)) return -1;
  return ch;
}

void SdlAudioBackend::applyVolume(int ch) {
  // The effect's own gain and the overall volume multiply: 0.5 and 0.5 give 0.25, which is mixer
  // volume 32.
  mix_.Volume(ch, mixerVolume(channels_[static_cast<size_t>(ch)].gain * effectsVolume_));
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& file, const std::string& path,
                                 const EffectParams& p) {
  if (path.empty()) return;
  if (p.pitch != 1.0f && !pitchWarned_) {
    logInfo("audio", "the mixer cannot change pitch; effects play at pitch 1");
    pitchWarned_ = true;
  }
  Mix_Chunk* chunk = chunkFor(path);
  if (!chunk) {
    logWarn("audio", "cannot decode effect '" + file + "': " + sdl().GetError());
    return;
  }
  // Channel -1 asks for the first free one. Here the count is of extra repeats, so 0 plays once,
  // unlike PlayMusic.
  int ch = mix_.PlayChannel(-1, chunk, p.loop ? -1 : 0);
  if (ch < 0 || static_cast<size_t>(ch) >= channels_.size()) {
    logWarn("audio", "no free channel for effect '" + file + "'");
    if (ch >= 0) mix_.HaltChannel(ch);
    return;
  }
  Channel& c = channels_[static_cast<size_t>(ch)];
  // The channel's previous effect has ended, so its id is dropped from the map; id 0 marks a
  // channel without an owner.
  if (c.id) idChannels_.erase(c.id);
  c.id = id;
  c.gain = std::clamp(p.gain, 0.0f, 1.0f);
  idChannels_[id] = ch;
  applyVolume(ch);
  float pan = std::clamp(p.pan, -1.0f, 1.0f);
  // Panning only lowers the opposite side: pan 0.5 gives left 128 and right 255, pan 0 leaves both
  // at 255.
  auto left = static_cast<Uint8>(std::lround(255 * (1 - std::max(pan, 0.0f))));
  auto right = static_cast<Uint8>(std::lround(255 * (1 + std::min(pan, 0.0f))));
  mix_.SetPanning(ch, left, right);
}

void SdlAudioBackend::pauseEffect(unsigned id) {
  if (int ch = channelOf(id); ch >= 0) mix_.Pause(ch);
}

void SdlAudioBackend::resumeEffect(unsigned id) {
  if (int ch = channelOf(id); ch >= 0) mix_.Resume(ch);
}

void SdlAudioBackend::stopEffect(unsigned id) {
  if (int ch = channelOf(id); ch >= 0) mix_.HaltChannel(ch);
  idChannels_.erase(id);
}

void SdlAudioBackend::pauseAllEffects() { mix_.Pause(-1); }
void SdlAudioBackend::resumeAllEffects() { mix_.Resume(-1); }

void SdlAudioBackend::stopAllEffects() {
  mix_.HaltChannel(-1);
  idChannels_.clear();
  for (auto& c : channels_) c.id = 0;
}

void SdlAudioBackend::setEffectsVolume(float v) {
  effectsVolume_ = v;
  // Reapplies each channel's stored gain, so effects already sounding follow the new volume at
  // once.
  for (size_t ch = 0; ch < channels_.size(); ++ch) applyVolume(static_cast<int>(ch));
}

void SdlAudioBackend::preloadEffect(const std::string& file, const std::string& path) {
  if (path.empty()) return;
  if (!chunkFor(path)) logWarn("audio", "cannot decode effect '" + file + "': " + sdl().GetError());
}

void SdlAudioBackend::unloadEffect(const std::string& file, const std::string& path) {
  auto it = chunks_.find(path);
  if (it == chunks_.end()) return;
  // Several channels may share this chunk, and each must stop before its memory is freed.
  for (size_t ch = 0; ch < channels_.size(); ++ch)
    if (mix_.GetChunk(static_cast<int>(ch)) == it->second) mix_.HaltChannel(static_cast<int>(ch));
  mix_.FreeChunk(it->second);
  chunks_.erase(it);
}

}  // namespace gd
