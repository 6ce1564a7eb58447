/*
 * Draws the part of a sprite's picture that a percentage uncovers, and animates that percentage.
 * The setters clamp and store their values; draw() asks visibleRect() for the area to show and
 * cuts the matching piece out of the sprite's texture rectangle. The sprite lends its texture,
 * flips, blend and program, while its own draw() is not called here. Both actions write through
 * setPercentage().
 */
#include "engine/scene/progress_timer.h"

#include <algorithm>

#include "engine/render/quad_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"

namespace gd {

RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
  if (!sprite) return nullptr;
  RefPtr<ProgressTimer> p = make<ProgressTimer>();
  p->setSprite(sprite);
  return p;
}

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_ = sprite;
  // The size is copied once, so call this again after changing the sprite's texture rectangle.
  setContentSize(sprite ? sprite->contentSize() : Size{});
}

void ProgressTimer::setMidpoint(Vec2 m) {
  midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 r) {
  rate_ = {std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f)};
}

void ProgressTimer::setPercentage(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

Rect ProgressTimer::visibleRect() const {
  const float p = percent_ / 100.0f;
  // Visible fraction of each axis, placed so that the midpoint divides it as it divides
  // the whole picture.
  const float fx = 1 - rate_.x + p * rate_.x, fy = 1 - rate_.y + p * rate_.y;
  // With width 200, midpoint x 0.5, rate 1 and 25 %, fx is 0.25 and x0 is 0.375, so x runs from 75
  // to 125. With rate 0.5, half the axis still shows at 0 %.
  const float x0 = midpoint_.x * (1 - fx), y0 = midpoint_.y * (1 - fy);
  const Size s = contentSize();
  return {x0 * s.width, y0 * s.height, fx * s.width, fy * s.height};
}

void ProgressTimer::draw(Renderer& renderer, const Affine& world) {
  if (!sprite_ || !sprite_->texture() || !renderer.queueing()) return;
  const Rect vis = visibleRect();
  // Past this check the content size is non-zero on both axes, which the divisions by s.width and
  // s.height rely on.
  if (vis.size.width <= 0 || vis.size.height <= 0) return;
  Texture* tex = sprite_->texture();
  const Rect& tr = sprite_->textureRect();
  const float tw = float(tex->pixelsWide()), th = float(tex->pixelsHigh());
  TexRect full{tr.minX() / tw, tr.minY() / th, tr.maxX() / tw, tr.maxY() / th};
  // Flips change the full range before the visible part is cut, so a flipped picture still fills
  // from the same side of the node.
  if (sprite_->isFlippedX()) std::swap(full.u0, full.u1);
  if (sprite_->isFlippedY()) std::swap(full.v0, full.v1);
  if (tex->rowsBottomUp()) {
    full.v0 = 1 - full.v0;
    full.v1 = 1 - full.v1;
  }
  // Node-space fractions to texture coordinates (v runs top down, y bottom up).
  const Size s = contentSize();
  auto u = [&](float fx) { return full.u0 + fx * (full.u1 - full.u0); };
  auto v = [&](float fy) { return full.v1 + fy * (full.v0 - full.v1); };
  const float fx0 = vis.minX() / s.width, fx1 = vis.maxX() / s.width;
  const float fy0 = vis.minY() / s.height, fy1 = vis.maxY() / s.height;
  const TexRect uv{u(fx0), v(fy1), u(fx1), v(fy0)};

  const Color3B sc = sprite_->color(), nc = displayedColor();
  const Color3B color{uint8_t(sc.r * nc.r / 255), uint8_t(sc.g * nc.g / 255), uint8_t(sc.b * nc.b / 255)};
  const uint8_t opacity = uint8_t(sprite_->opacity() * displayedOpacity() / 255);

  QuadDraw d;
  d.texture = tex;
  d.program = sprite_->program();
  d.blend = sprite_->blendFunc();
  d.model = world;
  // A program that applies the model matrix itself gets node-space corners; passing world here too
  // would apply it twice.
  const bool local = d.program && d.program->usesMVP();
  Quad q =
      makeQuad(vis, uv, color, opacity, tex->hasPremultipliedAlpha(), local ? Affine::identity() : world);
  renderer.addQuads(globalZOrder(), d, &q, 1);
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The start value is read when the action starts, not when it is built, so the bar continues
  // from wherever it stands.
  if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->percentage();
}

void ProgressTo::update(float t) {
  if (auto* p = dynamic_cast<ProgressTimer*>(target())) p->setPercentage(from_ + (to_ - from_) * t);
}

void ProgressFromTo::update(float t) {
  // From 20 to 80, t = 0.5 gives 50. Results outside 0..100 are clamped by the setter.
  if (auto* p = dynamic_cast<ProgressTimer*>(target())) p->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace gd
