// The ".csb" scene-file reader: the document parse and check that runs before any node is
// made, and the dependency walk the asset check and the loader use.
#include <cstdint>
#include <string_view>

#include "engine/base/log.h"
#include "engine/timeline/scene_document.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gd::setLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto document = gd::SceneDocument::parse(text, "fuzz.csb");
  if (document) (void)document->dependencies();
  return 0;
}
