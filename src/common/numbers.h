// Float-to-integer conversions that are always defined: the value is brought into the
// target's range first, and a NaN becomes 0. C++ leaves an out-of-range conversion
// undefined, and the show's data may hold anything.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/extended.h"

namespace hm::common {

// Round to nearest, ties to even (the default rounding mode), saturated to int32. On the
// x87, lrint is one fistp in that mode (inlined, since math functions are compiled not to
// set errno); elsewhere the whole number RoundToWhole gives passes through double exactly.
inline int32_t RoundToInt(Extended value) {
  if (IsNaN(value)) return 0;
  if (value >= Extended(INT32_MAX)) return INT32_MAX;
  if (value <= Extended(INT32_MIN)) return INT32_MIN;
#if HOLLOWMERE_X87_EXTENDED
  return static_cast<int32_t>(std::lrint(value));
#else
  return static_cast<int32_t>(static_cast<double>(RoundToWhole(value)));
#endif
}

// Truncate toward zero, saturated to int32.
inline int32_t TruncToInt(Extended value) {
  if (IsNaN(value)) return 0;
  if (value >= Extended(INT32_MAX)) return INT32_MAX;
  if (value <= Extended(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// A double of magnitude below 2^51 rounded to the nearest integer, ties to even: adding
// 1.5 * 2^52 leaves no fraction bits, so the sum is rounded there by the addition itself,
// and the subtraction is exact. No library call and no rounding-mode switch.
inline int32_t RoundSmallToInt(double value) {
  constexpr double shifter = 0x1.8p52;
  return static_cast<int32_t>((value + shifter) - shifter);
}

}  // namespace hm::common
