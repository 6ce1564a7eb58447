#pragma once
// AudioEngine: the one audio player of the process. Background music (one track at a time)
// and sound effects (many at once, each with an id), over a back end: SDL2_mixer for real
// sound, or the recorder that plays nothing and keeps what was asked (the default, used
// headless and in tests). Files are found through FileUtils' search paths.
//
// Every call is reported to the trace: "effect" (file, loop, id), "effects_stopped",
// "music" (file, loop), "music_stop", "music_volume" (v), as the game makes it, whatever the
// back end. A file that cannot be found logs one line and plays nothing, but still gets a
// valid effect id. Main thread only (the device may open on a thread of its own: startSdl).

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

  /// Switches to SDL2_mixer, waiting for its device. With no usable audio device, logs a
  /// line, keeps (or installs) the recorder and returns false.
  bool useSdl();
  /// Starts opening SDL2_mixer's device on a thread of its own and returns at once, so that
  /// nothing waits for a sound system that is slow to answer. Until update() finds the device
  /// open, a stand-in keeps what the game asks for (engine/audio/pending_audio_backend.h)
  /// and then hands it over: music and looping effects start, effects that play once start
  /// if they were asked for at most PendingAudioBackend::kLateEffectSeconds before, else
  /// they are dropped. With no usable device the recorder takes over, as with useSdl().
  void startSdl();
  enum class DeviceEvent {
    None,    // nothing changed
    Opened,  // the device opened and plays what was asked for while it opened
    Failed   // there is no usable device: the recorder took over (the reason is logged)
  };
  /// Once a frame: hands over to a device that startSdl() has opened since.
  DeviceEvent update();
  /// Waits up to `seconds` for a device that is opening, then as update().
  DeviceEvent waitForDevice(double seconds);
  /// True from startSdl() until update() has handed over.
  bool deviceOpening() const { return opening_ != nullptr; }
  /// Switches to a fresh recorder (its record starts empty).
  void useRecorder();
  /// The recorder when it is the back end, else null.
  RecordingAudioBackend* recorder() const;
  AudioBackend& backend() const { return *backend_; }
  /// Stops everything and closes the device; the recorder takes over. A device still
  /// opening is waited for up to kShutdownWaitSeconds, then left to close itself when its
  /// thread returns.
  void shutdown();
  static constexpr double kShutdownWaitSeconds = 0.5;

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
  struct Opening;  // shared with the thread that opens the device
  std::string find(const std::string& file, const char* what) const;
  void install(std::unique_ptr<AudioBackend> b);
  /// Takes the finished opening's result: hands over to it (or to the recorder) when
  /// `handOver`, else just closes it.
  DeviceEvent finishOpening(bool handOver);
  /// Leaves a device still opening to close itself.
  void abandonOpening();

  std::unique_ptr<AudioBackend> backend_;
  std::shared_ptr<Opening> opening_;
  std::function<double()> clock_;
  unsigned nextId_ = 1;
  float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace gd
