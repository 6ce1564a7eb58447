#include "host/microhttpd_library.h"

#include <cassert>

#include "engine/system/shared_library.h"

namespace gd {
namespace {

SharedLibrary& shared() {
  static SharedLibrary library("libmicrohttpd", {"libmicrohttpd.so.12", "libmicrohttpd.so"});
  return library;
}

MicrohttpdLibrary g_library{};

bool bind(void* handle, std::string& error) {
  bool ok = true;
#define GD_MICROHTTPD_FIND(name) ok = SharedLibrary::find(handle, "MHD_" #name, g_library.name, error) && ok;
  GD_MICROHTTPD_FUNCTIONS(GD_MICROHTTPD_FIND)
#undef GD_MICROHTTPD_FIND
  return ok;
}

}  // namespace

const MicrohttpdLibrary* MicrohttpdLibrary::load(std::string* error) {
  return shared().load(bind, error) ? &g_library : nullptr;
}

bool MicrohttpdLibrary::isLoaded() { return shared().isLoaded(); }

const MicrohttpdLibrary& MicrohttpdLibrary::get() {
  assert(isLoaded());
  return g_library;
}

}  // namespace gd
