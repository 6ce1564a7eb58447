#pragma once
// libcurl, loaded when the first transfer starts rather than when the program starts: curl
// and what only it pulls in (OpenSSL, GnuTLS, Kerberos, LDAP) are some twenty shared objects
// that a run without network never uses. Include this header for curl's types and macros and
// call curl through the table. Safe to call from any thread.

#include <curl/curl.h>

#include <string>

// Every libcurl function the engine calls, without the curl_ prefix.
#define GD_CURL_FUNCTIONS(X) \
  X(global_init)             \
  X(easy_init)               \
  X(easy_cleanup)            \
  X(easy_setopt)             \
  X(easy_getinfo)            \
  X(easy_strerror)           \
  X(multi_init)              \
  X(multi_cleanup)           \
  X(multi_add_handle)        \
  X(multi_remove_handle)     \
  X(multi_perform)           \
  X(multi_poll)              \
  X(multi_info_read)

namespace gd {

struct CurlLibrary {
#define GD_CURL_FIELD(name) decltype(&curl_##name) name;
  GD_CURL_FUNCTIONS(GD_CURL_FIELD)
#undef GD_CURL_FIELD

  /// The library (libcurl.so.4), loaded on the first call; null when it or one of its
  /// functions is missing, logged once, with the reason in `error` on every call.
  static const CurlLibrary* load(std::string* error = nullptr);
  /// Whether load() has succeeded already in this process (nothing is loaded by asking).
  static bool isLoaded();
  /// The loaded table; only after load() has succeeded (a transfer has started).
  static const CurlLibrary& get();
};

}  // namespace gd
