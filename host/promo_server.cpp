/*
 * Answers GET and HEAD requests on loopback with the files of one folder. start() binds a port the
 * kernel picks, records the base URL and hands `this` to the library, whose own thread then calls
 * Handler::handle. handle() turns the URL into a file through resolve(); text files are read whole
 * so the placeholder can be swapped for the base URL, while others go out from a file descriptor.
 * stop() ends the daemon before it clears the base URL that thread reads.
 */
#include "host/promo_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "host/microhttpd_library.h"

namespace gd::host {
namespace {

// Loaded by start() before the daemon, whose handlers are the only other callers.
const MicrohttpdLibrary& mhd() { return MicrohttpdLibrary::get(); }

// The size test comes first: without it the unsigned subtraction would wrap for a string shorter
// than the suffix.
bool endsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

const char* contentType(const std::string& path) {
  if (endsWith(path, ".png")) return "image/png";
  if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) return "image/jpeg";
  if (endsWith(path, ".xml")) return "text/xml";
  if (endsWith(path, ".txt")) return "text/plain";
  return "application/octet-stream";
}

bool isText(const std::string& path) { return endsWith(path, ".txt") || endsWith(path, ".xml"); }

std::string realPath(const std::string& p) {
  char buf[PATH_MAX];
  return ::realpath(p.c_str(), buf) ? std::string(buf) : std::string();
}

// The body is copied into the response because callers pass temporaries, which may be gone before
// the library sends it. Destroying the response drops just this function's reference; the queued
// one lasts until it is sent.
MHD_Result answer(MHD_Connection* c, unsigned status, const std::string& body, const char* type) {
  MHD_Response* r =
      mhd().create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
  mhd().add_response_header(r, "Content-Type", type);
  MHD_Result ret = mhd().queue_response(c, status, r);
  mhd().destroy_response(r);
  return ret;
}

}  // namespace

struct PromoServer::Handler {
  static MHD_Result handle(void* self, MHD_Connection* c, const char* url, const char* method, const char*,
                           const char*, size_t* uploadSize, void** state) {
    auto* server = static_cast<PromoServer*>(self);
    // The library calls once with the headers, again for any body data, then with an upload size
    // of 0. A non-null mark tells the first call apart, and `server` serves as one that needs no
    // freeing.
    if (*state == nullptr) {  // headers only so far
      *state = server;
      return MHD_YES;
    }
    if (*uploadSize != 0) {  // a body nobody asked for: drop it
      *uploadSize = 0;
      return MHD_YES;
    }
    std::string m = method;
    if (m != "GET" && m != "HEAD")
      return answer(c, MHD_HTTP_METHOD_NOT_ALLOWED, "method not allowed\n", "text/plain");
    std::string file = resolve(server->root_, url);
    if (file.empty()) {
      logInfo("promo", std::string("GET ") + url + " 404");
      return answer(c, MHD_HTTP_NOT_FOUND, "not found\n", "text/plain");
    }
    logInfo("promo", std::string("GET ") + url + " 200");
    if (isText(file)) {
      std::ifstream in(file, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      std::string text = ss.str();
      const std::string placeholder = kHostPlaceholder;
      // The search resumes after the inserted URL: with a 21-character base, a match at 5
      // continues at 26, so inserted text is not scanned again.
      for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
        text.replace(at, placeholder.size(), server->base_);
        at += server->base_.size();
      }
      return answer(c, MHD_HTTP_OK, text, contentType(file));
    }
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // The file may vanish between resolve() and open(). When only fstat fails, the descriptor is
    // still ours to close.
    if (fd < 0 || fstat(fd, &st) != 0) {
      if (fd >= 0) ::close(fd);
      return answer(c, MHD_HTTP_NOT_FOUND, "not found\n", "text/plain");
    }
    MHD_Response* r = mhd().create_response_from_fd(static_cast<uint64_t>(st.st_size), fd);  // owns fd
    mhd().add_response_header(r, "Content-Type", contentType(file));
    MHD_Result ret = mhd().queue_response(c, MHD_HTTP_OK, r);
    mhd().destroy_response(r);
    return ret;
  }
};

PromoServer::~PromoServer() { stop(); }

bool PromoServer::start(const std::string& root, std::string& error) {
  stop();
  // stop() has run and the new daemon is not up yet, so no server thread can be reading root_
  // while it changes.
  root_ = root;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = 0;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string why;
  if (!MicrohttpdLibrary::load(&why)) {  // logged by the loader
    error = "cannot start the promotion server on 127.0.0.1: " + why;
    return false;
  }
  daemon_ =
      mhd().start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_AUTO, 0, nullptr, nullptr,
                         &Handler::handle, this, MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&addr),
                         MHD_OPTION_CONNECTION_TIMEOUT, 10u, MHD_OPTION_END);
  if (!daemon_) {
    error = "cannot start the promotion server on 127.0.0.1";
    return false;
  }
  // The bind address asked for port 0, so the real port is known only once the daemon runs.
  port_ = mhd().get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port;
  base_ = "http://127.0.0.1:" + std::to_string(port_);
  return true;
}

void PromoServer::stop() {
  // stop_daemon waits for the server's thread to end, so no handler is using base_ when it is
  // cleared.
  if (daemon_) mhd().stop_daemon(daemon_);
  daemon_ = nullptr;
  port_ = 0;
  base_.clear();
}

std::string PromoServer::baseUrl() const { return base_; }

std::string PromoServer::resolve(const std::string& root, const std::string& urlPath) {
  if (urlPath.empty() || urlPath.front() != '/' || urlPath.find('\0') != std::string::npos ||
      urlPath.find('\\') != std::string::npos) {
    return {};
  }
  // Refuse any ".." step outright, whatever the file system says.
  std::stringstream steps(urlPath);
  for (std::string step; std::getline(steps, step, '/');) {
    if (step == "..") return {};
  }
  std::string base = realPath(root);
  if (base.empty()) return {};
  std::string full = realPath(root + urlPath);
  // Both paths have their links resolved, so a prefix test shows whether the file lies inside. The
  // '/' test refuses siblings: for base "/srv/promo", "/srv/promo2/a" matches the first 10
  // characters but has '2' next. The size test keeps that index in range.
  if (full.size() <= base.size() + 1 || full.compare(0, base.size(), base) != 0 || full[base.size()] != '/') {
    return {};
  }
  struct stat st {};
  if (stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return full;
}

}  // namespace gd::host
