#pragma once
// HTTP GET client over libcurl. Requests run without blocking the main thread: they start
// at the next pump() and their callbacks run from a later pump(), on the main thread. The
// frame loop pumps once per frame. Main thread only.

#include <chrono>
#include <cstddef>

#include "engine/net/http_request.h"

namespace gd {

class HttpClient {
 public:
  static HttpClient& shared();

  /// Queues a GET. The callback runs exactly once (success or failure) unless the client is
  /// shut down first. Emits the trace event "http" (url, status) when the request ends.
  void send(HttpRequest request);
  /// Drops every request in flight without calling its callback. Later sends work again.
  void shutdown();
  /// Drops every transfer of the engine, HTTP requests and every Downloader's files alike,
  /// without callbacks (partial files are removed). The host calls it when the engine ends.
  void cancelAllTransfers();
  /// Requests queued or in flight.
  [[nodiscard]] size_t pendingCount() const;

  /// Advances every transfer of the engine (HTTP requests and every Downloader's files)
  /// and runs the callbacks of those that ended. With `wait` > 0 it waits up to that long
  /// for transfers still running (headless runs use it to make network completions land
  /// on a predictable frame). Main thread, once per frame.
  void pump(std::chrono::milliseconds wait = std::chrono::milliseconds(0));

 private:
  HttpClient() = default;
};

}  // namespace gd
