/*
 * Answers what a track shows at a given frame. A binary search finds the key in force, that key's
 * easing bends the progress towards the next key, and the two values are blended according to
 * their type. Two small tables turn scene-file names into properties and easings, and an unknown
 * name gives an empty result for the caller to handle. Nothing here keeps state, so calls may come
 * in any order.
 */
#include "engine/timeline/timeline_data.h"

#include <algorithm>
#include <cmath>

namespace gd {

namespace {

constexpr struct {
  TrackProperty property;
  const char* name;
} kPropertyNames[] = {
    {TrackProperty::Position, "position"}, {TrackProperty::Scale, "scale"},
    {TrackProperty::Rotation, "rotation"}, {TrackProperty::Opacity, "opacity"},
    {TrackProperty::Color, "color"},       {TrackProperty::Visible, "visible"},
    {TrackProperty::Picture, "picture"},
};

constexpr struct {
  const char* name;
  EaseCurve curve;
} kCurveNames[] = {
    {"sine", EaseCurve::Sine},        {"quad", EaseCurve::Quad}, {"cubic", EaseCurve::Cubic},
    {"expo", EaseCurve::Exponential}, {"back", EaseCurve::Back}, {"bounce", EaseCurve::Bounce},
};

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
  // Works in float so that falling values do not wrap: 200 to 100 at 0.25 gives 175. With t = 1.2,
  // 200 to 250 gives 260, which the clamp holds at 255; the bare cast would wrap it to 4.
  float v = a + (float(b) - float(a)) * t;
  return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

KeyValue interpolate(const KeyValue& a, const KeyValue& b, float t) {
  // Keys of different types cannot be blended, and the std::get calls below would throw, so the
  // earlier key holds.
  if (a.index() != b.index()) return a;
  if (auto* va = std::get_if<Vec2>(&a)) return va->lerp(std::get<Vec2>(b), t);
  if (auto* fa = std::get_if<float>(&a)) return *fa + (std::get<float>(b) - *fa) * t;
  if (auto* ca = std::get_if<Color3B>(&a)) {
    const Color3B& cb = std::get<Color3B>(b);
    return Color3B{lerpByte(ca->r, cb.r, t), lerpByte(ca->g, cb.g, t), lerpByte(ca->b, cb.b, t)};
  }
  return a;  // visibility and pictures hold
}

}  // namespace

const char* trackPropertyName(TrackProperty p) {
  for (const auto& e : kPropertyNames)
    if (e.property == p) return e.name;
  return "?";
}

std::optional<TrackProperty> trackPropertyFromName(std::string_view name) {
  for (const auto& e : kPropertyNames)
    if (name == e.name) return e.property;
  return std::nullopt;
}

float KeyEase::apply(float t) const {
  if (constant) return t >= 1.0f ? 1.0f : 0.0f;
  return easeValue(curve, dir, t);
}

std::optional<KeyEase> keyEaseFromName(std::string_view name) {
  if (name == "linear") return KeyEase{};
  if (name == "constant") return KeyEase{.constant = true};
  for (const auto& c : kCurveNames) {
    std::string_view prefix = c.name;
    // substr stops at the end of a short name, so this cannot run past it. The rest must match
    // exactly: "sineInOut" leaves "InOut", and a bare "sine" matches nothing.
    if (name.substr(0, prefix.size()) != prefix) continue;
    std::string_view dir = name.substr(prefix.size());
    if (dir == "In") return KeyEase{.curve = c.curve, .dir = EaseDir::In};
    if (dir == "Out") return KeyEase{.curve = c.curve, .dir = EaseDir::Out};
    if (dir == "InOut") return KeyEase{.curve = c.curve, .dir = EaseDir::InOut};
  }
  return std::nullopt;
}

int Track::segmentAt(int frame) const {
  // Finds the first key after the frame, then steps one back. With keys at 0, 10 and 20, frame 10
  // stops at index 2 and returns 1; frame -1 returns -1.
  auto it =
      std::upper_bound(keys.begin(), keys.end(), frame, [](int f, const Keyframe& k) { return f < k.frame; });
  return static_cast<int>(it - keys.begin()) - 1;
}

bool Track::tweeningAt(int frame) const {
  int i = segmentAt(frame);
  if (i < 0 || i + 1 >= static_cast<int>(keys.size())) return false;
  const Keyframe& k = keys[i];
  return !k.ease.constant && frame > k.frame && !(k.value == keys[i + 1].value);
}

KeyValue Track::valueAt(int frame) const {
  int i = segmentAt(frame);
  if (i < 0) return keys.front().value;
  if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
  const Keyframe& a = keys[i];
  const Keyframe& b = keys[i + 1];
  // Unique key frames keep the divisor above zero. Between keys at 10 and 30, frame 15 gives 0.25.
  float t = float(frame - a.frame) / float(b.frame - a.frame);
  return interpolate(a.value, b.value, a.ease.apply(t));
}

const AnimationRange* TimelineData::findAnimation(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

}  // namespace gd
