// The exit-dialog promotion configuration, as the promotion server sends it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "promo/Promotion.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gd::setLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto config = Promotion::parseExitConfig(text);
  // Every stored piece, id and URL is a part of the text.
  size_t total = 0;
  for (const auto& p : config.pieces) total += p.size();
  if (config.imageUrl.size() > size) std::abort();
  for (const auto& id : config.ids)
    if (id.size() > size) std::abort();
  if (total > size) std::abort();
  (void)Promotion::leadingInt(text);
  return 0;
}
