// Extended expressions that end as a single or a whole number, with a fast form for the
// software extended type: the expression is first evaluated in double together with a
// bound on how far that can be from the extended result; when every value within the bound
// rounds to the same single (or whole number), so does the extended result, and the double
// one is taken.
// Otherwise (about one value in 25 on the show's triangles, mostly exact halfway points)
// the extended expression is evaluated. On the x87 the extended expression is always
// evaluated: it is what the hardware does fastest.
//
// The bounds: a double operation is off by at most 2^-53 of its result and an extended one
// by 2^-64; the operands (singles, whole numbers below 2^53) come in exact. An intermediate
// result that is a sum, or a product or quotient of one rounded operand and exact ones, is
// then within 2^-51.9 of its magnitude of its extended counterpart, the errors its operands
// carry included. So the sum of the magnitudes of the double intermediates times 2^-50
// (ChainError) bounds the distance between the double and the extended result with room
// to spare, which also covers the rounding of the bound's own arithmetic and of the
// interval's ends below. Each caller names its intermediates.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/extended.h"
#include "common/numbers.h"

#if defined(__wasm_simd128__) && !defined(HOLLOWMERE_PORTABLE)
#include <wasm_simd128.h>  // wasm's 128-bit vectors
#define HOLLOWMERE_WASM_SIMD_ESTIMATES 1
#endif

namespace hm::common {

inline constexpr bool SoftwareExtended = !HOLLOWMERE_X87_EXTENDED;

// A double value and how far the extended value may lie from it (infinite: no estimate;
// zero: the double value was formed exactly, and so is the extended one).
struct DoubleEstimate {
  double value;
  double error;
};

inline constexpr double NoEstimate = std::numeric_limits<double>::infinity();

// The single that every value within `error` of `value` rounds to, if they all round to
// one non-zero single (or infinity); otherwise false. Rounding to nearest never reverses an
// order, so when both ends of the interval round to one single, so does every value between
// them, a halfway point included. The error is 0 (the value is exact) or at least 2^-50 of
// |value|, as ChainError of intermediates that include the value gives it, so the ends,
// formed in double, lie several double steps either side of the value. A NaN or an
// infinite error gives two different ends; zero is left to the exact form, whose sign
// would need the exact value.
inline bool SingleWithin(double value, double error, float& single) {
  const float low = static_cast<float>(value - error);
  const float high = static_cast<float>(value + error);
  if (low != high || (BitCast<uint32_t>(low) << 1) == 0) return false;  // the shift drops the sign
  single = low;
  return true;
}

#if HOLLOWMERE_WASM_SIMD_ESTIMATES
// SingleWithin for two estimates at once, the values and their errors in the two lanes of
// pairs of doubles: true when both settle, their singles then in lanes 0 and 1 of `singles`.
inline bool SinglesWithin(v128_t values, v128_t errors, v128_t& singles) {
  const v128_t low = wasm_f32x4_demote_f64x2_zero(wasm_f64x2_sub(values, errors));
  const v128_t high = wasm_f32x4_demote_f64x2_zero(wasm_f64x2_add(values, errors));
  // Equal singles are the same single but for the two zeros, which are left out.
  const v128_t settled = wasm_v128_and(wasm_f32x4_eq(low, high), wasm_f32x4_ne(low, wasm_f32x4_splat(0)));
  singles = low;
  return (wasm_i32x4_bitmask(settled) & 3) == 3;
}

// ChainError of two intermediates, lane by lane.
inline v128_t ChainErrors(v128_t first, v128_t second) {
  return wasm_f64x2_mul(wasm_f64x2_add(wasm_f64x2_abs(first), wasm_f64x2_abs(second)), wasm_f64x2_splat(0x1p-50));
}
#endif

// The whole number nearest to every value within `error` of `value`, if they share one and
// none of them is a halfway point; magnitudes from 2^30 on are left to the exact form.
inline bool WholeWithin(double value, double error, int32_t& whole) {
  if (!(std::fabs(value) < 0x1p30)) return false;
  const int32_t nearest = RoundSmallToInt(value);
  if (!(std::fabs(value - nearest) + error < 0.5)) return false;  // value - nearest is exact
  whole = nearest;
  return true;
}

// The software type's exact form, out of line: the callers' estimates stay small, with
// no stack frame or spills for the seldom-taken exact form. The exact forms are lambdas
// that travel by value and capture their operands by value ([=]), or by reference when
// they already lie in memory (an edge's own members, a mesh's corner): an operand in a
// register captured by reference would have to be stored to memory before the estimate is
// even tried, and a lambda larger than two registers travels through memory too.
template <class Exact>
[[gnu::noinline]] float SingleFromExactForm(Exact exact) {
  return static_cast<float>(exact());
}

// float(exact()) where exact() forms an extended value (or the single it rounds to);
// `estimate()` gives the same in double with its bound, tried first with the software type.
template <class Exact, class Estimate>
inline float ExtendedToSingle(Exact exact, const Estimate& estimate) {
  if constexpr (SoftwareExtended) {
    const DoubleEstimate guess = estimate();
    float single;
    if (SingleWithin(guess.value, guess.error, single)) return single;
    return SingleFromExactForm(exact);
  }
  return static_cast<float>(exact());
}

// The bound for a chain of double operations with these intermediate results (see the top
// of this file).
template <class... Doubles>
inline double ChainError(Doubles... intermediates) {
  return (std::fabs(intermediates) + ...) * 0x1p-50;
}

}  // namespace hm::common
