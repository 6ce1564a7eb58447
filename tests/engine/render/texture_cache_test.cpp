// The texture cache: shared by full path, reloaded when the file changes, purged of
// unused pictures; sprites keep their picture when a change fails.

#include <thread>

#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_test_support.h"

namespace gd::test {
namespace {

using TextureCacheTest = RenderTest;

TEST_F(TextureCacheTest, OnePictureIsLoadedOnceAndPremultiplied) {
  writePicture("misc/a.png", Image(4, 2, {200, 100, 0, 128}));
  FileUtils::shared().addSearchPath("misc");
  // The search path leads "a.png" to the same file that "misc/a.png" reaches from the root.
  // Entries are keyed by the resolved full path, so both names give one texture, and a lookup by
  // the short name finds it too.
  auto t1 = TextureCache::shared().addImage("a.png");
  auto t2 = TextureCache::shared().addImage("misc/a.png");
  ASSERT_TRUE(t1);
  EXPECT_EQ(t1.get(), t2.get());
  EXPECT_EQ(t1->pixelSize(), (PixelSize{4, 2}));
  EXPECT_TRUE(t1->hasPremultipliedAlpha());
  EXPECT_EQ(t1->path(), dir_ + "/misc/a.png");
  EXPECT_EQ(TextureCache::shared().textureForKey("a.png"), t1.get());
  EXPECT_EQ(TextureCache::shared().size(), 1u);
}

TEST_F(TextureCacheTest, ARewrittenFileIsLoadedAgain) {
  writePicture("GalleryImageName.png", Image(4, 4, {255, 0, 0, 255}));
  auto old = TextureCache::shared().addImage("GalleryImageName.png");
  ASSERT_TRUE(old);
  // Gives the second write a later modification time even on a file system whose timestamps
  // advance in steps of a few milliseconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  writePicture("GalleryImageName.png", Image(6, 3, {0, 255, 0, 255}));
  auto fresh = TextureCache::shared().addImage("GalleryImageName.png");
  ASSERT_TRUE(fresh);
  // The old texture is still held, so its address cannot have been reused and different pointers
  // prove a second load.
  EXPECT_NE(fresh.get(), old.get());
  EXPECT_EQ(fresh->pixelSize(), (PixelSize{6, 3}));
  EXPECT_EQ(old->pixelSize(), (PixelSize{4, 4})) << "holders of the old picture keep it";
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsWhatSpritesHold) {
  writePicture("held.png", Image(2, 2, {1, 2, 3, 255}));
  writePicture("loose.png", Image(2, 2, {1, 2, 3, 255}));
  auto sprite = Sprite::create("held.png");
  ASSERT_TRUE(sprite);
  // The returned reference ends with this statement, leaving the cache as the sole holder of
  // loose.png. The picture of held.png has the sprite as a second holder, so the purge must spare
  // it.
  ASSERT_TRUE(TextureCache::shared().addImage("loose.png"));
  EXPECT_EQ(TextureCache::shared().size(), 2u);
  TextureCache::shared().removeUnusedTextures();
  EXPECT_EQ(TextureCache::shared().size(), 1u);
  EXPECT_NE(TextureCache::shared().textureForKey("held.png"), nullptr);
  // Unlike the purge of unused pictures, this drops held ones from the cache as well. The sprite's
  // own reference keeps its texture alive.
  TextureCache::shared().removeAllTextures();
  EXPECT_EQ(TextureCache::shared().size(), 0u);
  EXPECT_NE(sprite->texture(), nullptr);
}

TEST_F(TextureCacheTest, MissingOrCorruptPicturesGiveNullAndSpritesKeepTheirPicture) {
  setLogToStderr(false);
  writePicture("good.png", Image(3, 5, {9, 9, 9, 255}));
  std::FILE* f = std::fopen((dir_ + "/bad.png").c_str(), "wb");
  // The bytes begin with a correct PNG signature, so the file passes for a PNG by its first bytes
  // and has to fail in the decoding after them.
  std::fputs("\x89PNG\r\n\x1a\n garbage", f);
  std::fclose(f);
  EXPECT_FALSE(TextureCache::shared().addImage("none.png"));
  EXPECT_FALSE(TextureCache::shared().addImage("bad.png"));
  EXPECT_FALSE(Sprite::create("bad.png"));
  auto s = Sprite::create("good.png");
  ASSERT_TRUE(s);
  // The failed change must leave the sprite as it was, so the file name and the 3 x 5 size are
  // checked again afterwards.
  EXPECT_FALSE(s->setTexture("bad.png"));
  EXPECT_EQ(s->fileName(), "good.png");
  EXPECT_EQ(s->contentSize(), (Size{3, 5}));
  setLogToStderr(true);
}

TEST_F(TextureCacheTest, ChangingASpritePictureTakesItsSize) {
  writePicture("small.png", Image(2, 2, {9, 9, 9, 255}));
  writePicture("wide.png", Image(10, 4, {9, 9, 9, 255}));
  auto s = Sprite::create("small.png", {0, 0, 1, 2});
  ASSERT_TRUE(s);
  EXPECT_EQ(s->contentSize(), (Size{1, 2}));
  // The new picture replaces the old sub-rectangle too: the 1 x 2 cut from small.png gives way to
  // the whole 10 x 4 of wide.png.
  ASSERT_TRUE(s->setTexture("wide.png"));
  EXPECT_EQ(s->fileName(), "wide.png");
  EXPECT_EQ(s->textureRect(), (Rect{0, 0, 10, 4}));
  EXPECT_EQ(s->contentSize(), (Size{10, 4}));
}

}  // namespace
}  // namespace gd::test
