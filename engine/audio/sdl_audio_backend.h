#pragma once
// The SDL2_mixer back end: music (MP3, OGG, WAV) on the mixer's music stream, effects on
// mixer channels, decoded sounds cached by file. The mixer is loaded when the first device
// opens (engine/system/mixer_library.h). Pitch is not supported by the mixer: a
// pitch other than 1 is logged once and played at 1.

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/system/mixer_library.h"

namespace gd {

class SdlAudioBackend : public AudioBackend {
 public:
  /// Loads the mixer (on the first call in the process) and opens the audio device; null
  /// when either fails, with the reason in `error`. Logs nothing, so it may run on a thread
  /// of its own; the back end it returns is then used on the main thread only.
  static std::unique_ptr<SdlAudioBackend> open(std::string* error = nullptr);
  /// A problem worth a log line that did not stop the device from opening ("" if none).
  const std::string& openWarning() const { return openWarning_; }
  ~SdlAudioBackend() override;
  const char* name() const override { return "sdl"; }

  void playMusic(const std::string& file, const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;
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

  /// Number of decoded effects in the cache.
  size_t cachedEffectCount() const { return chunks_.size(); }

 private:
  explicit SdlAudioBackend(const MixerLibrary& mix) : mix_(mix) {}
  Mix_Chunk* chunkFor(const std::string& path);
  /// The channel playing `id`, or -1 when it ended or never started.
  int channelOf(unsigned id) const;
  void applyVolume(int channel);

  struct Channel {
    unsigned id = 0;
    float gain = 1;
  };
  const MixerLibrary& mix_;
  std::string openWarning_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by full path
  std::vector<Channel> channels_;
  std::unordered_map<unsigned, int> idChannels_;
  Mix_Music* music_ = nullptr;
  std::string musicPath_;
  float effectsVolume_ = 1;
  bool pitchWarned_ = false;
};

}  // namespace gd
