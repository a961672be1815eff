// The glow: brightness spread along a table of pixel pairs, in place and in table order,
// so brightness travels along chains of pairs within one call.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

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

// A table's pairs by destination, for painting the glow pixel after pixel (and in bands of
// rows). That gives the table's own result when no pair's source has been brightened by an
// earlier pair (true of the show's table, whose rays run from the rim inward) and no pixel
// is brightened twice (the show's table brightens each pixel once): every pair may then read
// its source from the picture as it was before the glow, in any order. Empty for any other
// table.
struct GlowSources {
  // Per WorkBuffer pixel, the pixel whose brightness it adds (0..225279), or WorkPixels
  // (225280) for a pixel that no pair brightens.
  std::vector<int32_t> sourceOf;
};

// The sources of `table`, or empty when its pairs must run in table order.
GlowSources GlowSourcesOf(const GlowTable& table);

// For every pair in order: destination += (source * strength) div 256, saturating at 255.
// strength is in 256ths (0..256; 256 adds the source's full brightness). `sources` are the
// table's (GlowSourcesOf); when they are not empty the glow is painted from them, with the
// same result (shared out among the painting threads in bands of rows).
void ApplyGlow(const GlowTable& table, const GlowSources& sources, int32_t strength);

}  // namespace hm::effects
