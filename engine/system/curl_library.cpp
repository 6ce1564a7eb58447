/*
 * Fills a table of libcurl function pointers by symbol name and hands load, state and access
 * requests to one process-wide FunctionTable.
 */
#include "engine/system/curl_library.h"

#include "engine/system/shared_library.h"

namespace gd {
namespace {

bool bind(void* handle, CurlLibrary& table, std::string& error) {
  bool ok = true;
// The lookup stands left of && so that it still runs after an earlier symbol has failed.
#define GD_CURL_FIND(name) ok = SharedLibrary::find(handle, "curl_" #name, table.name, error) && ok;
  GD_CURL_FUNCTIONS(GD_CURL_FIND)
#undef GD_CURL_FIND
  return ok;
}

FunctionTable<CurlLibrary>& table() {
  static FunctionTable<CurlLibrary> functions("libcurl", {"libcurl.so.4", "libcurl.so"}, bind);
  return functions;
}

}  // namespace

const CurlLibrary* CurlLibrary::load(std::string* error) { return table().load(error); }

bool CurlLibrary::isLoaded() { return table().isLoaded(); }

const CurlLibrary& CurlLibrary::get() { return table().get(); }

}  // namespace gd
