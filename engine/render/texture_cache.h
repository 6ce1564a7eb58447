#pragma once
// TextureCache: pictures loaded once and shared, keyed by their full path. A file that
// changed on disk since it was loaded (size or modification time) is loaded again, so a
// picture that is rewritten under the same name (captures, downloads) shows its new
// contents; sprites that hold the old texture keep it. Main thread only; needs a current
// GL context.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace gd {

class Image;

class TextureCache {
 public:
  static TextureCache& shared();
  TextureCache() = default;
  /// Waits for the prefetched pictures a worker is decoding (the rest are left out).
  ~TextureCache();

  /// The texture of picture `name` (found through the search paths), loaded and
  /// premultiplied on first use; null (logged) when the file is missing or not a picture.
  [[nodiscard]] RefPtr<Texture> addImage(const std::string& name);
  /// Loads the pictures of `names` (as addImage finds them) that are not cached yet or
  /// changed on disk: decoded and premultiplied on the worker threads, made into textures
  /// here in the order given. Missing or bad pictures are left for addImage to report.
  /// Returns how many were loaded.
  int preload(const std::vector<std::string>& names);
  /// Starts decoding the pictures of `names` (as preload picks them) on the worker threads
  /// and returns at once, so a scene's set-up can go on while its pictures decode. addImage
  /// and preload take a prefetched picture when they need it, waiting for that one only.
  /// What nobody asks for stays decoded until removeAllTextures. Returns how many started.
  int prefetch(const std::vector<std::string>& names);
  /// A texture for an image made in memory, stored under `key` (replacing an older one).
  [[nodiscard]] RefPtr<Texture> addImage(const Image& image, const std::string& key);
  /// The cached texture under `key` (a full path or a key given above), or null.
  Texture* textureForKey(const std::string& key) const;

  void removeTexture(Texture* texture);
  void removeTextureForKey(const std::string& key);
  /// Drops every cached texture (sprites keep theirs) and every prefetched picture not yet
  /// taken.
  void removeAllTextures();
  /// Drops the textures that nothing but the cache holds.
  void removeUnusedTextures();
  size_t size() const { return entries_.size(); }
  /// Pictures decoded from files since the start (by addImage, preload and prefetch).
  uint64_t decodeCount() const { return decodes_; }
  /// Prefetched pictures not taken yet.
  size_t prefetchedCount() const { return pending_.size(); }

 private:
  struct Entry {
    RefPtr<Texture> texture;
    long long fileSize = -1;
    long long mtimeNs = -1;
  };
  struct Decode;  // one picture decoded on a worker
  bool fresh(const std::string& path, long long size, long long mtime) const;
  /// Starts the decodes of prefetch(); with `waiting`, lists every picture of `names` that is
  /// now being decoded (by this call or an earlier one), each once, in the order given.
  size_t startPrefetch(const std::vector<std::string>& names, std::vector<std::string>* waiting);
  /// A job for `path`, its worker task added to `tasks` (submitted together by the caller).
  std::shared_ptr<Decode> newDecode(const std::string& path, long long size, long long mtime,
                                    std::vector<std::function<void()>>& tasks);
  void runDecode(Decode& d);
  /// Waits for `d` (or decodes it here if no worker has begun it), caches its texture and
  /// gives its buffer back; null when it failed.
  RefPtr<Texture> finishDecode(Decode& d);
  void giveBack(std::vector<uint8_t>&& buffer);
  std::vector<uint8_t> takeSpare();

  std::map<std::string, Entry> entries_;
  std::map<std::string, std::shared_ptr<Decode>> pending_;  // prefetched, keyed by full path
  uint64_t decodes_ = 0;
  std::mutex spareMutex_;  // the workers of preload() take buffers while the main thread gives them back
  std::vector<std::vector<uint8_t>> spareBuffers_;
};

}  // namespace gd
