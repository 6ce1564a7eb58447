/*
 * Plays nothing: each command below appends a record and also updates a small model of the music
 * and the live effects. The record keeps calls that had no effect, such as a missing file or an
 * unknown id, while the model changes only where there is something to change. No effect ends by
 * itself here, so even a one-shot counts as playing until it is paused, stopped or unloaded.
 */
#include "engine/audio/recording_audio_backend.h"

namespace gd {

// Records carry time 0 until a clock is set.
RecordingAudioBackend::RecordingAudioBackend() : clock_([] { return 0.0; }) {}

// Fills in the time and the kind of call; the caller adds the rest through the returned reference,
// before the next add().
AudioRecord& RecordingAudioBackend::add(AudioCall call) {
  AudioRecord& r = records_.emplace_back();
  // setClock() may have been given an empty function, and calling one would throw.
  r.time = clock_ ? clock_() : 0.0;
  r.call = call;
  return r;
}

// Returns copies in the order the calls were made, so the result stays valid when more are
// recorded.
std::vector<AudioRecord> RecordingAudioBackend::records(AudioCall call) const {
  std::vector<AudioRecord> out;
  for (auto& r : records_)
    if (r.call == call) out.push_back(r);
  return out;
}

std::vector<std::string> RecordingAudioBackend::effectFiles() const {
  std::vector<std::string> out;
  for (auto& r : records_)
    if (r.call == AudioCall::PlayEffect) out.push_back(r.file);
  return out;
}

// Stopped also covers ids that were never issued and effects whose file was missing, as neither is
// in the map.
EffectState RecordingAudioBackend::effectState(unsigned id) const {
  auto it = effects_.find(id);
  return it == effects_.end() ? EffectState::Stopped : it->second.state;
}

// Paused effects are live but not counted.
size_t RecordingAudioBackend::playingEffectCount() const {
  size_t n = 0;
  for (auto& [id, e] : effects_)
    if (e.state == EffectState::Playing) ++n;
  return n;
}

void RecordingAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
  AudioRecord& r = add(AudioCall::PlayMusic);
  r.file = file;
  r.loop = loop;
  r.found = !path.empty();
  musicFile_ = file;
  // A missing file ends the previous music too: playing becomes false, although musicFile_ already
  // holds the new name.
  musicPlaying_ = r.found;
  musicPaused_ = false;
}

void RecordingAudioBackend::stopMusic() {
  add(AudioCall::StopMusic);
  musicPlaying_ = musicPaused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
  add(AudioCall::PauseMusic);
  // The call is recorded either way, but without music there is nothing to pause and the flag
  // stays false.
  if (musicPlaying_) musicPaused_ = true;
}

void RecordingAudioBackend::resumeMusic() {
  add(AudioCall::ResumeMusic);
  musicPaused_ = false;
}

void RecordingAudioBackend::setMusicVolume(float v) {
  add(AudioCall::MusicVolume).volume = v;
  musicVolume_ = v;
}

void RecordingAudioBackend::playEffect(unsigned id, const std::string& file, const std::string& path,
                                       const EffectParams& p) {
  AudioRecord& r = add(AudioCall::PlayEffect);
  r.file = file;
  r.id = id;
  r.loop = p.loop;
  r.pitch = p.pitch;
  r.pan = p.pan;
  r.gain = p.gain;
  r.found = !path.empty();
  // A missing file leaves a record with `found` false and no live effect, so effectState() reports
  // Stopped for its id.
  if (r.found) effects_[id] = {file, EffectState::Playing};
}

void RecordingAudioBackend::pauseEffect(unsigned id) {
  add(AudioCall::PauseEffect).id = id;
  auto it = effects_.find(id);
  // An unknown id is recorded but creates no entry; using effects_[id] here would bring a stopped
  // effect back.
  if (it != effects_.end()) it->second.state = EffectState::Paused;
}

void RecordingAudioBackend::resumeEffect(unsigned id) {
  add(AudioCall::ResumeEffect).id = id;
  auto it = effects_.find(id);
  if (it != effects_.end()) it->second.state = EffectState::Playing;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
  add(AudioCall::StopEffect).id = id;
  effects_.erase(id);
}

void RecordingAudioBackend::pauseAllEffects() {
  add(AudioCall::PauseAllEffects);
  // Applies to the effects live now; one played later starts as Playing.
  for (auto& [id, e] : effects_) e.state = EffectState::Paused;
}

void RecordingAudioBackend::resumeAllEffects() {
  add(AudioCall::ResumeAllEffects);
  // Also resumes effects that were paused one by one, since the model does not keep how an effect
  // came to be paused.
  for (auto& [id, e] : effects_) e.state = EffectState::Playing;
}

void RecordingAudioBackend::stopAllEffects() {
  add(AudioCall::StopAllEffects);
  effects_.clear();
}

void RecordingAudioBackend::setEffectsVolume(float v) {
  add(AudioCall::EffectsVolume).volume = v;
  effectsVolume_ = v;
}

void RecordingAudioBackend::preloadEffect(const std::string& file, const std::string& path) {
  AudioRecord& r = add(AudioCall::PreloadEffect);
  r.file = file;
  r.found = !path.empty();
}

void RecordingAudioBackend::unloadEffect(const std::string& file, const std::string& path) {
  AudioRecord& r = add(AudioCall::UnloadEffect);
  r.file = file;
  r.found = !path.empty();
  // Unloading a sound stops the effects that play it.
  std::erase_if(effects_, [&](const auto& kv) { return kv.second.file == file; });
}

}  // namespace gd
