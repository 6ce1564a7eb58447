#pragma once
// SDL2_mixer, loaded when the first audio device opens rather than when the program starts:
// the mixer and its codec libraries (MP3, OGG, FLAC, MOD, MIDI and what they pull in) are
// some sixty shared objects that neither a headless run nor a window's first frame needs.
// The functions the back end calls are looked up once; the library then stays loaded until
// the process ends. Safe to call from any thread.

#include <SDL_mixer.h>

#include <string>

// Every SDL2_mixer function the audio back end calls, without the Mix_ prefix.
#define GD_MIXER_FUNCTIONS(X) \
  X(Init)                  \
  X(Quit)                  \
  X(OpenAudio)             \
  X(CloseAudio)            \
  X(AllocateChannels)      \
  X(LoadMUS)               \
  X(FreeMusic)             \
  X(PlayMusic)             \
  X(HaltMusic)             \
  X(PauseMusic)            \
  X(ResumeMusic)           \
  X(PlayingMusic)          \
  X(PausedMusic)           \
  X(VolumeMusic)           \
  X(LoadWAV)               \
  X(FreeChunk)             \
  X(PlayChannel)           \
  X(HaltChannel)           \
  X(Pause)                 \
  X(Resume)                \
  X(Playing)               \
  X(Volume)                \
  X(SetPanning)            \
  X(GetChunk)              \
  X(HasMusicDecoder)

namespace gd {

struct MixerLibrary {
#define GD_MIXER_FIELD(name) decltype(&Mix_##name) name;
  GD_MIXER_FUNCTIONS(GD_MIXER_FIELD)
#undef GD_MIXER_FIELD

  /// The library, loaded on the first call; null when it or one of its functions is missing,
  /// with the reason in `error` (the same reason on every later call).
  static const MixerLibrary* load(std::string* error = nullptr);
  /// Whether load() has succeeded already in this process (nothing is loaded by asking).
  static bool isLoaded();
};

}  // namespace gd
