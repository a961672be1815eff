// A smooth curve through points given at uneven times: cubic Hermite pieces whose tangents
// come from each point's neighbours (Catmull-Rom for uneven spacing), so it passes through
// every point with a continuous velocity. Used to lay out camera flights by time.
#pragma once

#include <vector>

#include "kit/vec3.h"

namespace hm::content {

struct TimedPoint {
  float time;
  Vec3 value;
};

// The curve at time; points are in time order (at least two); times before the first or
// after the last continue the end pieces.
Vec3 CurveAt(const std::vector<TimedPoint>& points, float time);

}  // namespace hm::content
