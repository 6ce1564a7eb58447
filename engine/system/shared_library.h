#pragma once
// A shared library opened with dlopen the first time a feature needs it, instead of by the
// dynamic loader at exec: a headless run or a first frame then does not pay for libraries
// (and the chains they pull in) that it never calls. The library stays loaded until the
// process ends (never closed: the leak check at exit cannot name code that is gone).
// Safe to call from any thread.

#include <atomic>
#include <cassert>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace gd {

class SharedLibrary {
 public:
  /// `what` names the library in messages ("SDL2"); `names` are the file names tried in
  /// order: the run-time name (soname) of the library the headers belong to, then the
  /// development link.
  SharedLibrary(const char* what, std::initializer_list<const char*> names);

  /// Opens the library and runs `bind` on its handle, once per process; every later call
  /// returns the first answer. `bind` looks the functions up (find()) and returns false when
  /// one is missing. On failure one error line is logged ("[platform] cannot load ...") and
  /// the reason is in `error` (the same reason on every call).
  bool load(const std::function<bool(void* handle, std::string& error)>& bind, std::string* error = nullptr);
  /// Whether load() has succeeded already (nothing is loaded by asking).
  [[nodiscard]] bool isLoaded() const { return loaded_.load(std::memory_order_acquire); }

  /// Looks `symbol` up in `handle` into `out`; false, with the first missing name in
  /// `error`, when the library lacks it.
  template <typename F>
  static bool find(void* handle, const char* symbol, F& out, std::string& error) {
    out = reinterpret_cast<F>(lookup(handle, symbol));
    if (!out && error.empty()) error = std::string("no function ") + symbol;
    return out != nullptr;
  }

 private:
  static void* lookup(void* handle, const char* symbol);

  const char* what_;
  std::vector<const char*> names_;
  std::mutex mutex_;
  bool tried_ = false;
  std::atomic<bool> loaded_{false};
  std::string error_;
};

/// One library's table of functions, `Table`, filled by `bind(handle, table, error)` when the
/// library is first loaded (SharedLibrary::load). SDL2's, libcurl's, SDL2_mixer's and
/// libmicrohttpd's tables are each one of these, behind their own load() and isLoaded() (and
/// get(), for those called after a load that must have succeeded).
template <typename Table>
class FunctionTable {
 public:
  using Bind = bool (*)(void* handle, Table& table, std::string& error);
  FunctionTable(const char* what, std::initializer_list<const char*> names, Bind bind)
      : library_(what, names), bind_(bind) {}

  /// The table, loaded on the first call; null when the library or a function is missing.
  const Table* load(std::string* error) {
    return library_.load([this](void* handle, std::string& e) { return bind_(handle, table_, e); }, error)
               ? &table_
               : nullptr;
  }
  [[nodiscard]] bool isLoaded() const { return library_.isLoaded(); }
  /// The loaded table; only after load() has succeeded.
  const Table& get() const {
    assert(isLoaded());
    return table_;
  }

 private:
  SharedLibrary library_;
  Bind bind_;
  Table table_{};
};

}  // namespace gd
