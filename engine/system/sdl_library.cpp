/*
 * Fills a table of SDL function pointers, with one shared FunctionTable behind load(), isLoaded()
 * and get(), which is built on first use and hands the opened library to bind().
 */
#include "engine/system/sdl_library.h"

#include <SDL_syswm.h>

#include <type_traits>

#include "engine/system/shared_library.h"

namespace gd {
namespace {

bool bind(void* handle, SdlLibrary& table, std::string& error) {
  bool ok = true;
// find() stands before && ok, so the lookups go on after a miss and error keeps the first missing
// name.
#define GD_SDL_FIND(name) ok = SharedLibrary::find(handle, "SDL_" #name, table.name, error) && ok;
  GD_SDL_FUNCTIONS(GD_SDL_FIND)
#undef GD_SDL_FIND
  static_assert(std::is_same_v<decltype(table.GetWindowWMInfo), decltype(&SDL_GetWindowWMInfo)>);
  ok = SharedLibrary::find(handle, "SDL_GetWindowWMInfo", table.GetWindowWMInfo, error) && ok;
  return ok;
}

FunctionTable<SdlLibrary>& table() {
  static FunctionTable<SdlLibrary> functions("SDL2", {"libSDL2-2.0.so.0", "libSDL2.so"}, bind);
  return functions;
}

}  // namespace

const SdlLibrary* SdlLibrary::load(std::string* error) { return table().load(error); }

bool SdlLibrary::isLoaded() { return table().isLoaded(); }

const SdlLibrary& SdlLibrary::get() { return table().get(); }

}  // namespace gd
