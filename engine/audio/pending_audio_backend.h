#pragma once
// The stand-in while the audio device opens on its own thread: it plays nothing and keeps
// the state the game has asked for (the music and whether it plays or is paused, the live
// effects, the preloaded sounds), so that the device, once open, starts where the game is:
//
// - music asked for starts when the device opens (from its beginning), paused if it was
//   paused, not at all if it was stopped again;
// - a looping effect still live starts then, paused if it was paused;
// - an effect that plays once starts then only when it was asked for at most
//   kLateEffectSeconds of game time before; older ones are dropped, as a click heard that
//   late would no longer belong to its touch;
// - sounds preloaded are preloaded then.
//
// Main thread only, like every back end.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace gd {

class PendingAudioBackend : public AudioBackend {
 public:
  /// How late an effect that plays once may still start, in game seconds.
  static constexpr double kLateEffectSeconds = 0.25;

  const char* name() const override { return "pending"; }

  /// Plays what the game asked for so far on `to` (see above); `now` is the game time of the
  /// hand-over. Returns the number of effects dropped as too late.
  size_t handOver(AudioBackend& to, double now) const;

  /// The ids of the effects that are still live (playing or paused), in order.
  std::vector<unsigned> liveEffects() const;

  void playMusic(const std::string& file, const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  /// What the game will hear once the device is open.
  bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
  void setMusicVolume(float) override {}  // the engine hands its volumes to every back end
  void playEffect(unsigned id, const std::string& file, const std::string& path,
                  const EffectParams& params) override;
  void pauseEffect(unsigned id) override;
  void resumeEffect(unsigned id) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float) override {}
  void preloadEffect(const std::string& file, const std::string& path) override;
  void unloadEffect(const std::string& file, const std::string& path) override;
  void setClock(std::function<double()> clock) override { clock_ = std::move(clock); }

 private:
  struct Effect {
    std::string file, path;
    EffectParams params;
    double askedAt = 0;
    bool paused = false;
  };
  double now() const { return clock_ ? clock_() : 0.0; }

  std::function<double()> clock_;
  std::string musicFile_, musicPath_;
  bool musicLoop_ = true, musicPlaying_ = false, musicPaused_ = false;
  std::map<unsigned, Effect> effects_;                         // live effects by id (ids grow)
  std::vector<std::pair<std::string, std::string>> preloads_;  // (file, path), first ask first
};

}  // namespace gd
