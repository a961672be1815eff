// The glow table ("glower.geometry"): 225280 pairs of (destination, source) offsets into
// the 640x352 work buffer, applied in order and in place, each adding a share of the
// source's brightness to the destination.
//
// This table makes rays of light that burst from the middle of the picture: each pixel
// takes light from a point further in along its own ray from the centre, how far in
// varying from ray to ray (up to about a fifth of the way to the centre), so a bright
// shape throws spikes of light outward. Pairs run from the rim inward, so every source is
// read before its own pair brightens it: nothing accumulates along a ray, and at full
// strength a pixel at most doubles. (Chains of one-step sources, the other natural choice,
// turn a flat area of level p into p / (1 - strength/256): at the strengths the scenes
// use, 220 to 256, whole pictures blazed to white.)
#pragma once

#include <cstdint>
#include <vector>

#include "content_table.h"

namespace hm::content {

inline constexpr int kWorkWidth = 640;
inline constexpr int kWorkHeight = 352;

struct GlowPair {
  int32_t destination;  // offset into the work buffer, 0..225279
  int32_t source;       // likewise
};

std::vector<GlowPair> GlowPairs();

// The entry bytes: each pair as two little-endian int32, destination first.
Bytes GlowTableBytes(const std::vector<GlowPair>& pairs);

}  // namespace hm::content
