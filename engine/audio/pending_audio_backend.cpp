/*
 * Keeps the state the calls lead to, not a history of them: each call edits the music fields, the
 * effect map or the preload list, and handOver() replays what is left. A sound played and then
 * stopped before the device opens is therefore never heard.
 */
#include "engine/audio/pending_audio_backend.h"

#include <algorithm>

namespace gd {

// Preloads go first, so the sounds are requested before the effects that may use them. Pausing
// follows playing, since there is nothing to pause until the sound has been started.
size_t PendingAudioBackend::handOver(AudioBackend& to, double at) const {
  for (const auto& [file, path] : preloads_) to.preloadEffect(file, path);
  if (musicPlaying_) {
    to.playMusic(musicFile_, musicPath_, musicLoop_);
    if (musicPaused_) to.pauseMusic();
  }
  size_t dropped = 0;
  for (const auto& [id, e] : effects_) {
    // A one-shot asked for at 10.0 still plays at 10.25, as the limit itself is allowed, but is
    // dropped at 10.5. Being paused does not exempt it; looping does.
    if (!e.params.loop && at - e.askedAt > kLateEffectSeconds) {
      ++dropped;
      continue;
    }
    // Keeps the id the game was given, so its later pause and stop calls reach the same effect.
    to.playEffect(id, e.file, e.path, e.params);
    if (e.paused) to.pauseEffect(id);
  }
  return dropped;
}

std::vector<unsigned> PendingAudioBackend::liveEffects() const {
  std::vector<unsigned> ids;
  for (const auto& [id, e] : effects_) ids.push_back(id);
  return ids;
}

// --- music --------------------------------------------------------------------------------

void PendingAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
  // A file that cannot be found stops the music, as on the device.
  musicFile_ = file;
  musicPath_ = path;
  musicLoop_ = loop;
  // An empty path means the file was not found. The paused flag is cleared below, so a new track
  // does not inherit the pause of the one before.
  musicPlaying_ = !path.empty();
  musicPaused_ = false;
}

// Both flags go together: musicPaused_ is true only while musicPlaying_ is.
void PendingAudioBackend::stopMusic() { musicPlaying_ = musicPaused_ = false; }

void PendingAudioBackend::pauseMusic() {
  if (musicPlaying_) musicPaused_ = true;
}

void PendingAudioBackend::resumeMusic() { musicPaused_ = false; }

// --- effects ------------------------------------------------------------------------------

void PendingAudioBackend::playEffect(unsigned id, const std::string& file, const std::string& path,
                                     const EffectParams& params) {
  if (path.empty()) return;  // plays nothing, as on the device
  // Stamped with the time of asking, which handOver() measures lateness from.
  effects_[id] = {file, path, params, now(), false};
}

void PendingAudioBackend::pauseEffect(unsigned id) {
  if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = true;
}

void PendingAudioBackend::resumeEffect(unsigned id) {
  if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = false;
}

void PendingAudioBackend::stopEffect(unsigned id) { effects_.erase(id); }

void PendingAudioBackend::pauseAllEffects() {
  // Touches only effects already in the map; one asked for afterwards starts unpaused.
  for (auto& [id, e] : effects_) e.paused = true;
}

void PendingAudioBackend::resumeAllEffects() {
  for (auto& [id, e] : effects_) e.paused = false;
}

void PendingAudioBackend::stopAllEffects() { effects_.clear(); }

void PendingAudioBackend::preloadEffect(const std::string& file, const std::string& path) {
  if (path.empty()) return;
  // Compared by path, so two names that lead to the same file are preloaded once.
  auto same = [&](const auto& p) { return p.second == path; };
  if (std::none_of(preloads_.begin(), preloads_.end(), same)) preloads_.emplace_back(file, path);
}

void PendingAudioBackend::unloadEffect(const std::string& file, const std::string& path) {
  // Unloading stops the effects that play the sound, as on the device.
  std::erase_if(preloads_, [&](const auto& p) { return p.second == path; });
  std::erase_if(effects_, [&](const auto& e) { return e.second.path == path; });
}

}  // namespace gd
