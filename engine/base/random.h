#pragma once
// The engine's random source. One process-wide generator: seeding it makes a headless run
// repeatable. Main thread only.

#include <cstdint>
#include <random>

namespace gd {

class Random {
 public:
  /// The process-wide generator (default seed 5489 until seed() is called).
  static Random& shared();

  void seed(uint64_t s) { engine_.seed(s); }
  /// Uniform integer in [lo, hi], both inclusive. Asserts lo <= hi.
  int range(int lo, int hi);
  /// Uniform float in [0, 1).
  float unit();
  /// Uniform float in [lo, hi).
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  /// Uniform float in [-1, 1).
  float minusOneToOne() { return range(-1.0f, 1.0f); }
  std::mt19937_64& engine() { return engine_; }

 private:
  std::mt19937_64 engine_{5489u};
};

}  // namespace gd
