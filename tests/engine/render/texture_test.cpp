// Texture: the count of bytes held by live GL textures.

#include "engine/render/texture.h"

#include "engine/base/config.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_atlas.h"
#include "tests/engine/render/render_test_support.h"

namespace gd {
namespace {

using test::RenderTest;

// Four bytes a pixel. The cast comes first so that the whole product is computed in size_t.
constexpr size_t kPageBytes = size_t(config::kAtlasPageSize) * config::kAtlasPageSize * 4;

class TextureBytes : public RenderTest {};

TEST_F(TextureBytes, APictureOfItsOwnCountsFourBytesAPixelUntilItGoes) {
  const size_t before = Texture::liveBytes();
  // One pixel over the limit on one side is enough to keep the picture out of the atlas; its
  // height is just 3.
  const int side = config::kAtlasMaxPictureSide + 1;  // too big for the atlas
  RefPtr<Texture> t = Texture::create(Image(side, 3, {10, 20, 30, 255}));
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->atlasRegion(), nullptr);
  EXPECT_EQ(Texture::liveBytes() - before, size_t(side) * 3 * 4);
  // Drops the last reference, so the GL texture must go at once for the count to return to its
  // start.
  t = nullptr;
  EXPECT_EQ(Texture::liveBytes(), before);
}

TEST_F(TextureBytes, AtlasPagesCountWholeAndACellCopyCountsOnlyWhenMade) {
  TextureAtlas& atlas = TextureAtlas::shared();
  // Pages left from earlier pictures would already be in the count, so the atlas is emptied before
  // the starting value is taken.
  atlas.clear();
  const size_t before = Texture::liveBytes();
  ASSERT_EQ(before % 4, 0u);
  RefPtr<Texture> small = Texture::create(Image(8, 4, {255, 0, 0, 255}));
  ASSERT_NE(small, nullptr);
  ASSERT_NE(small->atlasRegion(), nullptr);
  // The 8 x 4 picture adds whole pages, however little of them it fills.
  EXPECT_EQ(Texture::liveBytes() - before, kPageBytes * size_t(atlas.pageCount()));

  const size_t withPage = Texture::liveBytes();
  // Asking for the name is what makes the copy, which adds 8 * 4 * 4 = 128 bytes beside the page.
  ASSERT_NE(small->name(), 0u);  // its own texture, copied from the cell
  EXPECT_EQ(Texture::liveBytes() - withPage, size_t(8) * 4 * 4);
  // Two steps are needed: the copy goes with the texture, the page with the atlas.
  small = nullptr;
  atlas.clear();
  EXPECT_EQ(Texture::liveBytes(), before);
}

TEST_F(TextureBytes, ARenderTargetCountsItsColourTexture) {
  const size_t before = Texture::liveBytes();
  RefPtr<RenderTexture> rt = RenderTexture::create({32, 16}, 1.0f);
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(Texture::liveBytes() - before, size_t(32) * 16 * 4);
  rt = nullptr;
  EXPECT_EQ(Texture::liveBytes(), before);
}

}  // namespace
}  // namespace gd
