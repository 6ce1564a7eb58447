#include "scenes/base/PixelCollision.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader_program.h"
#include "engine/scene/sprite.h"

namespace {

constexpr const char* kSolidColorVsh = "shader/SolidColorShader.vsh";
constexpr const char* kSolidColorFsh = "shader/SolidColorShader.fsh";
constexpr const char* kUniformRed = "u_color_red";
constexpr const char* kUniformBlue = "u_color_blue";
constexpr int kChannelOn = 255;
constexpr int kChannelOff = 0;
// A pixel of the overlap counts only when its alpha is above this (0..255).
constexpr uint8_t kAlphaThreshold = 50;
// Drawn after everything else queued into the target, whatever the sprites' global z.
constexpr float kReaderGlobalZ = std::numeric_limits<float>::max();

PixelCollision* gInstance = nullptr;

// The box of a sprite: its content rectangle carried into world space.
gd::Rect worldBox(gd::Sprite* s) {
  gd::Size size = s->contentSize();
  return s->nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

}  // namespace

// --- PixelReaderNode --------------------------------------------------------------------------

gd::RefPtr<PixelCollision::PixelReaderNode> PixelCollision::PixelReaderNode::create(gd::Vec2 origin) {
  return gd::make<PixelReaderNode>(origin);
}

PixelCollision::PixelReaderNode::PixelReaderNode(gd::Vec2 origin) {
  setPosition(origin);
  setName("PixelReaderNode");
  // The command captures a bare this, so the node must live until the queue has run. The tests
  // satisfy this: reader_ holds the node and the target is ended before they return.
  drawCommand_ = [this](gd::Renderer& renderer) { onDraw(renderer); };
  setReadSize({1, 1});
}

void PixelCollision::PixelReaderNode::setReadSize(gd::Size size) {
  // Without the clamp, two negative sides would give a positive area, as -2 by -3 gives 6, and
  // pass for a real request.
  size.width = std::max(size.width, 0.0f);
  size.height = std::max(size.height, 0.0f);
  // Areas are compared, not sides: going from 10x4 to 5x8 keeps the same 160 bytes. After a
  // smaller request the buffer stays larger than the area asked for, so bufferSize() is no pixel
  // count.
  if (readSize_.width * readSize_.height < size.width * size.height) {
    buffer_.assign(size_t(unsigned(size.width * 4 * size.height)), 0);
  }
  readSize_ = size;
}

void PixelCollision::PixelReaderNode::draw(gd::Renderer& renderer, const gd::Affine& world) {
  // Nothing is read here; the pixels arrive when the renderer executes the command. The world
  // transform plays no part, since the read origin is already in target pixels.
  renderer.addCustomCommand(globalZOrder(), drawCommand_);
}

void PixelCollision::PixelReaderNode::onDraw(gd::Renderer& renderer) {
  const int w = int(readSize_.width), h = int(readSize_.height);
  // A side below one pixel truncates to 0, and the buffer then keeps whatever it held before.
  if (w <= 0 || h <= 0) return;
  renderer.readPixels(int(readOrigin_.x), int(readOrigin_.y), w, h, buffer_.data());
}

// --- PixelCollision ---------------------------------------------------------------------------

PixelCollision* PixelCollision::getInstance() {
  if (!gInstance) gInstance = new PixelCollision();
  return gInstance;
}

void PixelCollision::destroyInstance() {
  // Pointers obtained earlier from getInstance() dangle after this. Calling it with no instance
  // does nothing.
  delete gInstance;
  gInstance = nullptr;
}

PixelCollision::PixelCollision() {
  const gd::View& view = gd::Director::shared().view();
  contentScale_ = view.contentScaleFactor();
  const gd::Size win = view.winSize();
  targetPixels_ = {int(float(int(win.width)) * contentScale_), int(float(int(win.height)) * contentScale_)};
  reader_ = PixelReaderNode::create({0, 0});
  reader_->setGlobalZOrder(kReaderGlobalZ);
}

PixelCollision::~PixelCollision() = default;

gd::Renderer* PixelCollision::readyRenderer(const char* what) {
  gd::Renderer* renderer = gd::Director::shared().renderer();
  // The program and the target (a window-sized texture) are made for the first test that
  // needs them: most scenes never ask, and the first frame does not wait for a compile.
  if (renderer && !target_ && !setUpFailed_) {
    program_ = gd::ShaderProgram::createWithFiles(kSolidColorVsh, kSolidColorFsh);
    target_ = gd::RenderTexture::create(targetPixels_, contentScale_);
    setUpFailed_ = !program_ || !target_;
  }
  if (!renderer || !program_ || !target_) {
    gd::logWarn("game",
                std::string("pixel collision: ") + what + " not run (no renderer, render target or program)");
    return nullptr;
  }
  return renderer;
}

void PixelCollision::drawAtWorldPlace(gd::Sprite* s, gd::Renderer& renderer) {
  // The sprite is drawn with its parent's world transform, so that it lands exactly on its
  // world bounding box even inside a scaled or rotated parent (a layer squashed below the
  // banner, for example).
  gd::Node* parent = s->parent();
  s->visit(renderer, parent ? parent->nodeToWorldTransform() : gd::Affine::identity());
}

bool PixelCollision::collidesWithPoint(gd::Sprite* s, gd::Vec2 p) {
  if (!s) return false;
  gd::Renderer* renderer = readyRenderer("point test");
  if (!renderer) return false;

  gd::Node* parent = s->parent();
  // The point goes from parent space to world space to target pixels: world (100.5, 50) at factor
  // 2 is pixel (201, 100).
  const gd::Vec2 world = parent ? parent->convertToWorldSpace(p) : p;
  const gd::Vec2 pixel = world * contentScale_;
  const gd::PixelSize size = target_->pixelSize();
  // Nothing is drawn outside the target, and reading there gives undefined values.
  if (!(pixel.x >= 0 && pixel.y >= 0 && pixel.x < float(size.width) && pixel.y < float(size.height)))
    return false;

  target_->beginWithClear(*renderer, {0, 0, 0, 0});
  // Alpha must stay writable, because the answer is taken from the alpha byte alone. The full mask
  // is restored once the target has ended.
  renderer->setColorMask({true, false, false, true});
  const gd::Vec2 saved = s->position();
  drawAtWorldPlace(s, *renderer);
  reader_->setReadOrigin(pixel);
  reader_->setReadSize({1, 1});
  reader_->visit(*renderer, gd::Affine::identity());
  target_->end(*renderer);
  renderer->setColorMask(gd::ColorMask::all());
  s->setPosition(saved);

  // A pixel is drawn when it is not fully transparent (whatever its colour).
  return reader_->buffer()[3] != 0;
}

gd::Rect PixelCollision::getIntersection(const gd::Rect& r1, const gd::Rect& r2) {
  const float x = std::max(r1.minX(), r2.minX());
  const float y = std::max(r1.minY(), r2.minY());
  // For spans 0..10 and 6..20 the overlap starts at 6 and is 10 - 6 = 4 wide, which factor 2 turns
  // into 12 and 8. For 0..10 and 15..20 the width is 10 - 15 = -5, so callers must check the sign.
  const float w = std::min(r1.maxX(), r2.maxX()) - x;
  const float h = std::min(r1.maxY(), r2.maxY()) - y;
  return {x * contentScale_, y * contentScale_, w * contentScale_, h * contentScale_};
}

PixelCollision::SavedSprite PixelCollision::renderSprite(gd::Sprite* s, gd::Renderer& renderer, bool red) {
  gd::RefPtr<gd::ShaderProgram> program = program_;
  // Both sprites share one program, so the colour has to change within the queue, just ahead of
  // each sprite. Set directly, the second call's values would apply to both. The captured
  // reference keeps the program alive until the command runs.
  renderer.addCustomCommand(s->globalZOrder(), [program, red](gd::Renderer&) {
    program->setUniform(kUniformRed, red ? kChannelOn : kChannelOff);
    program->setUniform(kUniformBlue, red ? kChannelOff : kChannelOn);
  });
  SavedSprite saved{s->position(), gd::RefPtr<gd::ShaderProgram>(s->program()), s->blendFunc()};
  s->setProgram(program_.get());
  // Additive blending lets the red of one sprite and the blue of the other remain together in a
  // shared pixel; ordinary blending could let the later sprite hide the earlier one.
  s->setBlendFunc(gd::BlendFunc::kAdditive);
  drawAtWorldPlace(s, renderer);
  return saved;
}

void PixelCollision::resetSprite(gd::Sprite* s, const SavedSprite& saved) {
  s->setProgram(saved.program.get());
  s->setBlendFunc(saved.blend);
  s->setPosition(saved.position);
}

bool PixelCollision::collidesWithSprite(gd::Sprite* a, gd::Sprite* b, bool pixelPerfect) {
  if (!a || !b) return false;
  const gd::Rect boxA = worldBox(a), boxB = worldBox(b);
  if (!boxA.intersectsRect(boxB)) return false;
  // The box-only answer needs no renderer, so it is given before the renderer is checked.
  if (!pixelPerfect) return true;

  gd::Renderer* renderer = readyRenderer("sprite test");
  if (!renderer) return false;

  // The overlap in target pixels, kept inside the target: nothing is drawn outside it.
  gd::Rect overlap = getIntersection(boxA, boxB);
  const gd::PixelSize size = target_->pixelSize();
  const float x0 = std::max(overlap.minX(), 0.0f), y0 = std::max(overlap.minY(), 0.0f);
  const float x1 = std::min(overlap.maxX(), float(size.width)),
              y1 = std::min(overlap.maxY(), float(size.height));
  overlap = {x0, y0, x1 - x0, y1 - y0};
  // Boxes that only touch (or meet outside the target) share no pixel.
  if (!(overlap.size.width > 0 && overlap.size.height > 0)) return false;
  size_t n = size_t(overlap.size.width * overlap.size.height);

  target_->beginWithClear(*renderer, {0, 0, 0, 0});
  SavedSprite savedA = renderSprite(a, *renderer, true);
  SavedSprite savedB = renderSprite(b, *renderer, false);
  reader_->setReadOrigin(overlap.origin);
  reader_->setReadSize(overlap.size);
  const size_t bytes =
      std::min(reader_->bufferSize(), size_t(unsigned(overlap.size.width * 4 * overlap.size.height)));
  // The reader fills only whole pixels, while the scan length comes from the fractional area. An
  // overlap of 10.5 by 4.5 scans 47 pixels but reads 10 x 4 = 40; the other 7 must be zero, or
  // leftovers of an earlier test could count as a hit.
  std::memset(reader_->buffer(), 0, bytes);
  n = std::min(n, bytes / 4);  // float rounding never lets the scan leave the buffer
  reader_->visit(*renderer, gd::Affine::identity());
  target_->end(*renderer);
  resetSprite(a, savedA);
  resetSprite(b, savedB);

  const uint8_t* px = reader_->buffer();
  // Red comes from a and blue from b, so a pixel needs both to count. Red 255, blue 255 with alpha
  // 51 is a hit; with alpha 50, or with no blue, it is not. The first hit ends the scan.
  for (size_t i = 0; i < n; ++i, px += 4) {
    if (px[0] != 0 && px[2] != 0 && px[3] > kAlphaThreshold) return true;
  }
  return false;
}
