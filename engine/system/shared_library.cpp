/*
 * Opens a library under the first of its names that works, lets the caller's bind fill in the
 * functions, and remembers the outcome. The mutex is held throughout, so a second thread waits for
 * the first attempt to end.
 */
#include "engine/system/shared_library.h"

#include <dlfcn.h>

#include "engine/base/log.h"

namespace gd {

SharedLibrary::SharedLibrary(const char* what, std::initializer_list<const char*> names)
    : what_(what), names_(names) {}

void* SharedLibrary::lookup(void* handle, const char* symbol) { return dlsym(handle, symbol); }

bool SharedLibrary::load(const std::function<bool(void*, std::string&)>& bind, std::string* error) {
  std::lock_guard lock(mutex_);
  if (!tried_) {
    tried_ = true;
    void* handle = nullptr;
    std::string firstError;
    for (const char* name : names_) {
      handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
      if (handle) break;
      // Keeps the reason for the first name that failed; later names do not replace it.
      if (firstError.empty()) {
        const char* e = dlerror();
        firstError = e ? e : name;
      }
    }
    std::string why;
    if (!handle) {
      why = firstError;
    } else if (!bind(handle, why) || !why.empty()) {
      // An older library than the headers: none of it is used (it stays mapped, unused).
      why = why.empty() ? std::string("a function is missing") : why;
    }
    if (why.empty()) {
      // Pairs with the acquire in isLoaded(): a thread that sees true also sees the pointers bind
      // wrote.
      loaded_.store(true, std::memory_order_release);
    } else {
      error_ = std::string("cannot load ") + what_ + ": " + why;
      logError("platform", error_);
    }
  }
  if (!loaded_ && error) *error = error_;
  return loaded_;
}

}  // namespace gd
