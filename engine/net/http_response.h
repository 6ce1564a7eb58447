#pragma once
// The outcome of one HTTP GET, handed to the request's callback on the main thread.

#include <string>

namespace gd {

struct HttpResponse {
  std::string url;
  /// The tag the request was sent with.
  std::string tag;
  /// The HTTP status of a complete response; 0 when no complete response was accepted
  /// (no connection, timeout, refused URL, body over the limit, client error).
  long statusCode = 0;
  /// The whole body (empty on failure).
  std::string body;
  /// Why the transfer failed; empty when a complete response arrived (whatever its status).
  std::string error;

  /// A complete response arrived. The status code may still be an HTTP error (404, 500...).
  [[nodiscard]] bool succeeded() const { return error.empty() && statusCode != 0; }
};

}  // namespace gd
