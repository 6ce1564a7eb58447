#pragma once
// Contact sheet: every PNG picture of a folder (a run's screenshots), in name order, scaled
// down into tiles of one PNG with each file's name under its tile, so a whole scripted run
// can be seen at a glance.

#include <string>
#include <vector>

#include "engine/render/image.h"

namespace gd::tools {

struct SheetOptions {
  int columns = 6;
  int tileWidth = 240;  // the picture's box; a picture keeps its aspect inside it
  int tileHeight = 160;
  int gap = 8;                // around and between tiles
  int captionHeight = 7 + 6;  // the 5x7 caption and its margins, under each picture
};

/// Where tile `index` (0-based, row by row) puts its picture's box on the sheet.
struct TileRect {
  int x = 0, y = 0, width = 0, height = 0;
};
TileRect tileRect(const SheetOptions& options, int index);
/// The sheet's side in pixels for `count` tiles.
int sheetWidth(const SheetOptions& options, int count);
int sheetHeight(const SheetOptions& options, int count);

/// The ".png" files (any case) directly in `folder`, sorted by name, leaving out
/// `exclude` (the sheet itself when it is written into the same folder). False with
/// `error` set when the folder is missing or cannot be listed.
bool listPictures(const std::string& folder, const std::string& exclude, std::vector<std::string>& names,
                  std::string& error);

struct SheetResult {
  Image sheet;
  std::vector<std::string> placed;   // file names in tile order
  std::vector<std::string> skipped;  // "NAME: why" for pictures that could not be read
  std::string error;                 // set when no sheet could be made
};

/// Builds the sheet of `folder`'s pictures (listPictures order). Unreadable pictures are
/// skipped and named in `skipped`; no folder, no PNG file or no readable picture is an error.
SheetResult makeContactSheet(const std::string& folder, const SheetOptions& options,
                             const std::string& exclude = {});

/// Draws `text` in the built-in font, top left at (x, y), clipped to the image and to
/// `maxWidth` pixels (a name too long for its tile ends with "..").
void drawText(Image& image, int x, int y, const std::string& text, Color4B color, int maxWidth);

}  // namespace gd::tools
