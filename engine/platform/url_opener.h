#pragma once
// The open-URL service. Every request is recorded (a log line and the trace event "url").
// On the desktop, http and https links are also handed to the desktop's opener
// (config::kDesktopUrlOpener), but only once the host has enabled launching; store links
// ("market:") and every other scheme are only recorded. Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace gd {

class UrlOpener {
 public:
  /// Starts a program: argv[0] is looked up on PATH and run without a shell. Returns
  /// whether it started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  static UrlOpener& shared();

  /// Records `url` and, when launching is enabled and the link is http(s), opens it with
  /// the desktop's opener. Returns true only when the link was handed to an opener.
  bool openURL(const std::string& url);

  /// Off by default, so tests and headless runs never start a program.
  void setLaunchEnabled(bool on) { launchEnabled_ = on; }
  [[nodiscard]] bool launchEnabled() const { return launchEnabled_; }
  /// Replaces how the opener is started (empty: back to posix_spawnp). For tests.
  void setLauncher(Launcher launcher);

  /// Whether `url` is a link the desktop opener may get: an http:// or https:// URL (scheme
  /// in any case) with no spaces or control characters.
  [[nodiscard]] static bool isLaunchable(const std::string& url);

 private:
  UrlOpener();
  bool launchEnabled_ = false;
  Launcher launcher_;
};

}  // namespace gd
