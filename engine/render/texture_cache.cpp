#include "engine/render/texture_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <future>
#include <memory>
#include <optional>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/worker_pool.h"

namespace gd {

namespace {

// Pixel buffers passed from one decode to the next during a preload, and kept between
// preloads (each as large as the largest picture it held), so decodes write into pages
// that are already mapped.
constexpr size_t kSpareBuffers = 8;
constexpr size_t kKeptBuffers = 2;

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
  ++decodes_;
  auto image = Image::loadPremultipliedPng(path);
  if (!image) return nullptr;
  RefPtr<Texture> tex = Texture::create(*image);
  if (!tex) return nullptr;
  tex->setPath(path);
  entries_[path] = Entry{tex, size, mtime};
  return tex;
}

bool TextureCache::fresh(const std::string& path, long long size, long long mtime) const {
  auto it = entries_.find(path);
  return it != entries_.end() && it->second.fileSize == size && it->second.mtimeNs == mtime;
}

int TextureCache::preload(const std::vector<std::string>& names) {
  struct Job {
    std::string path;
    long long size = -1, mtime = -1;
    std::vector<uint8_t> buffer;
    std::optional<Image> image;
    std::string error;
    std::future<void> done;
  };
  std::vector<std::unique_ptr<Job>> jobs;
  for (const std::string& name : names) {
    if (name.empty() || !FileUtils::shared().isFileExist(name)) continue;
    auto job = std::make_unique<Job>();
    job->path = FileUtils::shared().fullPathForFilename(name);
    if (!fileStamp(job->path, job->size, job->mtime) || fresh(job->path, job->size, job->mtime)) continue;
    bool twice = false;
    for (const auto& j : jobs) twice = twice || j->path == job->path;
    if (!twice) jobs.push_back(std::move(job));
  }
  // The biggest files first, so that the last worker to finish is not left with one.
  std::stable_sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a->size > b->size; });
  for (auto& job : jobs) {
    Job* j = job.get();
    j->done = WorkerPool::shared().submit([this, j] {
      {
        std::lock_guard lock(spareMutex_);
        if (!spareBuffers_.empty()) {
          j->buffer = std::move(spareBuffers_.back());
          spareBuffers_.pop_back();
        }
      }
      j->image = Image::loadPremultipliedPng(j->path, &j->buffer, &j->error);
    });
  }
  int loaded = 0;
  decodes_ += jobs.size();
  for (auto& job : jobs) {
    job->done.wait();
    if (job->image) {
      if (RefPtr<Texture> tex = Texture::create(*job->image)) {
        tex->setPath(job->path);
        entries_[job->path] = Entry{tex, job->size, job->mtime};
        ++loaded;
      }
      job->buffer = job->image->releasePixels();
      job->image.reset();
    }
    std::lock_guard lock(spareMutex_);
    if (job->buffer.capacity() > 0 && spareBuffers_.size() < kSpareBuffers) {
      spareBuffers_.push_back(std::move(job->buffer));
    }
  }
  std::lock_guard lock(spareMutex_);
  if (spareBuffers_.size() > kKeptBuffers) spareBuffers_.resize(kKeptBuffers);
  return loaded;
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
