// The projection of camera-space points onto the 640x352 WorkBuffer, shared by the
// drawing passes, the points and the flares: column = F * x * Zoom / z + 320 and
// row = F * y * Zoom / z + 176, in extended precision, in that order of operations.
#pragma once

#include "common/extended.h"
#include "engine/camera.h"

namespace hm::engine {

// Focal factor of the triangle paths and the flares: 730/3, kept in extended precision.
inline constexpr common::Extended FocalFactor = common::Extended(730) / 3;

// Focal factor of the sky and the points: the picture diagonal sqrt(640^2 + 352^2),
// rounded to a single, over 3 (exactly 243.47119140625).
inline constexpr float PictureDiagonal = 730.41357421875f;
inline constexpr common::Extended WideFocalFactor = common::Extended(PictureDiagonal) / 3;

inline constexpr common::Extended ScreenCentreX = 320;  // column of the camera axis
inline constexpr common::Extended ScreenCentreY = 176;  // row of the camera axis

// Triangles are filled only where every corner lies beyond this camera-space z.
inline constexpr float NearLimit = 4.0f;

// Unrounded screen column and row of a camera-space point (z must not be 0).
inline common::Extended ProjectColumn(common::Extended focal, float x, float z) {
  return focal * x * Zoom / z + ScreenCentreX;
}
inline common::Extended ProjectRow(common::Extended focal, float y, float z) {
  return focal * y * Zoom / z + ScreenCentreY;
}

}  // namespace hm::engine
