#pragma once
// Shared set-up for the renderer tests: one headless GL context (llvmpipe) for the whole
// test program, a fresh renderer, a temporary asset root and writable folder per test.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/system/file_utils.h"
#include "engine/render/headless_context.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/texture_cache.h"
#include "tests/support/common.h"

namespace gd::test {

inline HeadlessContext* glContext() {
  static std::unique_ptr<HeadlessContext> ctx = HeadlessContext::create({64, 64});
  return ctx.get();
}

/// A picture of one colour (straight alpha).
inline Image solidImage(int w, int h, Color4B c) { return Image(w, h, c); }

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx_ = glContext();
    ASSERT_NE(ctx_, nullptr) << "no EGL surfaceless context (Mesa needed)";
    ASSERT_TRUE(ctx_->makeCurrent());
    ASSERT_TRUE(ctx_->resize({64, 64}));
    FileUtils::shared().reset();
    FileUtils::shared().setDefaultRoot(dir_);
    FileUtils::shared().setWritablePath(dir_ + "/writable");
    TextureCache::shared().removeAllTextures();
    renderer_ = std::make_unique<Renderer>(*ctx_);
  }

  void TearDown() override {
    renderer_.reset();
    TextureCache::shared().removeAllTextures();
    TextureAtlas::shared().setEnabled(true);
    FileUtils::shared().reset();
  }

  /// A frame of `w` x `h` pixels showing a design space of `dw` x `dh` points.
  void useFrame(int w, int h, float dw, float dh) {
    ASSERT_TRUE(ctx_->resize({w, h}));
    renderer_->setDesignSize({dw, dh});
  }

  /// Writes `img` as the PNG `name` under the asset root; returns the full path.
  std::string writePicture(const std::string& name, const Image& img) {
    std::string path = dir_ + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(img.savePng(path));
    return path;
  }

  /// The frame's pixel at (x, y), pixels from the bottom left.
  Color4B framePixel(int x, int y) {
    uint8_t p[4] = {};
    glBindFramebuffer(GL_FRAMEBUFFER, ctx_->defaultFramebuffer());
    renderer_->readPixels(x, y, 1, 1, p);
    return {p[0], p[1], p[2], p[3]};
  }

  HeadlessContext* ctx_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  test::ScratchDir scratch_;
  std::string dir_ = scratch_.path();
};

/// Colour channels within `tol` of each other.
inline ::testing::AssertionResult near(Color4B got, Color4B want, int tol = 2) {
  auto d = [](int a, int b) { return std::abs(a - b); };
  if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol &&
      d(got.a, want.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a) << ") want ("
         << int(want.r) << "," << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
}

}  // namespace gd::test
