/*
 * Fills a table of libmicrohttpd function pointers from the shared library at run time; load,
 * isLoaded and get all go through one shared table.
 */
#include "host/microhttpd_library.h"

#include "engine/system/shared_library.h"

namespace gd {
namespace {

bool bind(void* handle, MicrohttpdLibrary& table, std::string& error) {
  bool ok = true;
// The lookup stands before `&& ok`, so the remaining names are still looked up after one is
// missing.
#define GD_MICROHTTPD_FIND(name) ok = SharedLibrary::find(handle, "MHD_" #name, table.name, error) && ok;
  GD_MICROHTTPD_FUNCTIONS(GD_MICROHTTPD_FIND)
#undef GD_MICROHTTPD_FIND
  return ok;
}

FunctionTable<MicrohttpdLibrary>& table() {
  static FunctionTable<MicrohttpdLibrary> functions("libmicrohttpd", {"libmicrohttpd.so.12", "libmicrohttpd.so"}, bind);
  return functions;
}

}  // namespace

const MicrohttpdLibrary* MicrohttpdLibrary::load(std::string* error) { return table().load(error); }

bool MicrohttpdLibrary::isLoaded() { return table().isLoaded(); }

const MicrohttpdLibrary& MicrohttpdLibrary::get() { return table().get(); }

}  // namespace gd
