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

// A table's pairs grouped by their destination's row, for painting the glow in bands.
// That gives the table's own result only when no pair's source has been brightened by an
// earlier pair (true of the show's table, whose rays run from the rim inward): every pair
// may then read its source from the picture as it was before the glow, and only pairs
// with the same destination keep an order among themselves. Empty for any other table.
struct GlowBands {
  std::vector<GlowPair> pairs;  // the table's pairs inside the picture, by destination row, in table order within a row
  std::array<int32_t, engine::WorkHeight + 1> rowStart{};  // index in pairs of each row's first pair; [WorkHeight]: pairs.size()
};

// The bands of `table`, or empty bands when its pairs must run in table order.
GlowBands BandGlowTable(const GlowTable& table);

// For every pair in order: destination += (source * strength) div 256, saturating at 255.
// strength is in 256ths (0..256; 256 adds the source's full brightness). `bands` are the
// table's (BandGlowTable); when they are not empty the glow is painted in bands, with the
// same result (shared out among the painting threads; on one thread it still skips the
// per-pair range checks, which the bands' pairs have passed once).
void ApplyGlow(const GlowTable& table, const GlowBands& bands, int32_t strength);

}  // namespace hm::effects
