#include "engine/system/mixer_library.h"

#include "engine/system/shared_library.h"

namespace gd {
namespace {

bool bind(void* handle, MixerLibrary& m, std::string& error) {
  // Every symbol is looked up, so the error names the first one missing.
  bool ok = true;
#define GD_MIXER_FIND(name) ok &= SharedLibrary::find(handle, "Mix_" #name, m.name, error);
  GD_MIXER_FUNCTIONS(GD_MIXER_FIND)
#undef GD_MIXER_FIND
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
