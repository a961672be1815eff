// The glow pass over the WorkBuffer.
#include "effects/glow.h"

#include "engine/painting.h"

namespace hm::effects {

void ApplyGlow(const GlowTable& table, int32_t strength) {
  // Flush point: brightness travels along chains of pairs that cross any division of the
  // rows, in table order, so the glow runs on this thread over the finished picture.
  engine::FinishPainting();
  uint8_t* pixels = engine::WorkBuffer.data();
  for (const GlowPair& pair : table) {
    // A table from a file may hold anything: pairs outside the picture are skipped.
    if (static_cast<uint32_t>(pair.destination) >= static_cast<uint32_t>(engine::WorkPixels) ||
        static_cast<uint32_t>(pair.source) >= static_cast<uint32_t>(engine::WorkPixels)) {
      continue;
    }
    const int32_t sum = pixels[pair.destination] + pixels[pair.source] * strength / 256;
    pixels[pair.destination] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
  }
}

}  // namespace hm::effects
