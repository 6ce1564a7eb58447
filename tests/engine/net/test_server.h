#pragma once
// Loopback servers for the network tests: a small HTTP server (libmicrohttpd, own thread)
// and a socket that accepts connections but never answers.

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tests/support/loopback.h"

namespace gd::test {

/// Routes:
///   /hello          200 "hello world"
///   /missing        404
///   /bytes?n=N      200, N bytes of a repeating pattern, with a Content-Length
///   /chunked?n=N    200, N bytes, chunked (no length announced)
///   /to-file        302 to a file:// URL
///   /slow?ms=N      200 "slow", answered N milliseconds after the request came
class TestHttpServer {
 public:
  TestHttpServer() {
    daemon_ =
        MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_THREAD_PER_CONNECTION, 0, nullptr, nullptr,
                         &TestHttpServer::handle, this, MHD_OPTION_SOCK_ADDR, loopback(), MHD_OPTION_END);
    if (daemon_) port_ = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port;
  }
  ~TestHttpServer() {
    if (daemon_) MHD_stop_daemon(daemon_);
  }
  bool ok() const { return daemon_ != nullptr; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int hits() const { return hits_.load(); }

  /// The byte at position i of every generated body.
  static char patternByte(size_t i) { return static_cast<char>('a' + i % 26); }

 private:
  static const sockaddr* loopback() {
    static sockaddr_in addr = [] {
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = 0;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      return a;
    }();
    return reinterpret_cast<const sockaddr*>(&addr);
  }

  static ssize_t generate(void* cls, uint64_t pos, char* buf, size_t max) {
    size_t total = *static_cast<size_t*>(cls);
    if (pos >= total) return MHD_CONTENT_READER_END_OF_STREAM;
    size_t n = std::min(max, static_cast<size_t>(total - pos));
    for (size_t i = 0; i < n; ++i) buf[i] = patternByte(static_cast<size_t>(pos) + i);
    return static_cast<ssize_t>(n);
  }

  static MHD_Result handle(void* self, MHD_Connection* c, const char* url, const char* method, const char*,
                           const char*, size_t*, void** state) {
    auto* server = static_cast<TestHttpServer*>(self);
    if (*state == nullptr) {  // first call: headers only
      *state = server;
      return MHD_YES;
    }
    server->hits_++;
    std::string path = url;
    const char* nArg = MHD_lookup_connection_value(c, MHD_GET_ARGUMENT_KIND, path == "/slow" ? "ms" : "n");
    size_t n = nArg ? std::strtoul(nArg, nullptr, 10) : 0;
    MHD_Response* r = nullptr;
    unsigned status = MHD_HTTP_OK;
    if (path == "/hello") {
      static const char body[] = "hello world";
      r = MHD_create_response_from_buffer(sizeof body - 1, const_cast<char*>(body), MHD_RESPMEM_PERSISTENT);
    } else if (path == "/bytes" || path == "/chunked") {
      auto* total = new size_t(n);
      r = MHD_create_response_from_callback(path == "/bytes" ? n : MHD_SIZE_UNKNOWN, 4096, &generate, total,
                                            [](void* p) { delete static_cast<size_t*>(p); });
    } else if (path == "/slow") {
      std::this_thread::sleep_for(std::chrono::milliseconds(n));  // this connection's own thread
      static const char body[] = "slow";
      r = MHD_create_response_from_buffer(sizeof body - 1, const_cast<char*>(body), MHD_RESPMEM_PERSISTENT);
    } else if (path == "/to-file") {
      r = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
      MHD_add_response_header(r, "Location", "file:///etc/hostname");
      status = MHD_HTTP_FOUND;
    } else {
      static const char body[] = "not found";
      r = MHD_create_response_from_buffer(sizeof body - 1, const_cast<char*>(body), MHD_RESPMEM_PERSISTENT);
      status = MHD_HTTP_NOT_FOUND;
    }
    MHD_Result ret = MHD_queue_response(c, status, r);
    MHD_destroy_response(r);
    return ret;
  }

  MHD_Daemon* daemon_ = nullptr;
  uint16_t port_ = 0;
  std::atomic<int> hits_{0};
};

/// A listening socket that never accepts: connections complete (the kernel's backlog) and
/// then hear nothing.
class SilentServer {
 public:
  SilentServer() {
    const LoopbackSocket s = bindLoopback(16);
    fd_ = s.fd;
    port_ = s.port;
  }
  ~SilentServer() { close(fd_); }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

}  // namespace gd::test
