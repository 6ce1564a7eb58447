// The host's script parser: any text given to --script.
#include <cstdint>
#include <string_view>

#include "engine/base/log.h"
#include "host/script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gd::setLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  gd::host::ScriptParseError error;
  auto commands = gd::host::Script::parse(text, error);
  if (commands) {
    // Runs the frame conversion on whatever seconds the parser accepted, at 60 frames a second.
    // The result is dropped: only a crash or a sanitizer report counts.
    for (const auto& c : *commands) (void)gd::host::Script::framesFor(c.seconds, 1.0 / 60.0);
  }
  return 0;
}
