#pragma once
// One HTTP GET for HttpClient: the URL, a tag for the caller, its limits and the callback.

#include <functional>
#include <string>
#include <utility>

#include "engine/base/config.h"
#include "engine/base/ref.h"
#include "engine/net/http_response.h"

namespace gd {

struct HttpRequest {
  using Callback = std::function<void(const HttpResponse&)>;

  /// Only http:// and https:// URLs are fetched (redirects included); others fail.
  std::string url;
  /// Free text handed back in the response.
  std::string tag;
  /// Seconds allowed to establish the connection. Limits of zero or less fail at once (they
  /// never mean "no limit").
  double connectTimeout = config::kHttpConnectTimeout;
  /// Seconds allowed for the whole request, connection included.
  double maxTime = config::kHttpMaxRequestTime;
  /// Largest body accepted, in bytes; a longer body fails the request.
  long maxBodyBytes = config::kHttpMaxBodyBytes;
  /// Runs once on the main thread, from HttpClient::pump(); may be empty.
  Callback callback;

  /// Sets a callback that runs only while `target` (a node, a scene...) is still alive:
  /// the request holds it weakly, and a completion for a deleted target is dropped quietly.
  void setCallback(Ref* target, Callback fn) {
    callback = [weak = WeakRef<Ref>(target), fn = std::move(fn)](const HttpResponse& r) {
      if (weak.alive()) fn(r);
    };
  }
};

}  // namespace gd
