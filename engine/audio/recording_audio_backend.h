#pragma once
// The recording back end: plays nothing, keeps every call in order with the game time of
// the host's clock, and the state a listener would hear (which music, which effects are
// playing or paused). Used headless and in tests. An effect that does not loop counts as
// playing until it is stopped, since the recorder does not know how long the sound is.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace gd {

enum class AudioCall {
  PlayMusic,
  StopMusic,
  PauseMusic,
  ResumeMusic,
  MusicVolume,
  PlayEffect,
  PauseEffect,
  ResumeEffect,
  StopEffect,
  PauseAllEffects,
  ResumeAllEffects,
  StopAllEffects,
  EffectsVolume,
  PreloadEffect,
  UnloadEffect,
};

struct AudioRecord {
  double time = 0;  // game seconds, from the clock
  AudioCall call = AudioCall::PlayEffect;
  std::string file;  // the name the game used (play, preload, unload)
  unsigned id = 0;   // effect calls
  bool loop = false;
  float pitch = 1, pan = 0, gain = 1;
  float volume = 0;   // volume calls
  bool found = true;  // false when the file was missing (it then plays nothing)
};

enum class EffectState { Playing, Paused, Stopped };

class RecordingAudioBackend : public AudioBackend {
 public:
  RecordingAudioBackend();
  const char* name() const override { return "recorder"; }

  const std::vector<AudioRecord>& records() const { return records_; }
  /// Records of one kind, in order.
  std::vector<AudioRecord> records(AudioCall call) const;
  /// The file names of every effect played, in order.
  std::vector<std::string> effectFiles() const;
  void clear() { records_.clear(); }

  /// State of an effect id; Stopped for ids never played here or whose file was missing.
  EffectState effectState(unsigned id) const;
  /// Number of effects now playing (not paused).
  size_t playingEffectCount() const;
  /// The last music file asked for ("" before any).
  const std::string& musicFile() const { return musicFile_; }
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }

  void playMusic(const std::string& file, const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
  void setMusicVolume(float v) override;
  void playEffect(unsigned id, const std::string& file, const std::string& path,
                  const EffectParams& params) override;
  void pauseEffect(unsigned id) override;
  void resumeEffect(unsigned id) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float v) override;
  void preloadEffect(const std::string& file, const std::string& path) override;
  void unloadEffect(const std::string& file, const std::string& path) override;
  void setClock(std::function<double()> clock) override { clock_ = std::move(clock); }

 private:
  AudioRecord& add(AudioCall call);
  struct Effect {
    std::string file;
    EffectState state = EffectState::Playing;
  };

  std::function<double()> clock_;
  std::vector<AudioRecord> records_;
  std::map<unsigned, Effect> effects_;  // live (playing or paused) effects only
  std::string musicFile_;
  bool musicPlaying_ = false, musicPaused_ = false;
  float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace gd
