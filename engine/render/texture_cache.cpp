#include "engine/render/texture_cache.h"

#include <sys/stat.h>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image.h"

namespace gd {

namespace {

bool fileStamp(const std::string& path, long long& size, long long& mtimeNs) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  size = st.st_size;
  mtimeNs = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  return true;
}

}  // namespace

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
  if (name.empty()) {
    logWarn("render", "picture with an empty name");
    return nullptr;
  }
  std::string path = FileUtils::shared().fullPathForFilename(name);
  if (path.empty()) return nullptr;  // FileUtils names the missing file
  long long size = -1, mtime = -1;
  if (!fileStamp(path, size, mtime)) {
    logWarn("render", "picture \"" + path + "\" not found");
    return nullptr;
  }
  auto it = entries_.find(path);
  if (it != entries_.end() && it->second.fileSize == size && it->second.mtimeNs == mtime) {
    return it->second.texture;
  }
  auto image = Image::loadPng(path);
  if (!image) return nullptr;
  image->premultiply();
  RefPtr<Texture> tex = Texture::create(*image);
  if (!tex) return nullptr;
  tex->setPath(path);
  entries_[path] = Entry{tex, size, mtime};
  return tex;
}

RefPtr<Texture> TextureCache::addImage(const Image& image, const std::string& key) {
  RefPtr<Texture> tex = Texture::create(image);
  if (!tex) return nullptr;
  tex->setPath(key);
  entries_[key] = Entry{tex, -1, -1};
  return tex;
}

Texture* TextureCache::textureForKey(const std::string& key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    std::string path = FileUtils::shared().fullPathForFilename(key);
    it = path.empty() ? entries_.end() : entries_.find(path);
  }
  return it == entries_.end() ? nullptr : it->second.texture.get();
}

void TextureCache::removeTexture(Texture* texture) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = it->second.texture.get() == texture ? entries_.erase(it) : std::next(it);
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  if (entries_.erase(key) == 0) {
    std::string path = FileUtils::shared().fullPathForFilename(key);
    if (!path.empty()) entries_.erase(path);
  }
}

void TextureCache::removeAllTextures() { entries_.clear(); }

void TextureCache::removeUnusedTextures() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = it->second.texture->refCount() == 1 ? entries_.erase(it) : std::next(it);
  }
}

}  // namespace gd
