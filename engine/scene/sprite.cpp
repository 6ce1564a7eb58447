/*
 * Holds a picture, or a pixel rectangle of one, and queues it as a single textured quad. The
 * factories build an empty sprite and go through setTexture(), which passes the rectangle to
 * setTextureRect(), and that sets the content size. draw() turns the rectangle into texture
 * coordinates on each call, so changes show at the next draw.
 */
#include "engine/scene/sprite.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/render/quad_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace gd {

RefPtr<Sprite> Sprite::create(const std::string& file) {
  RefPtr<Sprite> s = make<Sprite>();
  if (!s->setTexture(file)) return nullptr;
  return s;
}

RefPtr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
  RefPtr<Sprite> s = create(file);
  // Must follow the texture, because setTexture() resets the rectangle to the whole picture.
  if (s) s->setTextureRect(rect);
  return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) {
  if (!texture) {
    logWarn("render", "sprite made from a null texture");
    return nullptr;
  }
  RefPtr<Sprite> s = make<Sprite>();
  s->setTexture(texture);
  return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
  RefPtr<Sprite> s = createWithTexture(texture);
  if (s) s->setTextureRect(rect);
  return s;
}

RefPtr<Sprite> Sprite::createEmpty() { return make<Sprite>(); }

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

// Texture and ShaderProgram are only forward-declared in the header; here they are complete when
// the RefPtr members are destroyed.
Sprite::~Sprite() = default;

bool Sprite::setTexture(const std::string& file) {
  RefPtr<Texture> t = TextureCache::shared().addImage(file);
  if (!t) return false;
  setTexture(t.get());
  // Stored last, since the call above clears file_.
  file_ = file;
  return true;
}

void Sprite::setTexture(Texture* texture) {
  texture_ = texture;
  file_.clear();
  if (texture) {
    setTextureRect({0, 0, float(texture->pixelsWide()), float(texture->pixelsHigh())});
  } else {
    // An empty rectangle also makes the content size zero, and draw() then queues nothing.
    setTextureRect({});
  }
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void Sprite::setProgram(ShaderProgram* program) { program_ = program; }

void Sprite::draw(Renderer& renderer, const Affine& world) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0 || !renderer.queueing()) return;
  const float tw = float(texture_->pixelsWide()), th = float(texture_->pixelsHigh());
  // In a 128 x 128 texture, the rectangle (64, 0, 32, 32) gives u 0.5 to 0.75 and v 0 to 0.25;
  // with rows stored bottom up, v becomes 1 to 0.75.
  TexRect uv{rect_.minX() / tw, rect_.minY() / th, rect_.maxX() / tw, rect_.maxY() / th};
  if (flipX_) std::swap(uv.u0, uv.u1);
  if (flipY_) std::swap(uv.v0, uv.v1);
  if (texture_->rowsBottomUp()) {
    uv.v0 = 1 - uv.v0;
    uv.v1 = 1 - uv.v1;
  }
  QuadDraw d;
  d.texture = texture_.get();
  d.program = program_.get();
  d.blend = blend_;
  d.model = world;
  // The world transform goes in either through the program's matrix or through the corners, not
  // both.
  const bool local = program_ && program_->usesMVP();
  Quad q = makeSpriteQuad(contentSize(), uv, displayedColor(), displayedOpacity(),
                          texture_->hasPremultipliedAlpha(), local ? Affine::identity() : world);
  renderer.addQuads(globalZOrder(), d, &q, 1);
}

}  // namespace gd
