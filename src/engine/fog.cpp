// The depth fog pass over the WorkBuffer and the DepthBuffer.
#include "engine/fog.h"

#include "common/numbers.h"
#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "engine/painting.h"

#if defined(__SSE2__) && !defined(HOLLOWMERE_PORTABLE)
#include <emmintrin.h>  // SSE2, part of every x86-64
#elif defined(__wasm_simd128__) && !defined(HOLLOWMERE_PORTABLE)
#include <wasm_simd128.h>  // wasm's 128-bit vectors
#define HOLLOWMERE_WASM_SIMD_FOG 1
#endif

namespace hm::engine {

namespace {

// A quotient strictly between 0.5 and 255.5 rounded to the nearest integer, ties to even.
uint32_t RoundShare(double quotient) {
#if defined(__SSE2__) && !defined(HOLLOWMERE_PORTABLE)
  return static_cast<uint32_t>(_mm_cvtsd_si32(_mm_set_sd(quotient)));
#else
  // From 2^52 to 2^53 the doubles are the whole numbers, with consecutive bits, and those
  // of 1.5 * 2^52 end in 52 zeros: the sum's low bits are the quotient rounded by the
  // addition itself, ties to even.
  return static_cast<uint32_t>(common::BitCast<uint64_t>(quotient + 0x1.8p52));
#endif
}

#if HOLLOWMERE_WASM_SIMD_FOG
// Two pixels' shares of fog from their w (as doubles), in the low 32 bits of each lane: the
// quotient held to 0..256 (pmax picks 0 for a NaN) and rounded, ties to even, by adding
// 1.5 * 2^52, which is what FogRows's comparisons and rounding give: 255.5 and above
// become 256, 0.5 and below 0.
v128_t FogShares(v128_t ws, double scaledDensity) {
  const v128_t quotient = wasm_f64x2_div(wasm_f64x2_splat(scaledDensity), ws);
  const v128_t held = wasm_f64x2_pmin(wasm_f64x2_pmax(wasm_f64x2_splat(0), quotient), wasm_f64x2_splat(256));
  return wasm_f64x2_add(held, wasm_f64x2_splat(0x1.8p52));
}

// Four pixels from index i fogged where their w > 0, the others kept.
void FogFourPixels(int i, uint32_t colour, double scaledDensity) {
  const v128_t w = wasm_v128_load(DepthBuffer.data() + i);
  const v128_t drawn = wasm_f32x4_gt(w, wasm_f32x4_splat(0));
  const int fogged = wasm_i32x4_bitmask(drawn);
  if (fogged == 0) return;
  const v128_t low = FogShares(wasm_f64x2_promote_low_f32x4(w), scaledDensity);
  const v128_t high = FogShares(wasm_f64x2_promote_low_f32x4(wasm_i32x4_shuffle(w, w, 2, 3, 2, 3)), scaledDensity);
  const v128_t k = wasm_i32x4_shuffle(low, high, 0, 2, 4, 6);
  const v128_t pixels = wasm_u32x4_extend_low_u16x8(wasm_u16x8_extend_low_u8x16(wasm_v128_load32_zero(WorkBuffer.data() + i)));
  const v128_t mixed = wasm_u32x4_shr(wasm_i32x4_add(wasm_i32x4_mul(wasm_i32x4_sub(wasm_i32x4_splat(256), k), pixels),
                                                     wasm_i32x4_mul(wasm_i32x4_splat(colour), k)),
                                      8);
  // The fogged lanes' levels and the others' own, as four bytes in one store: the band's
  // rows are this painter's alone, so rewriting a pixel's level leaves it as it was.
  const v128_t levels = wasm_v128_bitselect(mixed, pixels, drawn);
  wasm_v128_store32_lane(WorkBuffer.data() + i, wasm_i8x16_shuffle(levels, levels, 0, 4, 8, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
}
#endif

// The fog over rows of the picture (in the browser four pixels at a time, see FogFourPixels).
void FogRows(RowBand rows, uint8_t colour, double scaledDensity) {
  int i = rows.first * FrameWidth;
#if HOLLOWMERE_WASM_SIMD_FOG
  for (; i + 3 < (rows.last + 1) * FrameWidth; i += 4) FogFourPixels(i, colour, scaledDensity);
#endif
  for (; i < (rows.last + 1) * FrameWidth; ++i) {
    const float w = DepthBuffer[i];  // 1/z, or <= 0 where nothing was drawn
    if (!(w > 0)) continue;
    // The share of fog, Round(256 * density / w) held to 0..256. A quotient of 255.5 or more
    // rounds to 256 or more, one of 0.5 or less to 0 or less (ties to even); in between the
    // conversion instruction rounds as Round does, in the default rounding mode.
    const double quotient = scaledDensity / w;
    const uint32_t k = quotient >= 255.5   ? 256
                       : !(quotient > 0.5) ? 0
                                           : RoundShare(quotient);
    WorkBuffer[i] = static_cast<uint8_t>(((256 - k) * WorkBuffer[i] + colour * k) >> 8);
  }
}

}  // namespace

void ApplyDepthFog(uint8_t colour, float density) {
  const double scaledDensity = 256.0 * density;
  PaintRows(AllWorkRows, [=](RowBand rows) { FogRows(rows, colour, scaledDensity); });
}

}  // namespace hm::engine
