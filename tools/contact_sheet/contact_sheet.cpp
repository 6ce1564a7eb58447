/*
 * Builds one picture out of a folder of PNG files. makeContactSheet drives the work: it lists and
 * sorts the names, loads the pictures, sizes the sheet by how many loaded, then fills, draws and
 * captions the tiles one by one. The pictures are all held in memory until then, because the
 * sheet's size depends on the number that could be read. The size functions and tileRect share the
 * same cell arithmetic and must change together, or tiles would fall off the sheet.
 */
#include "tools/contact_sheet/contact_sheet.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "tools/contact_sheet/glyphs.h"

namespace gd::tools {

namespace fs = std::filesystem;

namespace {

constexpr Color4B kBackground{40, 40, 48, 255};
constexpr Color4B kTileBackground{16, 16, 20, 255};
constexpr Color4B kCaption{240, 240, 240, 255};

// Lower-case letters are looked up as capitals, so captions don't show case. A character the table
// lacks gets the missing glyph, so the text keeps its spacing.
const Glyph& glyphOf(char c) {
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  for (const Glyph& g : kGlyphs) {
    if (g.ch == c) return g;
  }
  return kMissingGlyph;
}

bool isPng(const fs::path& p) {
  std::string ext = p.extension().string();
  // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
  // can hold.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".png";
}

// Averages the source pixels under each destination pixel (a box filter; straight alpha is
// composited over the tile's background first so transparent areas do not bleed colour).
void drawScaled(Image& sheet, const Image& src, const TileRect& box) {
  // The smaller ratio makes both sides fit. It can exceed 1, so small pictures are enlarged: 10x10
  // in a 240x160 box becomes 160x160.
  const double scale = std::min(double(box.width) / src.width(), double(box.height) / src.height());
  // At least one pixel is kept, since a very flat picture such as 1000x1 in a 240x160 box would
  // otherwise round to height 0.
  const int w = std::max(1, int(src.width() * scale + 0.5));
  const int h = std::max(1, int(src.height() * scale + 0.5));
  const int ox = box.x + (box.width - w) / 2;
  const int oy = box.y + (box.height - h) / 2;
  Image unpremultiplied;
  const Image* pic = &src;
  // The blend below multiplies by alpha itself, so premultiplied colours would be darkened twice.
  // The source is const, hence the copy.
  if (src.isPremultiplied()) {
    unpremultiplied = src;
    unpremultiplied.unpremultiply();
    pic = &unpremultiplied;
  }
  for (int y = 0; y < h; ++y) {
    const int sy0 = int(int64_t(y) * pic->height() / h);
    // At least one source row is covered, even when enlarging, so n can't be 0 in the division
    // below. Shrinking 100 rows to 32, row 0 averages source rows 0 to 2 and row 1 rows 3 to 5.
    const int sy1 = std::max(sy0 + 1, int(int64_t(y + 1) * pic->height() / h));
    for (int x = 0; x < w; ++x) {
      const int sx0 = int(int64_t(x) * pic->width() / w);
      const int sx1 = std::max(sx0 + 1, int(int64_t(x + 1) * pic->width() / w));
      double r = 0, g = 0, b = 0;
      int n = 0;
      for (int sy = sy0; sy < sy1; ++sy) {
        const uint8_t* row = pic->data() + size_t(sy) * pic->width() * 4;
        for (int sx = sx0; sx < sx1; ++sx) {
          const uint8_t* p = row + sx * 4;
          const double a = p[3] / 255.0;
          r += p[0] * a + kTileBackground.r * (1 - a);
          g += p[1] * a + kTileBackground.g * (1 - a);
          b += p[2] * a + kTileBackground.b * (1 - a);
          ++n;
        }
      }
      sheet.setPixel(ox + x, oy + y, {uint8_t(r / n + 0.5), uint8_t(g / n + 0.5), uint8_t(b / n + 0.5), 255});
    }
  }
}

void fillRect(Image& image, const TileRect& r, Color4B c) {
  for (int y = std::max(0, r.y); y < std::min(image.height(), r.y + r.height); ++y) {
    for (int x = std::max(0, r.x); x < std::min(image.width(), r.x + r.width); ++x) image.setPixel(x, y, c);
  }
}

}  // namespace

// Needs columns of at least 1, which makeContactSheet checks first. With 3 columns, index 3 gives
// column 0 of row 1.
TileRect tileRect(const SheetOptions& o, int index) {
  const int col = index % o.columns;
  const int row = index / o.columns;
  return {o.gap + col * (o.tileWidth + o.gap), o.gap + row * (o.tileHeight + o.captionHeight + o.gap),
          o.tileWidth, o.tileHeight};
}

int sheetWidth(const SheetOptions& o, int count) {
  // A sheet with fewer pictures than columns is only as wide as its tiles; a count of 0 is sized
  // as one tile.
  const int cols = std::max(1, std::min(o.columns, count));
  return o.gap + cols * (o.tileWidth + o.gap);
}

int sheetHeight(const SheetOptions& o, int count) {
  // Division rounded up: 7 pictures in 6 columns give (7 + 5) / 6 = 2 rows.
  const int rows = std::max(1, (count + o.columns - 1) / o.columns);
  return o.gap + rows * (o.tileHeight + o.captionHeight + o.gap);
}

bool listPictures(const std::string& folder, const std::string& exclude, std::vector<std::string>& names,
                  std::string& error) {
  names.clear();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = "no such folder: " + folder;
    return false;
  }
  std::error_code excludeEc;
  // weakly_canonical also accepts a path that doesn't exist yet, as on the first run before the
  // sheet is written. Resolving both sides lets a relative path or a link match the listed file.
  const fs::path excluded = exclude.empty() ? fs::path() : fs::weakly_canonical(exclude, excludeEc);
  fs::directory_iterator it(folder, ec);
  if (ec) {
    error = "cannot list " + folder + ": " + ec.message();
    return false;
  }
  for (const fs::directory_entry& e : it) {
    std::error_code fileEc;
    if (!e.is_regular_file(fileEc) || !isPng(e.path())) continue;
    if (!excluded.empty() && fs::weakly_canonical(e.path(), fileEc) == excluded) continue;
    names.push_back(e.path().filename().string());
  }
  // Directory order is unspecified, so sorting fixes the tile order. It compares characters, not
  // numbers: "shot10.png" comes before "shot2.png".
  std::sort(names.begin(), names.end());
  return true;
}

void drawText(Image& image, int x, int y, const std::string& text, Color4B color, int maxWidth) {
  const int fit = std::max(0, (maxWidth + 1) / kGlyphAdvance);
  std::string shown = text;
  // With room for 10 glyphs, a longer name shows its first 8 characters and two dots; with room
  // for fewer than two, a name that doesn't fit is not drawn at all.
  if (int(shown.size()) > fit) shown = fit >= 2 ? shown.substr(0, size_t(fit - 2)) + ".." : "";
  for (size_t i = 0; i < shown.size(); ++i) {
    const Glyph& g = glyphOf(shown[i]);
    const int gx = x + int(i) * kGlyphAdvance;
    for (int row = 0; row < kGlyphH; ++row) {
      for (int col = 0; col < kGlyphW; ++col) {
        // Bit 4 of a row is its leftmost column, and each step right tests the next lower bit.
        if (!(g.rows[row] & (0x10 >> col))) continue;
        const int px = gx + col, py = y + row;
        if (px >= 0 && py >= 0 && px < image.width() && py < image.height()) image.setPixel(px, py, color);
      }
    }
  }
}

SheetResult makeContactSheet(const std::string& folder, const SheetOptions& options,
                             const std::string& exclude) {
  SheetResult out;
  if (options.columns < 1 || options.tileWidth < 1 || options.tileHeight < 1 || options.gap < 0) {
    out.error = "columns and tile sides must be positive";
    return out;
  }
  std::vector<std::string> names;
  if (!listPictures(folder, exclude, names, out.error)) return out;
  if (names.empty()) {
    out.error = "no PNG pictures in " + folder;
    return out;
  }
  std::vector<Image> pictures;
  for (const std::string& name : names) {
    std::optional<Image> pic = Image::loadPng((fs::path(folder) / name).string());
    if (!pic || pic->empty()) {
      out.skipped.push_back(name + ": not a readable PNG picture");
      continue;
    }
    // Picture and name are added together, so the same index serves both when the tiles are
    // captioned.
    pictures.push_back(std::move(*pic));
    out.placed.push_back(name);
  }
  if (pictures.empty()) {
    out.error = "none of the " + std::to_string(names.size()) + " PNG files in " + folder + " could be read";
    return out;
  }
  const int count = int(pictures.size());
  out.sheet = Image(sheetWidth(options, count), sheetHeight(options, count), kBackground);
  for (int i = 0; i < count; ++i) {
    const TileRect box = tileRect(options, i);
    // Filled first because drawScaled touches only the picture's own area; the bars beside or
    // above it keep this colour.
    fillRect(out.sheet, box, kTileBackground);
    drawScaled(out.sheet, pictures[size_t(i)], box);
    // Centres the glyphs in the band: a height of 13 and glyphs 7 high leave 3 pixels above.
    const int captionY = box.y + box.height + (options.captionHeight - kGlyphH) / 2;
    drawText(out.sheet, box.x, captionY, out.placed[size_t(i)], kCaption, box.width);
  }
  return out;
}

}  // namespace gd::tools
