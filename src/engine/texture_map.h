// Texture maps and their addressing: 2048x2048 bytes, texel (column c, row r) at
// r * 2048 + c, no wrapping. A texel coordinate outside 0..2047 (texture coordinates past
// 0..1, rounding at span ends, a TexelU of 2048, NaN) is held at the nearest edge, so no
// coordinate ever reads outside the map.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "common/numbers.h"

#if defined(__SSE2__) && !defined(HOLLOWMERE_PORTABLE)
#include <emmintrin.h>  // SSE2, part of every x86-64
#define HOLLOWMERE_SSE2_TEXELS 1
#elif defined(__aarch64__) && !defined(HOLLOWMERE_PORTABLE)
#include <arm_neon.h>  // NEON (Advanced SIMD), part of every arm64
#define HOLLOWMERE_NEON_TEXELS 1
#elif defined(__wasm_simd128__) && !defined(HOLLOWMERE_PORTABLE)
#include <wasm_simd128.h>  // wasm's 128-bit vectors, in every browser since 2021
#define HOLLOWMERE_WASM_SIMD_TEXELS 1
#endif

namespace hm::engine {

inline constexpr int MapSide = 2048;
inline constexpr int MapTexels = MapSide * MapSide;  // 4194304 bytes
using TTextureMap = std::array<uint8_t, MapTexels>;

// A texel position as a pair of doubles (column, row), and the offset of the texel there:
// each coordinate held to 0..2047 (max picks 0 for a NaN) and rounded to the nearest
// integer, ties to even. Where the machine has paired double arithmetic, both coordinates
// go through each step in one instruction, branch-free.
namespace texel_detail {

#if HOLLOWMERE_SSE2_TEXELS
using Pair = __m128d;  // column in the low lane, row in the high one
inline Pair MakePair(double column, double row) { return _mm_set_pd(row, column); }
inline Pair Divided(Pair pair, double divisor) { return _mm_div_pd(pair, _mm_set1_pd(divisor)); }
inline int OffsetOf(Pair pair) {
  const __m128d held = _mm_min_pd(_mm_max_pd(pair, _mm_setzero_pd()), _mm_set1_pd(MapSide - 1));
  const __m128i rounded = _mm_cvtpd_epi32(held);  // the default rounding mode: nearest, ties to even
  const int column = _mm_cvtsi128_si32(rounded);
  const int row = _mm_cvtsi128_si32(_mm_shuffle_epi32(rounded, 1));
  return row * MapSide + column;
}
#elif HOLLOWMERE_NEON_TEXELS
using Pair = float64x2_t;  // column in lane 0, row in lane 1
inline Pair MakePair(double column, double row) { return vsetq_lane_f64(row, vdupq_n_f64(column), 1); }
inline Pair Divided(Pair pair, double divisor) { return vdivq_f64(pair, vdupq_n_f64(divisor)); }
inline int OffsetOf(Pair pair) {
  // maxnm takes the number when one side is a NaN, so a NaN coordinate is held at 0;
  // fcvtns rounds to the nearest integer, ties to even, whatever the rounding mode.
  const float64x2_t held = vminq_f64(vmaxnmq_f64(pair, vdupq_n_f64(0)), vdupq_n_f64(MapSide - 1));
  const int64x2_t rounded = vcvtnq_s64_f64(held);
  return static_cast<int>(vgetq_lane_s64(rounded, 1)) * MapSide + static_cast<int>(vgetq_lane_s64(rounded, 0));
}
#elif HOLLOWMERE_WASM_SIMD_TEXELS
using Pair = v128_t;  // column in lane 0, row in lane 1
inline Pair MakePair(double column, double row) { return wasm_f64x2_make(column, row); }
inline Pair Divided(Pair pair, double divisor) { return wasm_f64x2_div(pair, wasm_f64x2_splat(divisor)); }
inline int OffsetOf(Pair pair) {
  // pmax(a, b) is a < b ? b : a, so pmax(0, NaN) is 0; pmin(a, b) is b < a ? b : a.
  const v128_t held = wasm_f64x2_pmin(wasm_f64x2_pmax(wasm_f64x2_splat(0), pair), wasm_f64x2_splat(MapSide - 1));
  const v128_t rounded = wasm_i32x4_trunc_sat_f64x2_zero(wasm_f64x2_nearest(held));
  return wasm_i32x4_extract_lane(rounded, 1) * MapSide + wasm_i32x4_extract_lane(rounded, 0);
}
#else
struct Pair {
  double column, row;
};
inline Pair MakePair(double column, double row) { return {column, row}; }
inline Pair Divided(Pair pair, double divisor) { return {pair.column / divisor, pair.row / divisor}; }
// Branch-free, on the bits of s = coordinate + 1.5 * 2^52 read as an unsigned integer.
// From 2^52 to 2^53 the doubles are the whole numbers, each one bit pattern after the
// last, so for a coordinate below 2^51 in magnitude the addition rounds it to the nearest
// whole number, ties to even (1.5 * 2^52 is even), and bits(s) - bits(1.5 * 2^52) is that
// number. Positive doubles' bits grow with their values, so every s from 1.5 * 2^52 + 2047
// up to +infinity gives 2047 or more, held at 2047; every other s (below 1.5 * 2^52, a
// zero, a negative value, a NaN of either sign) wraps around below 0 or lies past
// +infinity's bits, and gives 0.
inline int HeldTexelIndex(double coordinate) {
  constexpr double shifter = 0x1.8p52;
  constexpr uint64_t shifterBits = common::BitCast<uint64_t>(shifter);
  constexpr uint64_t infinityBits = common::BitCast<uint64_t>(std::numeric_limits<double>::infinity());
  const uint64_t offset = common::BitCast<uint64_t>(coordinate + shifter) - shifterBits;
  const uint64_t held = offset < MapSide - 1 ? offset : MapSide - 1;
  return offset > infinityBits - shifterBits ? 0 : static_cast<int>(held);
}
inline int OffsetOf(Pair pair) { return HeldTexelIndex(pair.row) * MapSide + HeldTexelIndex(pair.column); }
#endif

}  // namespace texel_detail

#if HOLLOWMERE_WASM_SIMD_TEXELS
// Four pixels' texel offsets at once, for the span painters' blocks of four in the browser:
// lane by lane the offsets PerspectiveTexelOffset and TexelOffset below give. Each lane is a
// single in an f32x4. Every lane is formed, drawn or not: a lane's offset always lies within
// the map. Other machines paint one pixel at a time: there blocks of four cost more
// instructions than they save (callgrind, portable build: +10-13 % in the textured filler).
inline constexpr int QuadLanes = 4;
using QuadOffsets = std::array<int, QuadLanes>;

namespace texel_detail {
// 1.5 * 2^23. From 2^23 to 2^24 the singles are the whole numbers, so a coordinate from 0
// to 2047 plus this is rounded to the nearest whole number by the addition itself, ties to
// even, and the sum's low 11 bits are that number (the bias's bits all lie above them).
inline constexpr float RoundingBias = 0x1.8p23f;

// Four coordinates held to 0..2047: pmax(a, b) is a < b ? b : a, so pmax(0, NaN) is 0;
// pmin(a, b) is b < a ? b : a.
inline v128_t Held(v128_t coordinates) {
  return wasm_f32x4_pmin(wasm_f32x4_pmax(wasm_f32x4_splat(0), coordinates), wasm_f32x4_splat(MapSide - 1));
}
inline v128_t Biased(v128_t held) { return wasm_f32x4_add(held, wasm_f32x4_splat(RoundingBias)); }

// row * 2048 + column of whole-number lanes from 0 to 2047, plain or biased: only their low
// 11 bits count (a row's bias leaves the lane when shifted by 11).
inline QuadOffsets OffsetsOf(v128_t columns, v128_t rows) {
  QuadOffsets offsets;
  const v128_t column = wasm_v128_and(columns, wasm_i32x4_splat(MapSide - 1));
  wasm_v128_store(offsets.data(), wasm_i32x4_add(wasm_i32x4_shl(rows, 11), column));
  return offsets;
}

// Two quotients held to 0..2047 and rounded, in the low two i32 lanes.
inline v128_t HeldQuotients(v128_t numerators, v128_t divisors) {
  const v128_t quotient = wasm_f64x2_div(numerators, divisors);
  const v128_t held = wasm_f64x2_pmin(wasm_f64x2_pmax(wasm_f64x2_splat(0), quotient), wasm_f64x2_splat(MapSide - 1));
  return wasm_i32x4_trunc_sat_f64x2_zero(wasm_f64x2_nearest(held));
}

// Four singles over four divisors (as doubles, lanes 0-1 and 2-3), held and rounded.
inline v128_t HeldQuotients4(v128_t numerators, v128_t divisorsLow, v128_t divisorsHigh) {
  const v128_t low = HeldQuotients(wasm_f64x2_promote_low_f32x4(numerators), divisorsLow);
  const v128_t high =
      HeldQuotients(wasm_f64x2_promote_low_f32x4(wasm_i32x4_shuffle(numerators, numerators, 2, 3, 2, 3)), divisorsHigh);
  return wasm_i32x4_shuffle(low, high, 0, 1, 4, 5);
}

// Whether a held coordinate lies within 2^-11 of a halfway point between whole numbers.
inline v128_t NearHalfway(v128_t held, v128_t biased) {
  const v128_t fraction = wasm_f32x4_sub(held, wasm_f32x4_sub(biased, wasm_f32x4_splat(RoundingBias)));  // exact
  return wasm_f32x4_gt(wasm_f32x4_abs(fraction), wasm_f32x4_splat(0.5f - 0x1p-11f));
}
}  // namespace texel_detail

// The perspective lanes' offsets from the quotients u*w / w and v*w / w taken in double, as
// PerspectiveTexelOffset takes them.
inline QuadOffsets PerspectiveTexelOffsets(v128_t uw, v128_t vw, v128_t w) {
  using namespace texel_detail;
  const v128_t wLow = wasm_f64x2_promote_low_f32x4(w);
  const v128_t wHigh = wasm_f64x2_promote_low_f32x4(wasm_i32x4_shuffle(w, w, 2, 3, 2, 3));
  return OffsetsOf(HeldQuotients4(uw, wLow, wHigh), HeldQuotients4(vw, wLow, wHigh));
}

// The same offsets by way of one reciprocal of w in singles, four lanes in one division:
// u*w * (1 / w), rounded twice by 2^-24 of its size, lies within 2^-22.9 of its size of the
// quotient, so under 2^-11.9 from it below 2048. Where every held lane lies more than 2^-11
// from a halfway point, it rounds to the whole number the quotient rounds to (and beyond the
// map's edges it is held where the quotient is). False, leaving `offsets` to the exact form,
// when a lane lies nearer (a coordinate in about a thousand, so a block in about 130), or
// when a w lies outside 2^-64..2^64 or is a NaN, where 1 / w may be subnormal or infinite.
inline bool QuickPerspectiveTexelOffsets(v128_t uw, v128_t vw, v128_t w, QuadOffsets& offsets) {
  using namespace texel_detail;
  const v128_t magnitude = wasm_f32x4_abs(w);
  const v128_t wInRange =
      wasm_v128_and(wasm_f32x4_ge(magnitude, wasm_f32x4_splat(0x1p-64f)), wasm_f32x4_le(magnitude, wasm_f32x4_splat(0x1p64f)));
  const v128_t reciprocal = wasm_f32x4_div(wasm_f32x4_splat(1), w);
  const v128_t columns = wasm_f32x4_mul(uw, reciprocal), rows = wasm_f32x4_mul(vw, reciprocal);
  const v128_t heldColumns = Held(columns), heldRows = Held(rows);
  const v128_t biasedColumns = Biased(heldColumns), biasedRows = Biased(heldRows);
  const v128_t unsure = wasm_v128_or(wasm_v128_or(NearHalfway(heldColumns, biasedColumns), NearHalfway(heldRows, biasedRows)),
                                     wasm_v128_not(wInRange));
  if (wasm_v128_any_true(unsure)) return false;
  offsets = OffsetsOf(biasedColumns, biasedRows);
  return true;
}

// The affine lanes' offsets: a single held to 0..2047 and rounded in f32x4 is what the
// double form gives it (both bounds are singles, and so is a single's nearest whole number).
inline QuadOffsets TexelOffsets(v128_t u, v128_t v) {
  using namespace texel_detail;
  return OffsetsOf(Biased(Held(u)), Biased(Held(v)));
}
#endif

// Map offset of the texel at (u·w / w, v·w / w). The quotients are formed in double, which
// rounds to the same integers as extended precision for quotients of singles in range.
inline int PerspectiveTexelOffset(float uw, float vw, float w) {
  return texel_detail::OffsetOf(texel_detail::Divided(texel_detail::MakePair(uw, vw), w));
}

// Map offset of the texel at column u and row v.
inline int TexelOffset(float u, float v) { return texel_detail::OffsetOf(texel_detail::MakePair(u, v)); }

}  // namespace hm::engine
