#pragma once
// TextureAtlas: run-time packing of small pictures into a few large GL textures (pages),
// so that sprites of different pictures that share a page, a program and a blend function
// are drawn in one call. Shelf packing with a padded border around each picture (its edge
// pixels repeated, so linear filtering at the picture's edge reads what clamping would).
// A released region is reused by a later picture that fits in it; a page whose pictures
// are all released starts empty again. One atlas for the process, tied to the GL context
// that was current when its pages were made. Main thread only.

#include <optional>
#include <vector>

#include "engine/render/texture.h"

namespace gd {

class TextureAtlas {
 public:
  static TextureAtlas& shared();

  /// Packs `image` (at most config::kAtlasMaxPictureSide a side); nullopt when it is too
  /// big, the atlas is disabled or every page is full.
  [[nodiscard]] std::optional<AtlasRegion> pack(const Image& image);
  /// Gives a region back (called by the texture that holds it).
  void release(const AtlasRegion& region);
  /// Deletes every page. Textures packed before are given their own GL textures first (a
  /// copy of their cell) and are no longer drawn from the atlas.
  void clear();

  /// Turns packing of new pictures on (default) or off.
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  int pageCount() const;
  /// Bumped by clear(): regions of an older generation are no longer valid.
  unsigned generation() const { return generation_; }
  /// Live regions over all pages.
  int regionCount() const;

 private:
  struct Shelf {
    int y = 0, height = 0, nextX = 0;
  };
  struct Slot {
    int x = 0, y = 0, width = 0, height = 0;  // padded cell
  };
  struct Page {
    unsigned texture = 0;
    std::vector<Shelf> shelves;
    std::vector<Slot> freed;
    int nextY = 0;
    int live = 0;
  };

  std::optional<Slot> place(Page& page, int w, int h);
  bool makePage();

  std::vector<Page> pages_;
  bool enabled_ = true;
  unsigned generation_ = 1;
};

}  // namespace gd
