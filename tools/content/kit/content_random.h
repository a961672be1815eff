// The generator's own random numbers: a small, fixed-seed generator (SplitMix64), so every
// run makes the same content. Each piece of content seeds its own generator, so pieces can
// be made in any order or on any thread.
#pragma once

#include <cstdint>

namespace hm::content {

class ContentRandom {
 public:
  explicit ContentRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

  // Uniform in [low, high).
  double Between(double low, double high) { return low + (high - low) * Uniform(); }

  // Uniform integer in [0, n), n > 0.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state_;
};

}  // namespace hm::content
