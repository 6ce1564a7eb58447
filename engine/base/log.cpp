#include "engine/base/log.h"

#include <cstdio>
#include <mutex>

namespace gd {
namespace {
std::mutex g_mutex;
LogSink g_sink;
bool g_stderr = true;
}  // namespace

void log(LogLevel level, std::string_view module, std::string_view message) {
  std::string line;
  line.reserve(module.size() + message.size() + 3);
  line += '[';
  line += module;
  line += "] ";
  line += message;
  std::lock_guard lock(g_mutex);
  if (g_stderr) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  if (g_sink) g_sink(level, line);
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
