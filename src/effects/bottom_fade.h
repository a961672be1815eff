// The bottom fade: the lowest 128 rows of the WorkBuffer darken to black along a cosine.
#pragma once

#include <cstdint>

namespace hm::effects {

inline constexpr int FadeFirstRow = 224;  // rows 224..351 are faded
inline constexpr int FadeRows = 128;

// The factor of fade row i (0..127), in 256ths: 255 - Round(255 - 255 cos(i pi / 127 / 2)).
uint8_t FadeFactor(int i);

// Row 224 + i: every pixel p becomes (p * FadeFactor(i)) div 256. Row 351 ends black.
void FadeBottom();

}  // namespace hm::effects
