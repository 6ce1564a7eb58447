/*
 * Formats each message into one escaped line and hands it to standard error, the sink and the
 * living collectors. One mutex guards all the shared state here, including the collectors' line
 * lists, so lines from different threads reach every destination in the same order. Collectors add
 * and remove themselves in their constructor and destructor.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <algorithm>
#include <mutex>

namespace gd {
namespace {
std::mutex g_mutex;
LogSink g_sink;
bool g_stderr = true;
std::vector<LogCollector*> g_collectors;
std::vector<std::string> g_quietModules;

// Appends `text` with its control characters written out ("\n", "\r", "\t", "\xHH"), so
// that text from outside (a configuration, a URL, a reply) can neither end the line nor
// forge a line of its own.
void appendEscaped(std::string& line, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (char ch : text) {
    // Made unsigned so that UTF-8 bytes from 0x80 up pass through unchanged instead of comparing
    // as negative where char is signed.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c != 0x7f) {
      line += ch;
    } else if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (c == '\t') {
      line += "\\t";
    } else {
      line += "\\x";
      // High half first, then low: byte 0x1b becomes "\x1b".
      line += kHex[c >> 4];
      line += kHex[c & 0xf];
    }
  }
}
}  // namespace

void log(LogLevel level, std::string_view module, std::string_view message) {
  std::string line;
  line.reserve(module.size() + message.size() + 3);
  line += '[';
  appendEscaped(line, module);
  line += "] ";
  appendEscaped(line, message);
  // Held through the sink call. The mutex is not recursive, so a sink must not log or change the
  // log settings.
  std::lock_guard lock(g_mutex);
  // Quiet modules affect only the standard-error copy of Info lines.
  const bool quiet = level == LogLevel::Info &&
                     std::find(g_quietModules.begin(), g_quietModules.end(), module) != g_quietModules.end();
  if (g_stderr && !quiet) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  if (g_sink) g_sink(level, line);
  if (level != LogLevel::Info)
    for (LogCollector* c : g_collectors) c->lines_.push_back(line);
}

LogCollector::LogCollector() {
  std::lock_guard lock(g_mutex);
  g_collectors.push_back(this);
}

LogCollector::~LogCollector() {
  std::lock_guard lock(g_mutex);
  g_collectors.erase(std::remove(g_collectors.begin(), g_collectors.end(), this), g_collectors.end());
}

std::vector<std::string> LogCollector::lines() const {
  std::lock_guard lock(g_mutex);
  return lines_;
}

void setStderrQuietModules(std::vector<std::string> modules) {
  std::lock_guard lock(g_mutex);
  g_quietModules = std::move(modules);
}

void setLogSink(LogSink sink) {
  std::lock_guard lock(g_mutex);
  g_sink = std::move(sink);
}

void setLogToStderr(bool on) {
  std::lock_guard lock(g_mutex);
  g_stderr = on;
}

}  // namespace gd
