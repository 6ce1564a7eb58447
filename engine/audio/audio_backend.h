#pragma once
// The interface between the AudioEngine facade and what makes (or records) the sound. The
// facade hands every call on in order, after it has found the file and issued the id; a
// back end never fails hard: what it cannot play it logs and skips. Main thread only.

#include <functional>
#include <string>

namespace gd {

/// How one effect is played.
struct EffectParams {
  bool loop = false;
  /// Playback speed factor, 1 = as recorded.
  float pitch = 1.0f;
  /// -1 (left) .. 0 (centre) .. 1 (right).
  float pan = 0.0f;
  /// 0..1, multiplied by the effects volume.
  float gain = 1.0f;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// "sdl" or "recorder".
  virtual const char* name() const = 0;

  // `file` is the name the game used; `path` the file found for it, empty when missing.
  virtual void playMusic(const std::string& file, const std::string& path, bool loop) = 0;
  /// Stops the music; its data stays loaded for the next play of the same file.
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  /// True while music plays (not paused, not stopped, not finished).
  virtual bool isMusicPlaying() const = 0;
  /// 0..1 (already clamped).
  virtual void setMusicVolume(float v) = 0;

  virtual void playEffect(unsigned id, const std::string& file, const std::string& path,
                          const EffectParams& params) = 0;
  virtual void pauseEffect(unsigned id) = 0;
  virtual void resumeEffect(unsigned id) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  /// 0..1 (already clamped); applies to playing effects too.
  virtual void setEffectsVolume(float v) = 0;
  virtual void preloadEffect(const std::string& file, const std::string& path) = 0;
  virtual void unloadEffect(const std::string& file, const std::string& path) = 0;

  /// The clock that stamps records (game seconds); back ends that keep no record ignore it.
  virtual void setClock(std::function<double()> clock) {}
};

}  // namespace gd
