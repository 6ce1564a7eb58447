/*
 * Plain colour values that compare channel by channel and default to white, opaque where they have
 * alpha.
 */
#pragma once
// 8-bit and float colours.

#include <cstdint>

namespace gd {

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color4F&) const = default;
  // Scales each channel from 0..255 to 0..1: 255 gives exactly 1, 51 gives 0.2. Alpha is scaled
  // alike and not multiplied into the colour.
  static constexpr Color4F from(Color4B c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  }
};

namespace colors {
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kBlack{0, 0, 0};
constexpr Color3B kRed{255, 0, 0};
constexpr Color3B kGreen{0, 255, 0};
constexpr Color3B kBlue{0, 0, 255};
}  // namespace colors

}  // namespace gd
