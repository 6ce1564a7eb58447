/*
 * Copies framebuffer pixels to memory; the texture and frame readers bind their source, share one
 * raw read, then put the caller's binding back.
 */
#include "engine/render/read_back.h"

#include <GLES2/gl2.h>

namespace gd {

void readPixels(int x, int y, int w, int h, uint8_t* out) {
  if (w <= 0 || h <= 0 || !out) return;
  // Rows are packed without padding, so `out` needs exactly w * h * 4 bytes; the setting stays in
  // the context afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

bool readTexturePixels(unsigned texture, int x, int y, int w, int h, uint8_t* out) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // An empty rectangle or null `out` reads nothing here, yet the result is still true.
  if (ok) readPixels(x, y, w, h, out);
  // Rebinding comes before the delete, since deleting a bound framebuffer would switch the binding
  // to 0.
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  glDeleteFramebuffers(1, &fbo);
  return ok;
}

Image readFramePixels(const GLContext& context) {
  const PixelSize size = context.frameSize();
  // Image needs positive sides, so this check must precede its construction below.
  if (size.width <= 0 || size.height <= 0) return Image();
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, context.defaultFramebuffer());
  Image img(size.width, size.height);
  readPixels(0, 0, size.width, size.height, img.data());
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  return img;
}

}  // namespace gd
