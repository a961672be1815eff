// The depth fog pass over the WorkBuffer and the DepthBuffer.
#include "engine/fog.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/frame_buffers.h"

namespace hm::engine {

void ApplyDepthFog(uint8_t colour, float density) {
  const double scaledDensity = 256.0 * density;
  for (int i = 0; i < WorkPixels; ++i) {
    const float w = DepthBuffer[i];  // 1/z, or <= 0 where nothing was drawn
    if (!(w > 0)) continue;
    const double share = std::nearbyint(scaledDensity / w);
    const uint32_t k = share >= 256 ? 256 : share <= 0 ? 0 : static_cast<uint32_t>(share);
    WorkBuffer[i] = static_cast<uint8_t>(((256 - k) * WorkBuffer[i] + colour * k) >> 8);
  }
}

}  // namespace hm::engine
