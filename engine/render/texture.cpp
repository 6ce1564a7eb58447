/*
 * Turns pictures into GL textures, either as a cell of a shared atlas page or as a texture of
 * their own, and keeps count of the memory. An atlased picture starts without its own GL name; the
 * first call that needs one reads the pixels back from the page and uploads them. That copy needs
 * the page to be of the atlas's current generation, so makeAllOwnTextures() has to run before the
 * pages go. A module-wide set tracks the atlased textures still without a copy, and a byte total
 * follows each own texture from creation to destruction.
 */
#include "engine/render/texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/read_back.h"
#include "engine/render/texture_atlas.h"

namespace gd {

namespace {

// Bytes of the GL textures that Texture objects own (atlas pages are counted apart).
size_t ownTextureBytes = 0;

// Atlased textures that have no GL texture of their own yet.
std::unordered_set<const Texture*>& withoutOwnTexture() {
  // Holds plain pointers without references, so the destructor must take its texture out.
  static std::unordered_set<const Texture*> set;
  return set;
}

GLuint uploadTexture(int width, int height, const void* pixels, bool smooth) {
  // Clears errors left by earlier calls, so that the check at the end sees only those of this
  // upload.
  while (glGetError() != GL_NO_ERROR) {
  }
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // A row of RGBA bytes is width * 4 long, always a multiple of 4, so rows are read without
  // padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // ES 2.0 samples sizes that are not powers of two only with clamped edges and a filter without
  // mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Puts back the caller's binding, as name() can trigger an upload in the middle of other GL
  // work.
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  if (name == 0 || glGetError() != GL_NO_ERROR) {
    if (name) glDeleteTextures(1, &name);
    logError("render", "cannot create a GL texture (is a context current?)");
    return 0;
  }
  return name;
}

}  // namespace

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
  RefPtr<Texture> t(new Texture());
  t->size_ = {image.width(), image.height()};
  t->premultiplied_ = image.isPremultiplied();
  t->bounds_ = image.alphaInfo();
  t->opaque_ = t->bounds_.opaque;
  if (auto region = TextureAtlas::shared().pack(image)) {
    t->region_ = *region;
    t->atlased_ = true;
    withoutOwnTexture().insert(t.get());  // made from the atlas cell when asked for
    return t;
  }
  t->name_ = uploadTexture(image.width(), image.height(), image.data(), true);
  if (!t->name_) return nullptr;
  t->countOwnStorage();
  return t;
}

unsigned Texture::name() const {
  if (!name_ && atlased_) makeOwnTexture();
  return name_;
}

// Does nothing when the name exists or the picture was never atlased. It is const because it only
// fills the mutable name and byte count on demand.
bool Texture::makeOwnTexture() const {
  if (name_ || !atlased_) return name_ != 0;
  withoutOwnTexture().erase(this);
  // Another generation means the page no longer holds this picture, so its coordinates must not be
  // read.
  if (region_.generation != TextureAtlas::shared().generation()) {
    logError("render", "the atlas page of picture \"" + path_ + "\" is gone; it has no texture");
    return false;
  }
  std::vector<uint8_t> pixels(size_t(size_.width) * size_.height * 4);
  if (!readTexturePixels(region_.pageTexture, region_.x, region_.y, size_.width, size_.height, pixels.data()))
    pixels.clear();
  if (pixels.empty()) {
    logError("render", "cannot read picture \"" + path_ + "\" back from its atlas page");
    return false;
  }
  // Uses the current smooth_, so a setSmooth(false) made before the copy existed takes effect
  // here.
  name_ = uploadTexture(size_.width, size_.height, pixels.data(), smooth_);
  countOwnStorage();
  return name_ != 0;
}

void Texture::makeAllOwnTextures() {
  // Works on a copy of the set, because makeOwnTexture() erases from the set and would invalidate
  // the iterator.
  std::vector<const Texture*> all(withoutOwnTexture().begin(), withoutOwnTexture().end());
  for (const Texture* t : all) t->makeOwnTexture();
}

RefPtr<Texture> Texture::adopt(unsigned glName, PixelSize size, bool premultiplied, bool rowsBottomUp) {
  RefPtr<Texture> t(new Texture());
  t->name_ = glName;
  t->size_ = size;
  t->premultiplied_ = premultiplied;
  t->rowsBottomUp_ = rowsBottomUp;
  // Nothing is known about the pixels, so the picture counts as not opaque and visible over its
  // whole area.
  t->bounds_ = {false, 0, 0, size.width, size.height};
  t->countOwnStorage();
  return t;
}

Texture::~Texture() {
  withoutOwnTexture().erase(this);
  if (atlased_) TextureAtlas::shared().release(region_);
  if (name_) glDeleteTextures(1, &name_);
  ownTextureBytes -= ownBytes_;
}

// A nonzero ownBytes_ marks the storage as counted, so repeated calls add nothing; 64x32 pixels
// add 8192 bytes. The destructor subtracts the same figure, which is 0 if no own texture was made.
void Texture::countOwnStorage() const {
  if (!name_ || ownBytes_) return;
  ownBytes_ = size_t(std::max(0, size_.width)) * size_t(std::max(0, size_.height)) * 4;
  ownTextureBytes += ownBytes_;
}

// Atlas pages count in full however little of them is used, and a picture that also has its own
// copy adds that on top.
size_t Texture::liveBytes() {
  constexpr size_t kPageBytes = size_t(config::kAtlasPageSize) * config::kAtlasPageSize * 4;
  return ownTextureBytes + size_t(TextureAtlas::shared().pageCount()) * kPageBytes;
}

const AtlasRegion* Texture::atlasRegion() const {
  if (!atlased_ || !smooth_ || region_.generation != TextureAtlas::shared().generation()) return nullptr;
  return &region_;
}

void Texture::setSmooth(bool smooth) {
  // Must be set before name() below, which may create the texture with this filter.
  smooth_ = smooth;
  if (!name_ && atlased_ && smooth) return;  // drawn from the atlas; an own texture gets this filter
  if (!name()) return;
  GLenum f = smooth ? GL_LINEAR : GL_NEAREST;
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace gd
