// The contact sheet on a small folder of generated pictures: its size, each tile showing
// its own picture in name order, unreadable files skipped, and the errors.

#include "tools/contact_sheet/contact_sheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/common.h"

namespace fs = std::filesystem;
using gd::Color4B;
using gd::Image;
using gd::tools::SheetOptions;

namespace {

class ContactSheetTest : public ::testing::Test {
 protected:
  // A failed ASSERT here leaves only this helper; the calling test records the failure and goes
  // on.
  void write(const std::string& name, int w, int h, Color4B c) {
    ASSERT_TRUE(Image(w, h, c).savePng((dir_ / name).string()));
  }
  // Binary mode keeps the \r\n of a PNG signature unchanged on every platform.
  void writeBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // Pictures are centred in their box, so this pixel belongs to the picture whatever its aspect.
  static Color4B centre(const Image& sheet, const SheetOptions& o, int i) {
    const gd::tools::TileRect r = gd::tools::tileRect(o, i);
    return sheet.pixel(r.x + r.width / 2, r.y + r.height / 2);
  }

  gd::test::ScratchDir scratch_;
  fs::path dir_{scratch_.path()};
};

bool sameRgb(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(ContactSheetTest, TilesEveryPictureInNameOrderWithItsCaption) {
  // Written out of name order; one picture of another aspect and size.
  write("c_blue.png", 96, 64, {0, 0, 255, 255});
  write("a_red.png", 96, 64, {255, 0, 0, 255});
  write("b_green.png", 40, 100, {0, 255, 0, 255});
  write("d_white.png", 960, 640, {255, 255, 255, 255});
  // Filtered out by its extension, so it shows up neither as placed nor as skipped.
  writeBytes("notes.txt", "not a picture");
  SheetOptions o;
  o.columns = 3;
  o.tileWidth = 48;
  o.tileHeight = 32;
  gd::tools::SheetResult r = gd::tools::makeContactSheet(dir_.string(), o);
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.placed, (std::vector<std::string>{"a_red.png", "b_green.png", "c_blue.png", "d_white.png"}));
  EXPECT_TRUE(r.skipped.empty());
  // Three columns, two rows of picture box + caption band.
  EXPECT_EQ(r.sheet.width(), o.gap + 3 * (48 + o.gap));
  // With the default gap of 8 and caption band of 13, the sheet is 8 + 3 * 56 = 176 wide and 8 + 2
  // * 53 = 114 high.
  EXPECT_EQ(r.sheet.height(), o.gap + 2 * (32 + o.captionHeight + o.gap));
  EXPECT_TRUE(sameRgb(centre(r.sheet, o, 0), {255, 0, 0, 255}));
  EXPECT_TRUE(sameRgb(centre(r.sheet, o, 1), {0, 255, 0, 255}));
  EXPECT_TRUE(sameRgb(centre(r.sheet, o, 2), {0, 0, 255, 255}));
  EXPECT_TRUE(sameRgb(centre(r.sheet, o, 3), {255, 255, 255, 255}));  // second row, first column
  // The tall picture keeps its aspect: its box's left edge is background, not green.
  const gd::tools::TileRect tall = gd::tools::tileRect(o, 1);
  // The 40x100 picture is scaled by 0.32 to 13x32 in the 48x32 box, which leaves 17 pixels of tile
  // background on its left.
  EXPECT_FALSE(sameRgb(r.sheet.pixel(tall.x + 1, tall.y + tall.height / 2), {0, 255, 0, 255}));
  // A caption is drawn under each tile: some caption-coloured pixels in its band.
  for (int i = 0; i < 4; ++i) {
    const gd::tools::TileRect t = gd::tools::tileRect(o, i);
    // The threshold of 200 lies between the sheet background's red of 40 and the caption's 240.
    int lit = 0;
    for (int y = t.y + t.height; y < t.y + t.height + o.captionHeight; ++y) {
      for (int x = t.x; x < t.x + t.width; ++x) lit += r.sheet.pixel(x, y).r > 200 ? 1 : 0;
    }
    EXPECT_GT(lit, 20) << "tile " << i;
  }
}

TEST_F(ContactSheetTest, UnreadablePicturesAreSkippedAndNamed) {
  write("a.png", 10, 10, {255, 0, 0, 255});
  // The name and signature are those of a PNG but no valid data follows, so the file is listed and
  // then fails to load.
  writeBytes("b.png", "\x89PNG\r\n\x1a\ntruncated");
  write("c.png", 10, 10, {0, 0, 255, 255});
  SheetOptions o;
  o.columns = 4;
  gd::tools::SheetResult r = gd::tools::makeContactSheet(dir_.string(), o);
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.placed, (std::vector<std::string>{"a.png", "c.png"}));
  ASSERT_EQ(r.skipped.size(), 1u);
  EXPECT_EQ(r.skipped[0].rfind("b.png", 0), 0u);
  EXPECT_EQ(r.sheet.width(), o.gap + 2 * (o.tileWidth + o.gap));  // two tiles in the row
  // The blue picture moves up to index 1: a skipped file leaves no empty tile.
  EXPECT_TRUE(sameRgb(centre(r.sheet, o, 1), {0, 0, 255, 255}));
}

TEST_F(ContactSheetTest, TheSheetInsideItsFolderIsLeftOut) {
  write("a.png", 10, 10, {255, 0, 0, 255});
  write("sheet.png", 10, 10, {0, 0, 255, 255});
  // The excluded file is a readable PNG here, so only the path given can keep it out.
  gd::tools::SheetResult r = gd::tools::makeContactSheet(dir_.string(), {}, (dir_ / "sheet.png").string());
  EXPECT_EQ(r.placed, (std::vector<std::string>{"a.png"}));
}

TEST_F(ContactSheetTest, ErrorsForAMissingFolderNoPicturesAndNoReadablePicture) {
  struct Case {
    const char* label;
    // Run just before its own case, because the cases share one folder. The order matters: the
    // junk a.png of the last case would spoil "no PNG" if written earlier, while the leftover
    // a.txt does no harm.
    std::function<void()> prepare;
    fs::path folder;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"missing folder", [] {}, dir_ / "nowhere", "no such folder"},
      {"no PNG", [this] { writeBytes("a.txt", "x"); }, dir_, "no PNG pictures"},
      {"none readable", [this] { writeBytes("a.png", "junk"); }, dir_, "could be read"},
  };
  for (const Case& c : cases) {
    c.prepare();
    gd::tools::SheetResult r = gd::tools::makeContactSheet(c.folder.string(), {});
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.label << ": " << r.error;
    // A failure must also leave the sheet without pixels, not half drawn.
    EXPECT_TRUE(r.sheet.empty()) << c.label;
  }
}

}  // namespace
