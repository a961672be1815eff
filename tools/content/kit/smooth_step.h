// Shaping numbers for baked maps: clamping to 0..1 and the smooth step between two edges.
#pragma once

#include <algorithm>

namespace hm::content {

inline float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// 0 below edge0, 1 above edge1, and a smooth (cubic) rise between them.
inline float SmoothStep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

}  // namespace hm::content
