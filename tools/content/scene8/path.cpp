// Scene 8's flight: low over the basin towards the viaduct until the sun and the lamp stand
// framed in its middle arch, under that arch along the mole, a look aside at the boats and
// the quay, then on over the mole towards the lighthouse. Whenever the glow swells (a sixth, a half and
// five sixths of the slot) the camera looks straight at the lamp, so the glow's rays leave
// the light; and the camera keeps close to the line from the lamp away from the sun, so
// the lamp stands in front of the sky's sun and the two read as one light.
#include "kit/slot_path.h"
#include "kit/timed_curve.h"
#include "scene8/layout.h"

namespace hm::content::scene8 {

namespace {

struct Waypoint {
  float seconds;  // time into the slot
  Vec3 eye, target;
  float roll = 0;  // radians
};

// The last waypoint lies past the end of the slot; it shapes the last moments.
const Waypoint kFlight[] = {
    {0.0f, {-6600, 720, 3330}, kLamp},
    {3.6f, {-5300, 690, 3200}, kLamp, -0.02f},
    {7.26f, {-3950, 660, 3040}, kLamp},
    {10.5f, {-3000, 640, 3000}, kLamp},
    {14.5f, {-2450, 600, 3100}, {-1200, 590, 4300}, 0.02f},
    {18.0f, {-2150, 570, 3060}, {-300, 470, 3500}, 0.01f},
    {21.8f, {-1850, 545, 3020}, kLamp},
    {25.5f, {-1600, 525, 3070}, {-200, 480, 3500}},
    {29.0f, {-1400, 505, 3110}, {-300, 560, 4000}, 0.02f},
    {32.6f, {-1220, 485, 3070}, {0, 420, 3350}, 0.01f},
    {36.3f, {-1080, 465, 3030}, kLamp},
    {43.57f, {-850, 440, 3015}, kLamp},
    {47.0f, {-780, 436, 3012}, kLamp},
};

// One field of every waypoint as timed points, for the curve through them.
template <typename Get>
std::vector<TimedPoint> Track(Get get) {
  std::vector<TimedPoint> points;
  for (const Waypoint& w : kFlight) points.push_back({w.seconds, get(w)});
  return points;
}

}  // namespace

std::vector<engine::TCameraPose> FlightPath() {
  // 112 keys cut the slot into 110 segments of 396 ms; the 10 ms left over stay at the last
  // key but one, too short to swerve.
  const std::vector<TimedPoint> eyes = Track([](const Waypoint& w) { return w.eye; });
  const std::vector<TimedPoint> targets = Track([](const Waypoint& w) { return w.target; });
  const std::vector<TimedPoint> rolls = Track([](const Waypoint& w) { return Vec3{w.roll, 0, 0}; });
  return EvenlyKeyedPath(43570, 112, 10, [&](int ms) {
    const float seconds = static_cast<float>(ms) / 1000;
    return PathKey{CurveAt(eyes, seconds), CurveAt(targets, seconds), CurveAt(rolls, seconds).x};
  });
}

}  // namespace hm::content::scene8
