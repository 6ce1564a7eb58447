#pragma once
// libmicrohttpd, loaded when the embedded promotion server starts rather than when the
// program starts (with curl, it pulls in TLS and Kerberos libraries a plain run never uses).
// Include this header for the library's types and macros and call it through the table.
// Safe to call from any thread.

#include <microhttpd.h>

#include <string>

// Every libmicrohttpd function the host calls, without the MHD_ prefix.
#define GD_MICROHTTPD_FUNCTIONS(X) \
  X(start_daemon)                  \
  X(stop_daemon)                   \
  X(get_daemon_info)               \
  X(create_response_from_buffer)   \
  X(create_response_from_fd)       \
  X(add_response_header)           \
  X(queue_response)                \
  X(destroy_response)

namespace gd {

struct MicrohttpdLibrary {
#define GD_MICROHTTPD_FIELD(name) decltype(&MHD_##name) name;
  GD_MICROHTTPD_FUNCTIONS(GD_MICROHTTPD_FIELD)
#undef GD_MICROHTTPD_FIELD

  /// The library (libmicrohttpd.so.12), loaded on the first call; null when it or one of
  /// its functions is missing, logged once, with the reason in `error` on every call.
  static const MicrohttpdLibrary* load(std::string* error = nullptr);
  /// Whether load() has succeeded already in this process (nothing is loaded by asking).
  static bool isLoaded();
  /// The loaded table; only after load() has succeeded (a server has started).
  static const MicrohttpdLibrary& get();
};

}  // namespace gd
