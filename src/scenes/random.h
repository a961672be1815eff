// The show's one pseudo-random generator. It starts from seed 0 and is never reseeded, so
// every run draws the same sequence; the scenes share it, so the order of draws matters.
#pragma once

#include <cstdint>

namespace hm::scenes {

// A uniform integer with 0 <= result < n: the seed advances as seed * 134775813 + 1
// (mod 2^32) and the result is the high 32 bits of n * seed.
uint32_t Random(uint32_t n);

// The generator's state, for tests and for checks of the draw order.
uint32_t RandomSeed();
void ResetRandom();  // back to seed 0

}  // namespace hm::scenes
