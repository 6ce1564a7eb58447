// The PNG loader, as used for downloaded promotion pictures and every picture file. A picture
// that loads is converted the ways the renderer does, and small ones are written (by both
// writers) and read back.
#include <cstdint>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/render/image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gd::setLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto image = gd::Image::loadPngFromMemory(data, size, "fuzz.png");
  if (!image) return 0;
  if (image->width() <= 0 || image->height() <= 0) std::abort();
  if (image->byteSize() != size_t(image->width()) * size_t(image->height()) * 4) std::abort();
  if (image->byteSize() > (1u << 18)) return 0;
  for (gd::PngWriter writer : {gd::PngWriter::Libpng, gd::PngWriter::Fast}) {
    auto encoded = image->encodePng(writer);
    if (!encoded) std::abort();
    auto again = gd::Image::loadPngFromMemory(encoded->data(), encoded->size(), "fuzz.png");
    if (!again || again->width() != image->width() || again->height() != image->height()) std::abort();
    for (size_t i = 0; i < image->byteSize(); ++i)
      if (again->data()[i] != image->data()[i]) std::abort();
  }
  image->premultiply();
  image->flipVertically();
  image->unpremultiply();
  return 0;
}
