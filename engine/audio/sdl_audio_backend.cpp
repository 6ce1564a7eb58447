#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/config.h"
#include "engine/base/log.h"

namespace gd {
namespace {

int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarn("audio", std::string("no audio subsystem: ") + SDL_GetError());
    return nullptr;
  }
  int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
  int got = Mix_Init(wanted);
  if ((got & wanted) != wanted)
    logWarn("audio", std::string("MP3/OGG decoders incomplete: ") + Mix_GetError());
  if (Mix_OpenAudio(config::kAudioSampleRate, MIX_DEFAULT_FORMAT, 2, config::kAudioChunkFrames) != 0) {
    logWarn("audio", std::string("cannot open the audio device: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
  int n = Mix_AllocateChannels(config::kAudioEffectChannels);
  b->channels_.resize(static_cast<size_t>(std::max(n, 0)));
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- music --------------------------------------------------------------------------------

void SdlAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
  if (path.empty()) {
    Mix_HaltMusic();
    return;
  }
  if (path != musicPath_ || !music_) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    musicPath_.clear();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
      logWarn("audio", "cannot decode music '" + file + "': " + Mix_GetError());
      return;
    }
    musicPath_ = path;
  }
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
    logWarn("audio", "cannot play music '" + file + "': " + Mix_GetError());
}

void SdlAudioBackend::stopMusic() { Mix_HaltMusic(); }
void SdlAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void SdlAudioBackend::resumeMusic() { Mix_ResumeMusic(); }
bool SdlAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
void SdlAudioBackend::setMusicVolume(float v) { Mix_VolumeMusic(mixerVolume(v)); }

// --- effects ------------------------------------------------------------------------------

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (c) chunks_[path] = c;
  return c;
}

int SdlAudioBackend::channelOf(unsigned id) const {
  auto it = idChannels_.find(id);
  if (it == idChannels_.end()) return -1;
  int ch = it->second;
  if (channels_[static_cast<size_t>(ch)].id != id || !Mix_Playing(ch)) return -1;
  return ch;
}

void SdlAudioBackend::applyVolume(int ch) {
  Mix_Volume(ch, mixerVolume(channels_[static_cast<size_t>(ch)].gain * effectsVolume_));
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
    logWarn("audio", "cannot decode effect '" + file + "': " + Mix_GetError());
    return;
  }
  int ch = Mix_PlayChannel(-1, chunk, p.loop ? -1 : 0);
  if (ch < 0 || static_cast<size_t>(ch) >= channels_.size()) {
    logWarn("audio", "no free channel for effect '" + file + "'");
    if (ch >= 0) Mix_HaltChannel(ch);
    return;
  }
  Channel& c = channels_[static_cast<size_t>(ch)];
  if (c.id) idChannels_.erase(c.id);
  c.id = id;
  c.gain = std::clamp(p.gain, 0.0f, 1.0f);
  idChannels_[id] = ch;
  applyVolume(ch);
  float pan = std::clamp(p.pan, -1.0f, 1.0f);
  auto left = static_cast<Uint8>(std::lround(255 * (1 - std::max(pan, 0.0f))));
  auto right = static_cast<Uint8>(std::lround(255 * (1 + std::min(pan, 0.0f))));
  Mix_SetPanning(ch, left, right);
}

void SdlAudioBackend::pauseEffect(unsigned id) {
  if (int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}

void SdlAudioBackend::resumeEffect(unsigned id) {
  if (int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}

void SdlAudioBackend::stopEffect(unsigned id) {
  if (int ch = channelOf(id); ch >= 0) Mix_HaltChannel(ch);
  idChannels_.erase(id);
}

void SdlAudioBackend::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudioBackend::resumeAllEffects() { Mix_Resume(-1); }

void SdlAudioBackend::stopAllEffects() {
  Mix_HaltChannel(-1);
  idChannels_.clear();
  for (auto& c : channels_) c.id = 0;
}

void SdlAudioBackend::setEffectsVolume(float v) {
  effectsVolume_ = v;
  for (size_t ch = 0; ch < channels_.size(); ++ch) applyVolume(static_cast<int>(ch));
}

void SdlAudioBackend::preloadEffect(const std::string& file, const std::string& path) {
  if (path.empty()) return;
  if (!chunkFor(path)) logWarn("audio", "cannot decode effect '" + file + "': " + Mix_GetError());
}

void SdlAudioBackend::unloadEffect(const std::string& file, const std::string& path) {
  auto it = chunks_.find(path);
  if (it == chunks_.end()) return;
  for (size_t ch = 0; ch < channels_.size(); ++ch)
    if (Mix_GetChunk(static_cast<int>(ch)) == it->second) Mix_HaltChannel(static_cast<int>(ch));
  Mix_FreeChunk(it->second);
  chunks_.erase(it);
}

}  // namespace gd
