// The bottom fade and its 128 factors, computed once.
#include "effects/bottom_fade.h"

#include "common/numbers.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/frame_buffers.h"
#include "engine/painting.h"

namespace hm::effects {
namespace {

std::array<uint8_t, FadeRows> ComputeFactors() {
  std::array<uint8_t, FadeRows> factors{};
  for (int i = 0; i < FadeRows; ++i) {
    const common::Extended angle = i * common::ExtendedPi / 127 / 2;
    // At i = 0 the cosine is 1, giving 255; at i = 127 the angle is a quarter turn, giving 255 -
    // 255 = 0.
    factors[i] = static_cast<uint8_t>(255 - common::RoundToInt(255 - 255 * common::Cos(angle)));
  }
  return factors;
}

// Const once filled at program start, so bands painted on several threads can read it without a
// lock.
const std::array<uint8_t, FadeRows> Factors = ComputeFactors();

}  // namespace

uint8_t FadeFactor(int i) { return Factors[i]; }

void FadeBottom() {
  engine::PaintRows({FadeFirstRow, FadeFirstRow + FadeRows - 1}, [](engine::RowBand rows) {
    for (int y = rows.first; y <= rows.last; ++y) {
      uint8_t* row = engine::WorkBuffer.data() + y * engine::FrameWidth;
      const uint8_t factor = Factors[y - FadeFirstRow];
      // Works in place, so a second call darkens again; even the first row loses a little: 255 *
      // 255 / 256 = 254.
      for (int x = 0; x < engine::FrameWidth; ++x) row[x] = static_cast<uint8_t>(row[x] * factor / 256);
    }
  });
}

}  // namespace hm::effects
