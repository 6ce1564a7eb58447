#include "engine/system/mixer_library.h"

#include "engine/system/shared_library.h"

namespace gd {
namespace {

bool bind(void* handle, MixerLibrary& m, std::string& error) {
  // Every symbol is looked up, so the error names the first one missing.
  bool ok = true;
  ok &= SharedLibrary::find(handle, "Mix_Init", m.Init, error);
  ok &= SharedLibrary::find(handle, "Mix_Quit", m.Quit, error);
  ok &= SharedLibrary::find(handle, "Mix_OpenAudio", m.OpenAudio, error);
  ok &= SharedLibrary::find(handle, "Mix_CloseAudio", m.CloseAudio, error);
  ok &= SharedLibrary::find(handle, "Mix_AllocateChannels", m.AllocateChannels, error);
  ok &= SharedLibrary::find(handle, "Mix_LoadMUS", m.LoadMUS, error);
  ok &= SharedLibrary::find(handle, "Mix_FreeMusic", m.FreeMusic, error);
  ok &= SharedLibrary::find(handle, "Mix_PlayMusic", m.PlayMusic, error);
  ok &= SharedLibrary::find(handle, "Mix_HaltMusic", m.HaltMusic, error);
  ok &= SharedLibrary::find(handle, "Mix_PauseMusic", m.PauseMusic, error);
  ok &= SharedLibrary::find(handle, "Mix_ResumeMusic", m.ResumeMusic, error);
  ok &= SharedLibrary::find(handle, "Mix_PlayingMusic", m.PlayingMusic, error);
  ok &= SharedLibrary::find(handle, "Mix_PausedMusic", m.PausedMusic, error);
  ok &= SharedLibrary::find(handle, "Mix_VolumeMusic", m.VolumeMusic, error);
  ok &= SharedLibrary::find(handle, "Mix_LoadWAV", m.LoadWAV, error);
  ok &= SharedLibrary::find(handle, "Mix_FreeChunk", m.FreeChunk, error);
  ok &= SharedLibrary::find(handle, "Mix_PlayChannel", m.PlayChannel, error);
  ok &= SharedLibrary::find(handle, "Mix_HaltChannel", m.HaltChannel, error);
  ok &= SharedLibrary::find(handle, "Mix_Pause", m.Pause, error);
  ok &= SharedLibrary::find(handle, "Mix_Resume", m.Resume, error);
  ok &= SharedLibrary::find(handle, "Mix_Playing", m.Playing, error);
  ok &= SharedLibrary::find(handle, "Mix_Volume", m.Volume, error);
  ok &= SharedLibrary::find(handle, "Mix_SetPanning", m.SetPanning, error);
  ok &= SharedLibrary::find(handle, "Mix_GetChunk", m.GetChunk, error);
  ok &= SharedLibrary::find(handle, "Mix_HasMusicDecoder", m.HasMusicDecoder, error);
  return ok;
}

FunctionTable<MixerLibrary>& table() {
  // The run-time name of the library the headers belong to, then the development link.
  static FunctionTable<MixerLibrary> functions("SDL2_mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, bind);
  return functions;
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string* error) { return table().load(error); }

bool MixerLibrary::isLoaded() { return table().isLoaded(); }

}  // namespace gd
