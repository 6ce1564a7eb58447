#pragma once
// SDL2, loaded the first time a window, the host's window loop or the audio device needs it
// rather than when the program starts: SDL's chain (X11, Wayland, PulseAudio and its codecs,
// ALSA) is some fifty shared objects that a headless run never uses. Include this header for
// SDL's types and macros and call SDL through the table. Safe to call from any thread.

#include <SDL.h>

#include <string>

// Every SDL function the engine and the host call, without the SDL_ prefix (but for
// GetWindowWMInfo, whose header brings in Xlib's macros: see below).
#define GD_SDL_FUNCTIONS(X) \
  X(GetError)               \
  X(WasInit)                \
  X(InitSubSystem)          \
  X(QuitSubSystem)          \
  X(GetCurrentVideoDriver)  \
  X(SetHint)                \
  X(ResetHint)              \
  X(GetHintBoolean)         \
  X(CreateWindow)           \
  X(DestroyWindow)          \
  X(GetWindowSize)          \
  X(GetWindowSizeInPixels)  \
  X(GL_ResetAttributes)     \
  X(GL_SetAttribute)        \
  X(GL_CreateContext)       \
  X(GL_DeleteContext)       \
  X(GL_GetCurrentContext)   \
  X(GL_MakeCurrent)         \
  X(GL_SetSwapInterval)     \
  X(GL_SwapWindow)          \
  X(GL_GetDrawableSize)     \
  X(PollEvent)              \
  X(WaitEventTimeout)       \
  X(GetModState)            \
  X(SetClipboardText)

struct SDL_SysWMinfo;

namespace gd {

struct SdlLibrary {
#define GD_SDL_FIELD(name) decltype(&SDL_##name) name;
  GD_SDL_FUNCTIONS(GD_SDL_FIELD)
#undef GD_SDL_FIELD
  /// SDL_GetWindowWMInfo (declared by SDL_syswm.h, which the caller includes).
  SDL_bool(SDLCALL* GetWindowWMInfo)(SDL_Window* window, SDL_SysWMinfo* info);

  /// The library (libSDL2-2.0.so.0), loaded on the first call; null when it or one of its
  /// functions is missing, logged once, with the reason in `error` on every call.
  static const SdlLibrary* load(std::string* error = nullptr);
  /// Whether load() has succeeded already in this process (nothing is loaded by asking).
  static bool isLoaded();
  /// The loaded table; only after load() has succeeded (an open window, a running device).
  static const SdlLibrary& get();
};

}  // namespace gd
