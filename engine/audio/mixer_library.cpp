/*
 * Loads SDL2_mixer at run time and fills one table of function pointers from it. The first load()
 * makes the only attempt, under a mutex; later calls return the same table or the same error. The
 * table is handed out only when all the symbols were found.
 */
#include "engine/audio/mixer_library.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace gd {
namespace {

// The run-time name of the library the headers belong to, then the development link.
constexpr const char* kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

std::mutex g_mutex;
bool g_tried = false;
// Atomic because isLoaded() reads it without taking g_mutex.
std::atomic<bool> g_loaded{false};
MixerLibrary g_library{};
std::string g_error;

// F is deduced from the table's member, which gives the cast its function type. An error already
// set is kept.
template <typename F>
bool find(void* handle, const char* symbol, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(handle, symbol));
  if (!out && error.empty()) error = std::string("SDL2_mixer has no ") + symbol;
  return out != nullptr;
}

// Runs with g_mutex held by load().
bool loadLocked() {
  void* handle = nullptr;
  std::string firstError;
  for (const char* name : kNames) {
    // RTLD_NOW makes unresolved symbols fail here and not at a later call; RTLD_LOCAL keeps the
    // mixer's symbols from resolving references in libraries loaded afterwards.
    handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle) break;
    // Keeps the message for the run-time name, which says more than a missing development link.
    if (firstError.empty()) {
      const char* e = dlerror();
      firstError = e ? e : name;
    }
  }
  if (!handle) {
    g_error = "cannot load SDL2_mixer: " + firstError;
    return false;
  }
  MixerLibrary& m = g_library;
  std::string error;
  // Every symbol is looked up, so the error names each one missing.
  bool ok = true;
  // Unlike &&, &= still evaluates the right side after a miss.
  ok &= find(handle, "Mix_Init", m.Init, error);
  ok &= find(handle, "Mix_Quit", m.Quit, error);
  ok &= find(handle, "Mix_OpenAudio", m.OpenAudio, error);
  ok &= find(handle, "Mix_CloseAudio", m.CloseAudio, error);
  ok &= find(handle, "Mix_AllocateChannels", m.AllocateChannels, error);
  ok &= find(handle, "Mix_LoadMUS", m.LoadMUS, error);
  ok &= find(handle, "Mix_FreeMusic", m.FreeMusic, error);
  ok &= find(handle, "Mix_PlayMusic", m.PlayMusic, error);
  ok &= find(handle, "Mix_HaltMusic", m.HaltMusic, error);
  ok &= find(handle, "Mix_PauseMusic", m.PauseMusic, error);
  ok &= find(handle, "Mix_ResumeMusic", m.ResumeMusic, error);
  ok &= find(handle, "Mix_PlayingMusic", m.PlayingMusic, error);
  ok &= find(handle, "Mix_PausedMusic", m.PausedMusic, error);
  ok &= find(handle, "Mix_VolumeMusic", m.VolumeMusic, error);
  ok &= find(handle, "Mix_LoadWAV", m.LoadWAV, error);
  ok &= find(handle, "Mix_FreeChunk", m.FreeChunk, error);
  ok &= find(handle, "Mix_PlayChannel", m.PlayChannel, error);
  ok &= find(handle, "Mix_HaltChannel", m.HaltChannel, error);
  ok &= find(handle, "Mix_Pause", m.Pause, error);
  ok &= find(handle, "Mix_Resume", m.Resume, error);
  ok &= find(handle, "Mix_Playing", m.Playing, error);
  ok &= find(handle, "Mix_Volume", m.Volume, error);
  ok &= find(handle, "Mix_SetPanning", m.SetPanning, error);
  ok &= find(handle, "Mix_GetChunk", m.GetChunk, error);
  ok &= find(handle, "Mix_HasMusicDecoder", m.HasMusicDecoder, error);
  if (!ok) {
    // An older mixer than the headers: nothing of it is used.
    g_error = error;
    // Pointers already stored in g_library dangle from here on, so load() must keep returning
    // null.
    dlclose(handle);
    return false;
  }
  // The handle is deliberately left open, since the table's pointers are valid only while the
  // library stays loaded.
  return true;
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string* error) {
  std::lock_guard lock(g_mutex);
  if (!g_tried) {
    // Set before the attempt and never reset, so a failure is final for the process.
    g_tried = true;
    g_loaded = loadLocked();
  }
  // `error` may be null, and is left untouched on success.
  if (!g_loaded && error) *error = g_error;
  return g_loaded ? &g_library : nullptr;
}

bool MixerLibrary::isLoaded() { return g_loaded.load(); }

}  // namespace gd
