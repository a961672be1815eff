// Small shaping functions for painting maps: clamping, smooth steps and fractions.
#pragma once

#include <algorithm>
#include <cmath>

namespace hm::content {

inline float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// 0 below edge0, 1 above edge1, a smooth cubic between (edge0 > edge1 runs the other way).
inline float SmoothStep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// The part of x after its floor, 0..1.
inline float Fract(float x) { return x - std::floor(x); }

}  // namespace hm::content
