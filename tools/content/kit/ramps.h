// Ramps for painting maps: a value held to 0..1, and the smooth Hermite step between two
// edges (0 below the first, 1 past the second; the edges may run either way).
#pragma once

#include <algorithm>

namespace hm::content {

inline float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

inline float SmoothStep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

}  // namespace hm::content
