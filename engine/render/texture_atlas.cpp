/*
 * Copies small RGBA images into shared GL textures and hands back where each one landed, in pixels
 * and in texture coordinates. pack() asks place() for a cell on each existing page in turn and
 * calls makePage() only when none has room. The region it returns also records the whole cell,
 * which release() needs to offer that space again. The live count of a page decides when its
 * layout is reset, and generation_ ties a region to the set of pages it was cut from.
 */
#include "engine/render/texture_atlas.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/render/image.h"

namespace gd {

namespace {
constexpr int kPage = config::kAtlasPageSize;
constexpr int kPad = config::kAtlasPadding;
}  // namespace

TextureAtlas& TextureAtlas::shared() {
  static TextureAtlas atlas;
  return atlas;
}

int TextureAtlas::pageCount() const {
  return int(std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture != 0; }));
}

int TextureAtlas::regionCount() const {
  int n = 0;
  for (const Page& p : pages_) n += p.live;
  return n;
}

bool TextureAtlas::makePage() {
  if (int(pages_.size()) >= config::kAtlasMaxPages) return false;
  GLuint tex = 0;
  glGenTextures(1, &tex);
  if (!tex) return false;
  glBindTexture(GL_TEXTURE_2D, tex);
  // The page has only level 0, and the GLES2 default minifying filter expects mipmaps, so without
  // this the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Cleared a strip of rows at a time: a whole page of zeros in memory would add a page's
  // size to the peak at the very moment the driver makes its own copy.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPage, kPage, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const int strip = std::min(kPage, config::kAtlasClearRows);
  std::vector<uint8_t> zeros(size_t(kPage) * strip * 4, 0);
  for (int y = 0; y < kPage; y += strip) {
    // The last strip may be shorter: 1000 rows in strips of 300 end with one of 100.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kPage, std::min(strip, kPage - y), GL_RGBA, GL_UNSIGNED_BYTE,
                    zeros.data());
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  Page p;
  p.texture = tex;
  pages_.push_back(std::move(p));
  return true;
}

std::optional<TextureAtlas::Slot> TextureAtlas::place(Page& page, int w, int h) {
  // A freed cell that holds the picture, the smallest first.
  auto best = page.freed.end();
  for (auto it = page.freed.begin(); it != page.freed.end(); ++it) {
    if (it->width >= w && it->height >= h &&
        (best == page.freed.end() || it->width * it->height < best->width * best->height)) {
      best = it;
    }
  }
  if (best != page.freed.end()) {
    // The cell is handed out whole, even when larger than asked, so its full size returns to the
    // freed list later.
    Slot s = *best;
    page.freed.erase(best);
    return s;
  }
  // A shelf of about the right height with room left.
  for (Shelf& shelf : page.shelves) {
    // A shelf takes heights from three quarters of its own up to all of it: one of 40 accepts 30
    // to 40, while 29 is refused because 116 < 120. The slot gets the shelf's height, not h.
    if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.nextX + w <= kPage) {
      Slot s{shelf.nextX, shelf.y, w, shelf.height};
      shelf.nextX += w;
      return s;
    }
  }
  if (page.nextY + h <= kPage && w <= kPage) {
    // nextX starts at w because the first cell is taken by this very request.
    page.shelves.push_back({page.nextY, h, w});
    Slot s{0, page.nextY, w, h};
    page.nextY += h;
    return s;
  }
  return std::nullopt;
}

std::optional<AtlasRegion> TextureAtlas::pack(const Image& image) {
  // Empty images must stop here, since the edge copying below reads at least one pixel.
  if (!enabled_ || image.empty() || image.width() > config::kAtlasMaxPictureSide ||
      image.height() > config::kAtlasMaxPictureSide) {
    return std::nullopt;
  }
  const int w = image.width() + 2 * kPad, h = image.height() + 2 * kPad;
  std::optional<Slot> slot;
  size_t pageIndex = 0;
  for (; pageIndex < pages_.size() && !slot; ++pageIndex) {
    if (pages_[pageIndex].texture) slot = place(pages_[pageIndex], w, h);
  }
  if (slot) {
    // The loop steps once more after a hit, so a slot found on page 0 leaves pageIndex at 1.
    --pageIndex;
  } else {
    if (!makePage()) return std::nullopt;
    pageIndex = pages_.size() - 1;
    slot = place(pages_[pageIndex], w, h);
    if (!slot) return std::nullopt;
  }
  // Taken only now because makePage() may reallocate pages_, which would leave an earlier
  // reference dangling.
  Page& page = pages_[pageIndex];

  // The picture with its edge pixels repeated kPad times around it.
  std::vector<uint8_t> cell(size_t(w) * h * 4);
  const uint8_t* src = image.data();
  const size_t rowBytes = size_t(image.width()) * 4;
  for (int y = 0; y < h; ++y) {
    // With kPad 2 and a height of 10, rows 0 to 2 of the cell read picture row 0 and rows 11 to 13
    // read row 9.
    const uint8_t* row = src + size_t(std::clamp(y - kPad, 0, image.height() - 1)) * rowBytes;
    uint8_t* out = &cell[size_t(y) * w * 4];
    for (int x = 0; x < kPad; ++x) {
      std::memcpy(out + size_t(x) * 4, row, 4);
      std::memcpy(out + (size_t(kPad) + image.width() + x) * 4, row + rowBytes - 4, 4);
    }
    std::memcpy(out + size_t(kPad) * 4, row, rowBytes);
  }
  glBindTexture(GL_TEXTURE_2D, page.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x, slot->y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, cell.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  ++page.live;

  AtlasRegion r;
  r.pageTexture = page.texture;
  r.page = int(pageIndex);
  r.x = slot->x + kPad;
  r.y = slot->y + kPad;
  r.width = image.width();
  r.height = image.height();
  // The coordinates span the picture without its padding.
  r.u0 = float(r.x) / kPage;
  r.v0 = float(r.y) / kPage;
  r.u1 = float(r.x + r.width) / kPage;
  r.v1 = float(r.y + r.height) / kPage;
  r.generation = generation_;
  r.cellX = slot->x;
  r.cellY = slot->y;
  r.cellWidth = slot->width;
  r.cellHeight = slot->height;
  return r;
}

void TextureAtlas::release(const AtlasRegion& region) {
  // Regions from before a clear() stop here, as their index could now name a different page.
  if (region.generation != generation_ || region.page < 0 || size_t(region.page) >= pages_.size()) return;
  Page& page = pages_[size_t(region.page)];
  if (page.live <= 0) return;
  if (--page.live == 0) {
    // Empty: the page starts over (its texture is kept for the next pictures).
    page.shelves.clear();
    page.freed.clear();
    page.nextY = 0;
    return;
  }
  page.freed.push_back({region.cellX, region.cellY, region.cellWidth, region.cellHeight});
}

void TextureAtlas::clear() {
  // Pictures still alive keep their pixels in a texture of their own.
  if (!pages_.empty()) Texture::makeAllOwnTextures();
  for (Page& p : pages_) {
    if (p.texture) glDeleteTextures(1, &p.texture);
  }
  pages_.clear();
  // From here on, release() ignores regions packed earlier.
  ++generation_;
}

}  // namespace gd
