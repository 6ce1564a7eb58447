/*
 * Keeps one process-wide sink behind a mutex; emit calls it with the lock held, so a sink must not
 * call back into these functions.
 */
#include "engine/base/trace.h"

#include <mutex>

namespace gd::trace {
namespace {
std::mutex g_mutex;
Sink g_sink;
}  // namespace

void setSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  g_sink = std::move(sink);
}

Sink sink() {
  std::lock_guard lock(g_mutex);
  return g_sink;
}

bool enabled() {
  std::lock_guard lock(g_mutex);
  return static_cast<bool>(g_sink);
}

void emit(std::string ev, std::vector<Field> fields) {
  std::lock_guard lock(g_mutex);
  if (g_sink) g_sink(Event{std::move(ev), std::move(fields)});
}

}  // namespace gd::trace
