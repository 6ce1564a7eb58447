#include "engine/render/texture.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/texture_atlas.h"

namespace gd {

RefPtr<Texture> Texture::create(const Image& image) {
  if (image.empty()) {
    logWarn("render", "cannot make a texture of an empty picture");
    return nullptr;
  }
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (image.width() > maxSize || image.height() > maxSize) {
    logWarn("render", "picture of " + std::to_string(image.width()) + "x" + std::to_string(image.height()) +
                          " exceeds the GL texture limit of " + std::to_string(maxSize));
    return nullptr;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  if (name == 0 || glGetError() != GL_NO_ERROR) {
    if (name) glDeleteTextures(1, &name);
    logError("render", "cannot create a GL texture (is a context current?)");
    return nullptr;
  }
  RefPtr<Texture> t(new Texture());
  t->name_ = name;
  t->size_ = {image.width(), image.height()};
  t->premultiplied_ = image.isPremultiplied();
  if (auto region = TextureAtlas::shared().pack(image)) {
    t->region_ = *region;
    t->atlased_ = true;
  }
  return t;
}

RefPtr<Texture> Texture::adopt(unsigned glName, PixelSize size, bool premultiplied, bool rowsBottomUp) {
  RefPtr<Texture> t(new Texture());
  t->name_ = glName;
  t->size_ = size;
  t->premultiplied_ = premultiplied;
  t->rowsBottomUp_ = rowsBottomUp;
  return t;
}

Texture::~Texture() {
  if (atlased_) TextureAtlas::shared().release(region_);
  if (name_) glDeleteTextures(1, &name_);
}

const AtlasRegion* Texture::atlasRegion() const {
  if (!atlased_ || !smooth_ || region_.generation != TextureAtlas::shared().generation()) return nullptr;
  return &region_;
}

void Texture::setSmooth(bool smooth) {
  smooth_ = smooth;
  GLenum f = smooth ? GL_LINEAR : GL_NEAREST;
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace gd
