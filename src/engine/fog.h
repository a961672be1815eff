// Depth fog: every drawn pixel of the WorkBuffer is blended toward one grey level in
// proportion to its depth; background pixels (depth <= 0) are left alone.
#pragma once

#include <cstdint>

namespace hm::engine {

// k = Round(256 * density * z), clamped to 0..256; pixel := ((256 - k) * pixel + colour * k) >> 8.
// density is per world unit: the fog is complete at z = 1 / density.
void ApplyDepthFog(uint8_t colour, float density);

}  // namespace hm::engine
