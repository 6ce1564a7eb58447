// Bridge message decoding: any text handed to the bridge's entry point. A message that
// decodes must encode again, and that text must decode to the same message.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "bridge/bridge_message.h"
#include "engine/base/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gd::setLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto decoded = gd::decodeBridgeMessage(text);
  auto* message = std::get_if<gd::BridgeMessage>(&decoded);
  if (!message) return 0;
  gd::BridgeParams params = message->params.value_or(gd::BridgeParams{});
  std::string again = gd::encodeBridgeMessage(message->name, params);
  if (again.empty()) return 0;  // a string that is not valid UTF-8
  auto redecoded = gd::decodeBridgeMessage(again);
  auto* second = std::get_if<gd::BridgeMessage>(&redecoded);
  if (!second || second->name != message->name || second->params.value_or(gd::BridgeParams{}) != params)
    std::abort();
  return 0;
}
