#pragma once
// Helpers shared by tests of every layer: a scratch folder, whole-file reads and writes,
// captures of log lines and trace events, and a child's exit status.

#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace gd::test {

/// A fresh folder under the temp dir, removed with its contents at the end.
class ScratchDir {
 public:
  ScratchDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "gd-test-XXXXXX").string();
    const char* made = mkdtemp(templ.data());
    if (!made) throw std::system_error(errno, std::generic_category(), "mkdtemp " + templ);
    path_ = made;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The exit status of a child from the wait status `status` (as system() and pclose() give
/// it): its exit code, or 128 + the signal for a child a signal ended, as a shell says.
inline int exitStatus(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Collects log lines (and keeps them off standard error) while alive.
class LogCapture {
 public:
  LogCapture() {
    setLogToStderr(false);
    setLogSink([this](LogLevel, const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
  }
  ~LogCapture() {
    setLogSink({});
    setLogToStderr(true);
  }
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  /// Lines that contain every one of `parts`.
  size_t count(const std::vector<std::string>& parts) const {
    size_t n = 0;
    for (const std::string& l : lines()) {
      bool all = true;
      for (const std::string& p : parts) all = all && l.find(p) != std::string::npos;
      n += all;
    }
    return n;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

/// The value of field `name`, or monostate.
inline trace::Value field(const trace::Event& e, const std::string& name) {
  for (const auto& [k, v] : e.fields) {
    if (k == name) return v;
  }
  return {};
}

/// Collects trace events while alive.
class TraceCapture {
 public:
  TraceCapture() {
    trace::setSink([this](const trace::Event& e) {
      std::lock_guard lock(mutex_);
      events_.push_back(e);
    });
  }
  ~TraceCapture() { trace::setSink({}); }
  std::vector<trace::Event> all() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
  }
  std::vector<trace::Event> events(const std::string& ev) const {
    std::lock_guard lock(mutex_);
    std::vector<trace::Event> out;
    for (const trace::Event& e : events_) {
      if (e.ev == ev) out.push_back(e);
    }
    return out;
  }
  /// The string field `name` of each event `ev` that has one.
  std::vector<std::string> strings(const std::string& ev, const std::string& name) const {
    std::vector<std::string> out;
    for (const trace::Event& e : events(ev)) {
      const trace::Value v = field(e, name);
      if (const auto* s = std::get_if<std::string>(&v)) out.push_back(*s);
    }
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<trace::Event> events_;
};

}  // namespace gd::test
