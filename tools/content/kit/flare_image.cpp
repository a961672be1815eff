// Flare images: a bright core, a soft halo and optional rays, windowed to 0 at the rim.
#include "kit/flare_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/grey_image.h"
#include "kit/noise.h"

namespace hm::content {

Bytes FlareImage(const FlareStyle& style) {
  constexpr int kSize = 256;
  GreyImage image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Centre between the middle pixels; r = 1 at the rim of the inscribed circle.
      const float dx = (x - 127.5f) / 124.0f, dy = (y - 127.5f) / 124.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r >= 1.0f) continue;
      const float window = (1 - r * r) * (1 - r * r);
      const float core = style.core * std::exp(-(r * r) / (2 * style.coreRadius * style.coreRadius));
      const float halo = style.halo * std::exp(-r * 4.0f);
      float rays = 0;
      if (style.rays > 0) {
        const float angle = std::atan2(dy, dx);
        const float phase = angle * style.rays / (2 * std::numbers::pi_v<float>);
        const float length = 0.55f + 0.45f * (0.5f + 0.5f * TileableNoise(phase, 0.5f, {style.rays, 1}, style.seed));
        const float across = std::fabs(std::sin(angle * style.rays / 2.0f));
        rays = style.rayLevel * std::pow(1 - across, 24.0f) * std::max(0.0f, 1 - r / length);
      }
      image.At(x, y) = std::min(255.0f, (core + halo + rays) * window);
    }
  }
  return ToBytes(image);
}

}  // namespace hm::content
