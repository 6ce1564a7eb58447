#include "engine/system/curl_library.h"

#include <cassert>

#include "engine/system/shared_library.h"

namespace gd {
namespace {

SharedLibrary& shared() {
  static SharedLibrary library("libcurl", {"libcurl.so.4", "libcurl.so"});
  return library;
}

CurlLibrary g_library{};

bool bind(void* handle, std::string& error) {
  bool ok = true;
#define GD_CURL_FIND(name) ok = SharedLibrary::find(handle, "curl_" #name, g_library.name, error) && ok;
  GD_CURL_FUNCTIONS(GD_CURL_FIND)
#undef GD_CURL_FIND
  return ok;
}

}  // namespace

const CurlLibrary* CurlLibrary::load(std::string* error) {
  return shared().load(bind, error) ? &g_library : nullptr;
}

bool CurlLibrary::isLoaded() { return shared().isLoaded(); }

const CurlLibrary& CurlLibrary::get() {
  assert(isLoaded());
  return g_library;
}

}  // namespace gd
