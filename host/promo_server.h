#pragma once
// The embedded promotion server: a loopback HTTP server on an ephemeral port, serving the
// files of one folder (the asset tree's "promotion" folder) on its own thread. A GET for
// "/a/b.txt" answers the file <root>/a/b.txt, or 404. In text files (.txt, .xml) every
// "@PROMO_HOST@" is replaced by the server's base URL, so sample configurations can point at
// pictures on the same server whatever port it got.

#include <cstdint>
#include <string>

struct MHD_Daemon;

namespace gd::host {

class PromoServer {
 public:
  /// The text replaced by baseUrl() in served text files.
  static constexpr const char* kHostPlaceholder = "@PROMO_HOST@";

  PromoServer() = default;
  ~PromoServer();
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  /// Starts serving `root` on 127.0.0.1. False, with a message in `error`, when the server
  /// cannot start. A missing folder is not an error: every request then gets 404.
  [[nodiscard]] bool start(const std::string& root, std::string& error);
  void stop();
  [[nodiscard]] bool running() const { return daemon_ != nullptr; }
  /// "http://127.0.0.1:PORT" (no trailing slash); empty when not running.
  [[nodiscard]] std::string baseUrl() const;
  [[nodiscard]] uint16_t port() const { return port_; }

  /// The file under `root` that `urlPath` names, or "" when the path is unsafe (a ".."
  /// step, a NUL) or no regular file inside `root` answers it (symbolic links that leave
  /// the folder included).
  [[nodiscard]] static std::string resolve(const std::string& root, const std::string& urlPath);

 private:
  struct Handler;
  MHD_Daemon* daemon_ = nullptr;
  std::string root_;
  std::string base_;
  uint16_t port_ = 0;
};

}  // namespace gd::host
