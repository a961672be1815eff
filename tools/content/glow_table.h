// The glow table ("glower.geometry"): 225280 pairs of (destination, source) offsets into
// the 640x352 work buffer, applied in order and in place, each adding a share of the
// source's brightness to the destination.
//
// This table makes light rays from the middle of the picture: pairs run outward ring by
// ring, and each pixel's source is its neighbour one step nearer the centre, already
// brightened by its own pair, so brightness travels outward along chains. With strength
// k/256 a bright pixel leaves a trail that fades by k/256 per step; a flat area of level p
// settles at p / (1 - k/256), so strong glows blaze bright areas to white. (Chains broken
// at random to tame that leave dark specks where they restart, and unbroken chains looked
// best.)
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
