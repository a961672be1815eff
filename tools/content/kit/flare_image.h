// Flare images: 256x256 brightness added onto the picture around a light, square and
// scaled with distance, so the image falls to exactly 0 well inside its border.
#pragma once

#include <cstdint>

#include "content_table.h"

namespace hm::content {

struct FlareStyle {
  float core = 255.0f;     // brightness at the centre
  float coreRadius = 0.06f;  // of the bright core, as a fraction of the half-width
  float halo = 90.0f;      // brightness of the wide halo at its centre
  int rays = 0;            // number of thin rays (0: none)
  float rayLevel = 60.0f;  // brightness of a ray near the core
  uint32_t seed = 1;       // varies the rays' lengths
};

// The 65536 bytes of a flare image, row by row.
Bytes FlareImage(const FlareStyle& style);

}  // namespace hm::content
