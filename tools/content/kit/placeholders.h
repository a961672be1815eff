// Plain stand-ins for content that a scene has not made yet: a map of stone blocks with
// baked light, meshes of textured boxes, and flat pictures. They have the right sizes and layouts,
// so the show runs from start to end with them.
#pragma once

#include <cstdint>
#include <vector>

#include "content_table.h"
#include "kit/vec3.h"

namespace hm::content {

// A 2048x2048 map of mid-grey stone blocks lit from the upper left, with darker joints;
// seed varies the blocks' tones and grain.
Bytes PlaceholderMap(uint32_t seed);

// An axis-aligned box, low and high corners in world units (y down).
struct Box {
  Vec3 low, high;
};

// A mesh of boxes, each face textured with one cell of a 4x4 atlas (box k uses cell k mod 16).
Bytes PlaceholderBoxes(const std::vector<Box>& boxes);

// A width x height picture, dark at the top and lighter at the bottom.
Bytes PlaceholderPicture(int width, int height);

}  // namespace hm::content
