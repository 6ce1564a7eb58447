#include "engine/base/random.h"

#include <cassert>

namespace gd {

Random& Random::shared() {
  static Random r;
  return r;
}

int Random::range(int lo, int hi) {
  assert(lo <= hi);
  return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

float Random::unit() {
  // 24 random bits give every representable float step in [0, 1) equal weight.
  return static_cast<float>(engine_() >> 40) / static_cast<float>(1u << 24);
}

}  // namespace gd
