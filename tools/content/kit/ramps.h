// Small ramps for shaping levels in generated pictures and maps: a clamp to 0..1 and the
// smooth Hermite step between two edges.
#pragma once

#include <algorithm>

namespace hm::content {

inline float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// 0 at edge0, 1 at edge1 (either order), smooth in between and flat at both ends.
inline float SmoothStep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

}  // namespace hm::content
