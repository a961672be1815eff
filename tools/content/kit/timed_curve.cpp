// The curve through timed points.
#include "kit/timed_curve.h"

#include <algorithm>

namespace hm::content {

Vec3 CurveAt(const std::vector<TimedPoint>& points, float time) {
  const int last = static_cast<int>(points.size()) - 1;
  auto point = [&](int k) { return points[std::clamp(k, 0, last)]; };
  auto tangent = [&](int k) {
    // At either end the missing neighbour is the point itself, so the tangent becomes the slope of
    // the end piece.
    const TimedPoint before = point(k - 1), after = point(k + 1);
    return (after.value - before.value) * (1 / std::max(1e-3f, after.time - before.time));
  };
  // Stops at the second-to-last point, so that point i + 1 exists for any time.
  int i = 0;
  while (i + 1 < last && points[i + 1].time <= time) ++i;
  const float span = point(i + 1).time - point(i).time;
  // Tangents are per unit of time; multiplying them by span fits them to u.
  const float u = (time - point(i).time) / span, u2 = u * u, u3 = u2 * u;
  return point(i).value * (2 * u3 - 3 * u2 + 1) + tangent(i) * ((u3 - 2 * u2 + u) * span) +
         point(i + 1).value * (-2 * u3 + 3 * u2) + tangent(i + 1) * ((u3 - u2) * span);
}

}  // namespace hm::content
