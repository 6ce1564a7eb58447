/*
 * Builds a framebuffer whose colour attachment is a texture, so that what is drawn into it can be
 * drawn again elsewhere. Creation makes the texture, the framebuffer and the depth and stencil
 * storage, and hands the object out only once GL reports the framebuffer complete. Drawing is
 * delegated to the renderer's target stack, so each begin needs a matching end, properly nested.
 * Reading back sees only commands already executed, not those still queued.
 */
#include "engine/render/render_texture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <string>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace gd {

RefPtr<RenderTexture> RenderTexture::create(PixelSize pixels, float pixelsPerPoint) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  // Written as a negation so that a NaN scale is refused along with zero and negatives;
  // sizeInPoints divides by it.
  if (pixels.width <= 0 || pixels.height <= 0 || pixels.width > maxSize || pixels.height > maxSize ||
      !(pixelsPerPoint > 0)) {
    logError("render",
             "render target: bad size " + std::to_string(pixels.width) + "x" + std::to_string(pixels.height));
    return nullptr;
  }
  RefPtr<RenderTexture> rt(new RenderTexture());
  rt->pixels_ = pixels;
  rt->scale_ = pixelsPerPoint;
  // Needs pixels_ and scale_ set first: 960x640 pixels at scale 2 project a 480x320 point box.
  Size pts = rt->sizeInPoints();
  rt->projection_ = Mat4::ortho(0, pts.width, 0, pts.height, config::kOrthoNear, config::kOrthoFar);

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // ES 2 samples a texture whose sides are not powers of two only with edge clamping and no mipmap
  // filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  rt->texture_ = Texture::adopt(tex, pixels, true, true);

  glGenFramebuffers(1, &rt->fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, rt->fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  glGenRenderbuffers(1, &rt->depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, rt->depthStencil_);
  // With the extension one renderbuffer serves both attachments and stencil_ stays 0; otherwise
  // depth drops to 16 bits and stencil gets its own buffer.
  if (ext && std::strstr(ext, "GL_OES_packed_depth_stencil")) {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, pixels.width, pixels.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt->depthStencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rt->depthStencil_);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, pixels.width, pixels.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt->depthStencil_);
    glGenRenderbuffers(1, &rt->stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, rt->stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, pixels.width, pixels.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rt->stencil_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // The storage starts undefined, and begin() keeps contents, so a first begin without a clear
  // relies on this one.
  if (status == GL_FRAMEBUFFER_COMPLETE) {
    glViewport(0, 0, pixels.width, pixels.height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  // Restored before the status is tested, so the failure path also leaves the caller's framebuffer
  // bound.
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    logError("render", "render target: frame buffer incomplete");
    return nullptr;  // the destructor frees what was made
  }
  return rt;
}

// A zero name was never generated. The colour texture is not deleted here: texture_ holds a
// reference to it.
RenderTexture::~RenderTexture() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  if (stencil_) glDeleteRenderbuffers(1, &stencil_);
}

void RenderTexture::begin(Renderer& renderer) { renderer.beginTarget(*this, std::nullopt); }

void RenderTexture::beginWithClear(Renderer& renderer, Color4F clear) { renderer.beginTarget(*this, clear); }

// Closes the renderer's innermost target, whichever object that is.
void RenderTexture::end(Renderer& renderer) { renderer.endTarget(); }

Image RenderTexture::readImage() const {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  Image img(pixels_.width, pixels_.height);
  // Rows must be packed tightly to fit the image: with an alignment of 8, a 3 pixel row would take
  // 16 bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, pixels_.width, pixels_.height, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  img.flipVertically();
  img.setPremultiplied(true);
  return img;
}

}  // namespace gd
