#pragma once
// Reading pixels back from GL framebuffers (main thread, GL context current).

#include <cstdint>

#include "engine/render/gl_context.h"
#include "engine/render/image.h"

namespace gd {

/// Reads `w` x `h` pixels at (x, y) (pixels, origin bottom left) of the framebuffer that is
/// bound now into `out` (RGBA, rows bottom up, w * h * 4 bytes).
void readPixels(int x, int y, int w, int h, uint8_t* out);
/// Reads `w` x `h` texels at (x, y) of GL texture `texture` (through a framebuffer of its
/// own: GLES2 cannot read a texture directly) into `out` (RGBA, rows as uploaded); false,
/// with `out` untouched, when the texture cannot be attached. The framebuffer bound before
/// stays bound.
bool readTexturePixels(unsigned texture, int x, int y, int w, int h, uint8_t* out);
/// Every pixel of the context's frame, rows bottom up as read back (empty for a frame of no
/// pixels); the framebuffer bound before stays bound.
[[nodiscard]] Image readFramePixels(const GLContext& context);

}  // namespace gd
