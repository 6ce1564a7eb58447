/*
 * Changes a node's position, scale, rotation, opacity or colour as progress t runs from 0 to 1.
 * startWithTarget stores the value the node has at that moment, and update blends from it and sets
 * the result, so update relies on the start having run. At t == 1 the blend is skipped, which
 * keeps rounding out of the end value. Without a target nothing is read or set.
 */
#include "engine/actions/actions_interval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace gd {
namespace {

float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

}  // namespace

uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
  if (t == 1.0f) return to;
  // Truncation drops the fraction on the side of `from` in both directions: halfway from 0 to 255
  // gives 127, halfway from 255 to 0 gives 128.
  float change = std::trunc((static_cast<float>(to) - static_cast<float>(from)) * t);
  // Clamped while still a float, because converting an out-of-range float to uint8_t is undefined.
  return static_cast<uint8_t>(std::clamp(static_cast<float>(from) + change, 0.0f, 255.0f));
}

// --- move -----------------------------------------------------------------------------------

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) from_ = target->position();
}

void MoveTo::update(float t) {
  if (Node* n = target()) n->setPosition(t == 1.0f ? to_ : from_.lerp(to_, t));
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = last_ = target->position();
}

void MoveBy::update(float t) {
  Node* n = target();
  if (!n) return;
  // Whatever moved the target since our last step moves our path along with it.
  start_ += n->position() - last_;
  // Example: from 0 by 100, our step at t = 0.5 leaves the node at 50. Something else shifts it to
  // 60, so start_ becomes 10 and the last step ends at 110.
  last_ = t == 1.0f ? start_ + delta_ : start_ + delta_ * t;
  n->setPosition(last_);
}

// --- scale ----------------------------------------------------------------------------------

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) {
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
  }
}

void ScaleTo::update(float t) {
  if (Node* n = target()) n->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // The end depends on the scale just stored by the base start. The factors stay in byX_ and byY_,
  // so a later start or a clone does not multiply an already multiplied value.
  toX_ = fromX_ * byX_;
  toY_ = fromY_ * byY_;
}

RefPtr<Action> ScaleBy::reverse() const {
  if (byX_ == 0 || byY_ == 0) return nullptr;
  return make<ScaleBy>(duration_, 1.0f / byX_, 1.0f / byY_);
}

// --- rotate ---------------------------------------------------------------------------------

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  from_ = target->rotation();
  // fmod leaves a difference within one turn, and the next two lines bring it into -180..180. From
  // 10 to 350 gives 340, then -20: the node turns back through 0 to -10, and the last step sets
  // 350, the same direction.
  diff_ = std::fmod(to_ - from_, 360.0f);
  if (diff_ > 180.0f) diff_ -= 360.0f;
  if (diff_ < -180.0f) diff_ += 360.0f;
}

void RotateTo::update(float t) {
  if (Node* n = target()) n->setRotation(t == 1.0f ? to_ : from_ + diff_ * t);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) from_ = target->rotation();
}

void RotateBy::update(float t) {
  if (Node* n = target()) n->setRotation(t == 1.0f ? from_ + by_ : from_ + by_ * t);
}

// --- opacity and colour ---------------------------------------------------------------------

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) from_ = target->opacity();
}

void FadeTo::update(float t) {
  if (Node* n = target()) n->setOpacity(lerpByte(from_, to_, t));
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) from_ = target->color();
}

void TintTo::update(float t) {
  if (Node* n = target())
    n->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

}  // namespace gd
