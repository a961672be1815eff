// The depth fog pass over the WorkBuffer and the DepthBuffer.
#include "engine/fog.h"

#include "common/numbers.h"
#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "engine/painting.h"

#if defined(__SSE2__) && !defined(HOLLOWMERE_PORTABLE)
#include <emmintrin.h>  // SSE2, part of every x86-64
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

// The fog over rows of the picture.
void FogRows(RowBand rows, uint8_t colour, double scaledDensity) {
  for (int i = rows.first * FrameWidth; i < (rows.last + 1) * FrameWidth; ++i) {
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
