#include "engine/system/sdl_library.h"

#include <SDL_syswm.h>

#include <cassert>
#include <type_traits>

#include "engine/system/shared_library.h"

namespace gd {
namespace {

SharedLibrary& shared() {
  static SharedLibrary library("SDL2", {"libSDL2-2.0.so.0", "libSDL2.so"});
  return library;
}

SdlLibrary g_library{};

bool bind(void* handle, std::string& error) {
  bool ok = true;
#define GD_SDL_FIND(name) ok = SharedLibrary::find(handle, "SDL_" #name, g_library.name, error) && ok;
  GD_SDL_FUNCTIONS(GD_SDL_FIND)
#undef GD_SDL_FIND
  static_assert(std::is_same_v<decltype(g_library.GetWindowWMInfo), decltype(&SDL_GetWindowWMInfo)>);
  ok = SharedLibrary::find(handle, "SDL_GetWindowWMInfo", g_library.GetWindowWMInfo, error) && ok;
  return ok;
}

}  // namespace

const SdlLibrary* SdlLibrary::load(std::string* error) {
  return shared().load(bind, error) ? &g_library : nullptr;
}

bool SdlLibrary::isLoaded() { return shared().isLoaded(); }

const SdlLibrary& SdlLibrary::get() {
  assert(isLoaded());
  return g_library;
}

}  // namespace gd
