// The projection of camera-space points onto the 640x352 WorkBuffer, shared by the
// drawing passes, the points and the flares: column = F * x * Zoom / z + 320 and
// row = F * y * Zoom / z + 176, in extended precision, in that order of operations.
#pragma once

#include "engine/camera.h"

namespace hm::engine {

// Focal factor of the triangle paths and the flares: 730/3, kept in extended precision.
inline constexpr long double FocalFactor = 730.0L / 3.0L;

// Focal factor of the sky and the points: the picture diagonal sqrt(640^2 + 352^2),
// rounded to a single, over 3 (exactly 243.47119140625).
inline constexpr float PictureDiagonal = 730.41357421875f;
inline constexpr long double WideFocalFactor = static_cast<long double>(PictureDiagonal) / 3.0L;

inline constexpr long double ScreenCentreX = 320.0L;  // column of the camera axis
inline constexpr long double ScreenCentreY = 176.0L;  // row of the camera axis

// Triangles are filled only where every corner lies beyond this camera-space z.
inline constexpr float NearLimit = 4.0f;

// Unrounded screen column and row of a camera-space point (z must not be 0).
inline long double ProjectColumn(long double focal, float x, float z) {
  return focal * x * Zoom / z + ScreenCentreX;
}
inline long double ProjectRow(long double focal, float y, float z) {
  return focal * y * Zoom / z + ScreenCentreY;
}

}  // namespace hm::engine
