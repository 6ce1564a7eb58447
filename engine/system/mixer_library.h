#pragma once
// SDL2_mixer, loaded when the first audio device opens rather than when the program starts:
// the mixer and its codec libraries (MP3, OGG, FLAC, MOD, MIDI and what they pull in) are
// some sixty shared objects that neither a headless run nor a window's first frame needs.
// The functions the back end calls are looked up once; the library then stays loaded until
// the process ends. Safe to call from any thread.

#include <SDL_mixer.h>

#include <string>

namespace gd {

struct MixerLibrary {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadMUS) LoadMUS;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_PauseMusic) PauseMusic;
  decltype(&Mix_ResumeMusic) ResumeMusic;
  decltype(&Mix_PlayingMusic) PlayingMusic;
  decltype(&Mix_PausedMusic) PausedMusic;
  decltype(&Mix_VolumeMusic) VolumeMusic;
  decltype(&Mix_LoadWAV) LoadWAV;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_SetPanning) SetPanning;
  decltype(&Mix_GetChunk) GetChunk;
  decltype(&Mix_HasMusicDecoder) HasMusicDecoder;

  /// The library, loaded on the first call; null when it or one of its functions is missing,
  /// with the reason in `error` (the same reason on every later call).
  static const MixerLibrary* load(std::string* error = nullptr);
  /// Whether load() has succeeded already in this process (nothing is loaded by asking).
  static bool isLoaded();
};

}  // namespace gd
