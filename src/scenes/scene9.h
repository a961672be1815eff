// Scene 9's credit pictures and glow, for tests.
#pragma once

#include <cstdint>

namespace hm::scenes {

// The picture shown at t < 21785: Trunc(10 t / 21785) mod 10, a new one every 2178.5 ms.
int Scene9PictureIndex(int32_t t);

// The wave's height in rows at t < 21785: 7 (1 - phase)^6, phase the share of the
// current picture's time gone by; 7 as a picture enters, settling to 0.
float Scene9WaveHeight(int32_t t);

// The glow strength at t: Round(256 t / T), from 0 to 256.
int32_t Scene9GlowStrength(int32_t t);

}  // namespace hm::scenes
