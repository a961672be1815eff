// The glow: brightness spread along a table of pixel pairs, in place and in table order,
// so brightness travels along chains of pairs within one call.
#pragma once

#include <array>
#include <cstdint>

#include "engine/frame_buffers.h"

namespace hm::effects {

// One pair of offsets into the WorkBuffer (0..225279 each; other values are skipped).
struct GlowPair {
  int32_t destination;  // the pixel that is brightened
  int32_t source;       // the pixel whose brightness is added
};
static_assert(sizeof(GlowPair) == 8);

inline constexpr int GlowPairCount = engine::WorkPixels;  // 225280 pairs, 1802240 bytes
using GlowTable = std::array<GlowPair, GlowPairCount>;

// For every pair in order: destination += (source * strength) div 256, saturating at 255.
// strength is in 256ths (0..256; 256 adds the source's full brightness).
void ApplyGlow(const GlowTable& table, int32_t strength);

}  // namespace hm::effects
