// Float-to-integer conversions that are always defined: the value is brought into the
// target's range first, and a NaN becomes 0. C++ leaves an out-of-range conversion
// undefined, and the show's data may hold anything.
#pragma once

#include <cmath>
#include <cstdint>

namespace hm::common {

// Round to nearest, ties to even (the default rounding mode), saturated to int32. rint rounds
// exactly as nearbyint does (it only may raise the inexact flag) but compiles to one
// instruction instead of a library call; the whole number it gives passes through double
// exactly, whose conversion needs no switch of the x87 rounding mode.
inline int32_t RoundToInt(long double value) {
  if (!(value == value)) return 0;  // NaN
  if (value >= 2147483647.0L) return INT32_MAX;
  if (value <= -2147483648.0L) return INT32_MIN;
  return static_cast<int32_t>(static_cast<double>(std::rint(value)));
}

// Truncate toward zero, saturated to int32.
inline int32_t TruncToInt(long double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0L) return INT32_MAX;
  if (value <= -2147483648.0L) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace hm::common
