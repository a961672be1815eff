// Noise sampled in world units over a surface, for the grain, stains and damp of stone:
// a fine grain and a broad mottling from two tileable fBm pictures, and runs down a wall
// (the broad picture stretched along the fall).
#pragma once

#include <cstdint>

#include "kit/grey_image.h"
#include "kit/noise.h"

namespace hm::content {

// How the two pictures lie over the surface.
struct SurfaceNoiseScales {
  float grainTexelsPerUnit;  // fine picture texels per world unit
  float mottleUnits;         // world units per broad picture texel
  float runUnitsAcross;      // world units per broad texel across a run
  float runUnitsDown;        // world units per broad texel down a run (larger: stretched)
};

class SurfaceNoise {
 public:
  // The fine picture is seeded grainSeed, the broad one mottleSeed.
  SurfaceNoise(uint32_t grainSeed, uint32_t mottleSeed, SurfaceNoiseScales scales)
      : grain_(FbmImage(512, 512, 48, grainSeed, {.octaves = 4, .gain = 0.55f})),
        mottle_(FbmImage(256, 256, 4, mottleSeed, {.octaves = 5, .gain = 0.55f})),
        scales_(scales) {}

  // Values roughly -1..1 at surface coordinates (a, b), world units.
  float Grain(float a, float b) const {
    return grain_.Sample(a * scales_.grainTexelsPerUnit, b * scales_.grainTexelsPerUnit, Edge::Wrap);
  }
  float Mottle(float a, float b) const {
    return mottle_.Sample(a / scales_.mottleUnits, b / scales_.mottleUnits, Edge::Wrap);
  }
  // a across the run, b along the fall.
  float Runs(float a, float b) const {
    return mottle_.Sample(a / scales_.runUnitsAcross, b / scales_.runUnitsDown, Edge::Wrap);
  }

 private:
  GreyImage grain_;
  GreyImage mottle_;
  SurfaceNoiseScales scales_;
};

}  // namespace hm::content
