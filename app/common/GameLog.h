#pragma once
// The game's diagnostic lines: printf-style text through the engine's log, under the module
// name "game". Safe from any thread (the banner-height report logs on the Java part's thread).

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/log.h"

[[gnu::format(printf, 1, 2)]] inline void gameLog(const char* format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  gd::logInfo("game", buf);
}
