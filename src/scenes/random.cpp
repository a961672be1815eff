// The show's pseudo-random generator (a linear congruential generator, seed 0).
#include "scenes/random.h"

namespace hm::scenes {
namespace {
uint32_t seed = 0;
}

uint32_t Random(uint32_t n) {
  seed = seed * 134775813u + 1u;
  return static_cast<uint32_t>((static_cast<uint64_t>(n) * seed) >> 32);
}

uint32_t RandomSeed() { return seed; }

void ResetRandom() { seed = 0; }

}  // namespace hm::scenes
