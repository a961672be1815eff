// Scene 8's glow, for tests.
#pragma once

#include <cstdint>

namespace hm::scenes {

// The glow strength at t (ms into the slot): 225 sin^6(3 pi t / T), rounded; it swells to
// 225 at T/6, T/2 and 5T/6 and falls to 0 between.
int32_t Scene8GlowStrength(int32_t t);

}  // namespace hm::scenes
