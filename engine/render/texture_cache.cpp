#include "engine/render/texture_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "engine/base/log.h"
#include "engine/system/file_utils.h"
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

struct TextureCache::Decode {
  std::atomic<bool> taken{false};  // by a worker or by the main thread, whichever comes first
  std::string path;
  long long size = -1, mtime = -1;
  std::vector<uint8_t> buffer;
  std::optional<Image> image;
  std::string error;
  std::future<void> done;
};

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

TextureCache::~TextureCache() {
  for (auto& [path, d] : pending_)
    if (d->taken.exchange(true)) d->done.wait();  // begun by a worker, which needs this cache
}

std::vector<uint8_t> TextureCache::takeSpare() {
  std::lock_guard lock(spareMutex_);
  if (spareBuffers_.empty()) return {};
  std::vector<uint8_t> b = std::move(spareBuffers_.back());
  spareBuffers_.pop_back();
  return b;
}

void TextureCache::giveBack(std::vector<uint8_t>&& buffer) {
  std::lock_guard lock(spareMutex_);
  if (buffer.capacity() > 0 && spareBuffers_.size() < kSpareBuffers)
    spareBuffers_.push_back(std::move(buffer));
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
  if (fresh(path, size, mtime)) return entries_[path].texture;
  if (auto it = pending_.find(path); it != pending_.end()) {
    std::shared_ptr<Decode> d = it->second;
    pending_.erase(it);
    if (d->size == size && d->mtime == mtime) {
      RefPtr<Texture> tex = finishDecode(*d);
      if (!tex && !d->error.empty()) logWarn("render", d->error);
      return tex;
    }
    // Rewritten since the prefetch started: decoded again below.
  }
  ++decodes_;
  std::vector<uint8_t> buffer = takeSpare();
  auto image = Image::loadPremultipliedPng(path, &buffer);
  if (!image) {
    giveBack(std::move(buffer));
    return nullptr;
  }
  RefPtr<Texture> tex = Texture::create(*image);
  giveBack(image->releasePixels());
  if (!tex) return nullptr;
  tex->setPath(path);
  entries_[path] = Entry{tex, size, mtime};
  return tex;
}

bool TextureCache::fresh(const std::string& path, long long size, long long mtime) const {
  auto it = entries_.find(path);
  return it != entries_.end() && it->second.fileSize == size && it->second.mtimeNs == mtime;
}

std::shared_ptr<TextureCache::Decode> TextureCache::newDecode(const std::string& path, long long size,
                                                              long long mtime,
                                                              std::vector<std::function<void()>>& tasks) {
  auto d = std::make_shared<Decode>();
  d->path = path;
  d->size = size;
  d->mtime = mtime;
  ++decodes_;
  // The task holds the job weakly (the job holds the task's future): one dropped before a
  // worker reached it is skipped, one being decoded is kept alive by its worker until done.
  tasks.push_back([this, weak = std::weak_ptr<Decode>(d)] {
    if (std::shared_ptr<Decode> job = weak.lock())
      if (!job->taken.exchange(true)) runDecode(*job);
  });
  return d;
}

void TextureCache::runDecode(Decode& d) {
  d.buffer = takeSpare();
  d.image = Image::loadPremultipliedPng(d.path, &d.buffer, &d.error);
}

RefPtr<Texture> TextureCache::finishDecode(Decode& d) {
  // One that no worker has started yet is decoded here rather than waited for.
  if (!d.taken.exchange(true)) {
    runDecode(d);
  } else {
    d.done.wait();
  }
  RefPtr<Texture> tex;
  if (d.image) {
    tex = Texture::create(*d.image);
    if (tex) {
      tex->setPath(d.path);
      entries_[d.path] = Entry{tex, d.size, d.mtime};
    }
    d.buffer = d.image->releasePixels();
    d.image.reset();
  }
  giveBack(std::move(d.buffer));
  return tex;
}

int TextureCache::prefetch(const std::vector<std::string>& names) {
  return int(startPrefetch(names, nullptr));
}

size_t TextureCache::startPrefetch(const std::vector<std::string>& names, std::vector<std::string>* waiting) {
  struct Wanted {
    std::string path;
    long long size = -1, mtime = -1;
  };
  std::vector<Wanted> wanted;
  for (const std::string& name : names) {
    if (name.empty() || !FileUtils::shared().isFileExist(name)) continue;
    Wanted w;
    w.path = FileUtils::shared().fullPathForFilename(name);
    if (!fileStamp(w.path, w.size, w.mtime) || fresh(w.path, w.size, w.mtime)) continue;
    bool twice = false;
    for (const Wanted& o : wanted) twice = twice || o.path == w.path;
    if (twice) continue;
    if (waiting) waiting->push_back(w.path);
    if (auto it = pending_.find(w.path);
        it != pending_.end() && it->second->size == w.size && it->second->mtime == w.mtime)
      continue;  // already on its way
    wanted.push_back(std::move(w));
  }
  // The biggest files first, so that the last worker to finish is not left with one.
  std::stable_sort(wanted.begin(), wanted.end(),
                   [](const Wanted& a, const Wanted& b) { return a.size > b.size; });
  std::vector<std::shared_ptr<Decode>> started;
  std::vector<std::function<void()>> tasks;
  for (const Wanted& w : wanted) {
    std::shared_ptr<Decode>& slot = pending_[w.path];
    if (slot) slot->taken.exchange(true);  // an older file's decode not begun yet: left out
    slot = newDecode(w.path, w.size, w.mtime, tasks);
    started.push_back(slot);
  }
  std::vector<std::future<void>> done = WorkerPool::shared().submitAll(std::move(tasks));
  for (size_t i = 0; i < started.size(); ++i) started[i]->done = std::move(done[i]);
  return wanted.size();
}

int TextureCache::preload(const std::vector<std::string>& names) {
  std::vector<std::string> waiting;  // started now or by an earlier prefetch
  startPrefetch(names, &waiting);
  std::vector<std::shared_ptr<Decode>> decodes;
  for (const std::string& path : waiting) {
    if (auto it = pending_.find(path); it != pending_.end()) {
      decodes.push_back(it->second);
      pending_.erase(it);
    }
  }
  // Made into textures biggest first, the order they were handed to the workers in.
  std::stable_sort(decodes.begin(), decodes.end(),
                   [](const auto& a, const auto& b) { return a->size > b->size; });
  int loaded = 0;
  for (const auto& d : decodes)
    if (finishDecode(*d)) ++loaded;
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

void TextureCache::removeAllTextures() {
  entries_.clear();
  for (auto& [path, d] : pending_) d->taken.exchange(true);  // not started: never will be
  pending_.clear();  // one being decoded is finished by its worker and let go
}

void TextureCache::removeUnusedTextures() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = it->second.texture->refCount() == 1 ? entries_.erase(it) : std::next(it);
  }
}

}  // namespace gd
