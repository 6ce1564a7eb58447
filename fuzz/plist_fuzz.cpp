// The ".plist" particle reader, then its embedded picture through the base64 and inflate
// steps and the PNG loader, as a particle system does with it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/log.h"
#include "engine/particles/particle_config.h"
#include "engine/render/image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gd::setLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto result = gd::parseParticleConfig(text);
  if (!result.config) return 0;
  const auto& c = *result.config;
  if (c.maxParticles < 0 || c.life < 0 || c.startSize < 0) std::abort();
  (void)c.emissionRate();
  if (c.textureImageData.empty()) return 0;
  auto png = gd::decodeEmbeddedImage(c.textureImageData);
  if (!png) return 0;
  auto image = gd::Image::loadPngFromMemory(png->data(), png->size(), "fuzz.plist");
  if (image && image->byteSize() != size_t(image->width()) * size_t(image->height()) * 4) std::abort();
  return 0;
}
