#pragma once
// AudioEngine: the one audio player of the process. Background music (one track at a time)
// and sound effects (many at once, each with an id), over a back end: SDL2_mixer for real
// sound, or the recorder that plays nothing and keeps what was asked (the default, used
// headless and in tests). Files are found through FileUtils' search paths.
//
// Every call is reported to the trace: "effect" (file, loop, id), "effects_stopped",
// "music" (file, loop), "music_stop", "music_volume" (v). A file that cannot be found logs
// one line and plays nothing, but still gets a valid effect id. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace gd {

class RecordingAudioBackend;

class AudioEngine {
 public:
  static AudioEngine& shared();
  AudioEngine();
  ~AudioEngine();

  // --- back end ------------------------------------------------------------------------------

  /// Switches to SDL2_mixer. With no usable audio device, logs a line, keeps (or installs)
  /// the recorder and returns false.
  bool useSdl();
  /// Switches to a fresh recorder (its record starts empty).
  void useRecorder();
  /// The recorder when it is the back end, else null.
  RecordingAudioBackend* recorder() const;
  AudioBackend& backend() const { return *backend_; }
  /// Stops everything and closes the device; the recorder takes over.
  void shutdown();

  /// The clock that stamps the recorder's entries, in game seconds (the host sets it;
  /// default: always 0).
  void setClock(std::function<double()> clock);
  double now() const { return clock_ ? clock_() : 0.0; }

  // --- music ---------------------------------------------------------------------------------

  /// Starts `file` as the background music (replacing any), looping or once.
  void playMusic(const std::string& file, bool loop = true);
  /// Stops the music; its data stays loaded.
  void stopMusic();
  void pauseMusic();
  void resumeMusic();
  [[nodiscard]] bool isMusicPlaying() const;
  /// 0..1 (clamped); default 1. Applies to the music now playing and to later tracks.
  void setMusicVolume(float v);
  float musicVolume() const { return musicVolume_; }

  // --- effects -------------------------------------------------------------------------------

  /// Plays `file` once or looping; returns its id (never 0, never reused in this process).
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  /// Pause, resume or stop one effect; ids that ended or played nothing are ignored.
  void pauseEffect(unsigned id);
  void resumeEffect(unsigned id);
  void stopEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  /// 0..1 (clamped); default 1. Multiplies every effect's gain, playing ones included.
  void setEffectsVolume(float v);
  float effectsVolume() const { return effectsVolume_; }
  /// Decodes `file` ahead of its first play / drops it (stopping effects that play it).
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);

 private:
  std::string find(const std::string& file, const char* what) const;
  void install(std::unique_ptr<AudioBackend> b);

  std::unique_ptr<AudioBackend> backend_;
  std::function<double()> clock_;
  unsigned nextId_ = 1;
  float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace gd
