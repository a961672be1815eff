// Texture maps and their addressing: 2048x2048 bytes, texel (column c, row r) at
// r * 2048 + c, no wrapping. A texel coordinate outside 0..2047 (texture coordinates past
// 0..1, rounding at span ends, a TexelU of 2048, NaN) is held at the nearest edge, so no
// coordinate ever reads outside the map.
#pragma once

#include <array>
#include <cstdint>

#include "common/numbers.h"

#if defined(__SSE2__) && !defined(HOLLOWMERE_PORTABLE)
#include <emmintrin.h>  // SSE2, part of every x86-64
#define HOLLOWMERE_SSE2_TEXELS 1
#endif

namespace hm::engine {

inline constexpr int MapSide = 2048;
inline constexpr int MapTexels = MapSide * MapSide;  // 4194304 bytes
using TTextureMap = std::array<uint8_t, MapTexels>;

namespace texel_detail {

#if HOLLOWMERE_SSE2_TEXELS
// Offset of the texel at (column, row) = the two lanes of `columnRow`, each rounded to the
// nearest integer (ties to even, the default rounding mode) after being held to 0..2047.
// Branch-free: max picks 0 for a NaN, and both lanes convert in one instruction.
inline int OffsetOf(__m128d columnRow) {
  const __m128d held = _mm_min_pd(_mm_max_pd(columnRow, _mm_setzero_pd()), _mm_set1_pd(MapSide - 1));
  const __m128i rounded = _mm_cvtpd_epi32(held);
  const int column = _mm_cvtsi128_si32(rounded);
  const int row = _mm_cvtsi128_si32(_mm_shuffle_epi32(rounded, 1));
  return row * MapSide + column;
}
#else
// The same in plain C++, for machines without SSE2: a NaN is held at 0 as max gives it.
inline int HeldTexelIndex(double coordinate) {
  const double held = coordinate > 0 ? coordinate : 0.0;
  return common::RoundSmallToInt(held < MapSide - 1 ? held : MapSide - 1);
}
inline int OffsetOf(double column, double row) { return HeldTexelIndex(row) * MapSide + HeldTexelIndex(column); }
#endif

}  // namespace texel_detail

// Map offset of the texel at (u·w / w, v·w / w). The quotients are formed in double, which
// rounds to the same integers as extended precision for quotients of singles in range.
inline int PerspectiveTexelOffset(float uw, float vw, float w) {
#if HOLLOWMERE_SSE2_TEXELS
  return texel_detail::OffsetOf(_mm_div_pd(_mm_set_pd(vw, uw), _mm_set1_pd(w)));
#else
  return texel_detail::OffsetOf(static_cast<double>(uw) / w, static_cast<double>(vw) / w);
#endif
}

// Map offset of the texel at column u and row v.
inline int TexelOffset(float u, float v) {
#if HOLLOWMERE_SSE2_TEXELS
  return texel_detail::OffsetOf(_mm_set_pd(v, u));
#else
  return texel_detail::OffsetOf(u, v);
#endif
}

}  // namespace hm::engine
