/*
 * Records each requested URL, then decides whether to pass it to a replaceable launcher. openURL()
 * needs both the enabled flag and isLaunchable() before it calls the launcher, which by default
 * spawns a program without waiting for it to finish.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"

extern char** environ;

namespace gd {
namespace {

constexpr const char* kModule = "url";

// Only `s` is folded to lower case, so `prefix` must already be lower case.
bool startsWithNoCase(const std::string& s, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

// posix_spawnp without a shell; the child is reaped by a detached thread so that it never
// lingers as a zombie.
bool spawnProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // These pointers borrow the buffers of `args`, which must stay alive and unchanged until the
  // spawn call returns.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    logWarn(kModule, std::string("cannot start '") + argv[0] + "': " + std::strerror(rc));
    return false;
  }
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait, so EINTR retries; other errors end the thread.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

UrlOpener& UrlOpener::shared() {
  static UrlOpener instance;
  return instance;
}

UrlOpener::UrlOpener() : launcher_(spawnProgram) {}

void UrlOpener::setLauncher(Launcher launcher) {
  // An empty launcher becomes spawnProgram, so openURL() can call launcher_ unchecked.
  launcher_ = launcher ? std::move(launcher) : Launcher(spawnProgram);
}

bool UrlOpener::isLaunchable(const std::string& url) {
  size_t schemeEnd = 0;
  if (startsWithNoCase(url, "http://")) {
    schemeEnd = 7;
  } else if (startsWithNoCase(url, "https://")) {
    schemeEnd = 8;
  } else {
    return false;
  }
  if (url.size() == schemeEnd) return false;
  // Unsigned matters here: as negative signed chars, UTF-8 bytes from 0x80 up would compare below
  // 0x20 and be refused.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool UrlOpener::openURL(const std::string& url) {
  trace::emit("url", {{"url", url}});
  bool launch = launchEnabled_ && isLaunchable(url);
  logInfo(kModule, "open '" + url + "'" + (launch ? "" : " (recorded only)"));
  if (!launch) return false;
  return launcher_({config::kDesktopUrlOpener, url});
}

}  // namespace gd
