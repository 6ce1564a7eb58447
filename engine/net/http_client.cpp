/*
 * Runs HTTP GETs on the shared TransferPool and keeps each body in memory. send wraps the request
 * in an HttpTransfer; during pump the pool configures it, onData gathers the body, and finished
 * builds the response and calls the request's callback. The owner pointer lets shutdown and
 * pendingCount tell these requests from downloads in the same pool.
 */
#include "engine/net/http_client.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/net/transfer_pool.h"
#include "engine/system/curl_library.h"

namespace gd {
namespace {

// Transfers run only once the pool has loaded curl.
const CurlLibrary& curl() { return CurlLibrary::get(); }

class HttpTransfer : public Transfer {
 public:
  HttpTransfer(HttpRequest r, const void* client) : request_(std::move(r)) {
    url = request_.url;
    owner = client;
    connectTimeout = request_.connectTimeout;
    maxTime = request_.maxTime;
    limitText = "body larger than " + std::to_string(request_.maxBodyBytes) + " bytes";
  }

  std::string configure(CURL* easy) override {
    curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::onData);
    curl().easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // Refuses an announced length over the limit before any byte is read.
    curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request_.maxBodyBytes));
    return {};
  }

  void finished(long status, const std::string& error) override {
    HttpResponse r;
    r.url = request_.url;
    r.tag = request_.tag;
    r.statusCode = status;
    r.error = error;
    // A 404 or 500 leaves error empty, so its body is handed over too; after a failed transfer the
    // part received is left out.
    if (error.empty()) r.body = std::move(body_);
    if (!r.error.empty()) logWarn("net", "GET " + r.url + " failed: " + r.error);
    trace::emit("http", {{"url", r.url}, {"status", static_cast<double>(r.statusCode)}});
    if (request_.callback) request_.callback(r);
  }

 private:
  static size_t onData(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    size_t n = size * count;
    // Covers bodies whose length was not announced: with a limit of 10, 8 bytes held and 3 more
    // arriving make 11, so the transfer is aborted.
    if (t->body_.size() + n > static_cast<size_t>(t->request_.maxBodyBytes)) {
      t->abortReason = t->limitText;
      return 0;  // curl ends the transfer with a write error
    }
    t->body_.append(data, n);
    return n;
  }

  HttpRequest request_;
  std::string body_;
};

}  // namespace

HttpClient& HttpClient::shared() {
  static HttpClient client;
  return client;
}

void HttpClient::send(HttpRequest request) {
  // A negative limit cast to size_t in onData would become huge and let the body through; 0
  // instead refuses the first byte.
  if (request.maxBodyBytes < 0) request.maxBodyBytes = 0;
  auto t = std::make_shared<HttpTransfer>(std::move(request), this);
  TransferPool::shared().start(std::move(t));
}

void HttpClient::shutdown() { TransferPool::shared().cancelOwner(this); }

void HttpClient::cancelAllTransfers() { TransferPool::shared().cancelAll(); }

size_t HttpClient::pendingCount() const { return TransferPool::shared().count(this); }

// Called from inside a callback this returns at once, because the pool is already pumping.
void HttpClient::pump(std::chrono::milliseconds wait) { TransferPool::shared().pump(wait); }

}  // namespace gd
