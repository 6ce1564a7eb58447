// The start promotion configuration, as the promotion server sends it.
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
  auto config = Promotion::parseStartConfig(text);
  if (config.packageIds.size() > Promotion::kMaxPromotedApps) std::abort();
  // The fields must fit in the text together, not just singly: two fields of 6 bytes from a
  // 10-byte input abort here.
  size_t total = 0;
  for (const auto& f : config.fields) total += f.size();
  if (total > size) std::abort();
  // Ids are checked one by one, so their sum may exceed the text.
  for (const auto& id : config.packageIds)
    if (id.size() > size) std::abort();
  return 0;
}
