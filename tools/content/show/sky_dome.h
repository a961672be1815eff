// The sky dome ("data/sky.obj"): a finely divided sphere of radius 1 (the show reads it
// at scale 1000) around the camera, and the layout of the sky maps that it addresses.
//
// Map layout (2048x2048, the sky pass reads it through TexelU/TexelV): column c shows the
// azimuth (c / 2047) * 2 pi - pi, measured from +z towards +x, so the middle column looks
// along +z and columns 0 and 2047 both look along -z; row r shows the direction r / 2047 * pi
// away from straight up, so row 0 is the zenith and row 2047 the nadir.
//
// The sky pass drops a face whole when a corner is nearer than z = 4; faces span 3.75
// degrees, so even at the widest zoom a dropped face lies far outside the view.
#pragma once

#include "kit/text_formats.h"
#include "kit/vec3.h"

namespace hm::content {

inline constexpr int kSkySegments = 96;  // around the vertical axis
inline constexpr int kSkyRings = 48;     // from zenith to nadir

// The world direction (unit, y down) that sky map texel (column, row) shows.
Vec3 SkyDirection(float column, float row);

// The dome in the sky format's terms: one object of kSkySegments x kSkyRings cells.
SkyObject SkyDome();

}  // namespace hm::content
