// Scene 4's flight, designed upright as waypoints in cylinder coordinates about the dust's
// axis and turned over into the show's world: in from the dark between two pillars, up the
// stair round the column of dust, then up out of the ring to hang over the vortex looking
// down into the well while the glow swells.
#include <cmath>
#include <numbers>

#include "kit/camera_poses.h"
#include "scene4/scene4.h"
#include "scene4/layout.h"

namespace hm::content::scene4 {

namespace {

// A place given by its distance from the axis, its angle about it (degrees, measured from
// +z towards +x, growing the way the stair climbs) and its height (y down).
struct AboutAxis {
  float radius, degrees, y;
};

Vec3 Place(AboutAxis c) {
  const double a = c.degrees * kDegree;
  return {c.radius * static_cast<float>(std::sin(a)), c.y, c.radius * static_cast<float>(std::cos(a))};
}

struct Waypoint {
  float seconds;  // time into the slot, at the show's own speed
  AboutAxis eye, target;
  float bank = 0;  // roll into the turn, radians
};

// The flight. Waypoints pass the pillar gap at 225 degrees and then ride the stair at a
// steady height above its treads, so they stay clear of stone; the last one lies past the
// end of the slot, where the final keys shape the last moments.
const Waypoint kFlight[] = {
    {0.0f, {2700, 225, -60}, {150, 405, -520}},
    {5.0f, {2050, 225, -80}, {150, 405, -540}},
    {9.5f, {1250, 225, -110}, {200, 400, -560}},
    {12.5f, {840, 240, -150}, {300, 310, -330}, 0.04f},
    {16.0f, {800, 285, -200}, {250, 345, -300}, 0.08f},
    {19.5f, {780, 345, -420}, {150, 410, -520}, 0.06f},
    {23.0f, {800, 410, -680}, {60, 450, -700}, 0.04f},
    {26.5f, {820, 480, -900}, {100, 545, -860}, 0.05f},
    {30.0f, {720, 555, -1150}, {200, 635, -1050}, 0.04f},
    {33.5f, {540, 610, -1450}, {180, 695, -820}},
    {37.0f, {470, 655, -1920}, {90, 760, -350}},
    {40.5f, {455, 690, -2450}, {30, 820, 50}},
    {43.6f, {460, 712, -2780}, {0, 860, 200}},
    {46.0f, {462, 722, -2900}, {0, 880, 200}},
};
constexpr int kWaypoints = sizeof(kFlight) / sizeof(kFlight[0]);

// Catmull-Rom through the waypoints' values at their (unevenly spaced) times.
template <typename Field>
float Interpolate(float seconds, Field field) {
  int i = 0;
  while (i + 2 < kWaypoints && kFlight[i + 1].seconds < seconds) ++i;
  auto value = [&](int k) { return field(kFlight[std::clamp(k, 0, kWaypoints - 1)]); };
  auto time = [&](int k) { return kFlight[std::clamp(k, 0, kWaypoints - 1)].seconds; };
  auto slope = [&](int k) { return (value(k + 1) - value(k - 1)) / (time(k + 1) - time(k - 1)); };
  const float span = time(i + 1) - time(i);
  const float u = (seconds - time(i)) / span;
  const float u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * value(i) + (u3 - 2 * u2 + u) * span * slope(i) + (-2 * u3 + 3 * u2) * value(i + 1) +
         (u3 - u2) * span * slope(i + 1);
}

PathKey KeyAt(float seconds) {
  auto at = [&](auto member) {
    return AboutAxis{Interpolate(seconds, [&](const Waypoint& w) { return (w.*member).radius; }),
                     Interpolate(seconds, [&](const Waypoint& w) { return (w.*member).degrees; }),
                     Interpolate(seconds, [&](const Waypoint& w) { return (w.*member).y; })};
  };
  const float bank = Interpolate(seconds, [](const Waypoint& w) { return w.bank; });
  // Turned over, the picture stays upright by rolling the camera half a turn.
  return {TurnedOver(Place(at(&Waypoint::eye))), TurnedOver(Place(at(&Waypoint::target))),
          static_cast<float>(std::numbers::pi) + bank};
}

}  // namespace

std::vector<engine::TCameraPose> FlightPath() {
  // The show samples the path at half speed over 21785 ms: n keys give n - 2 segments of
  // 21785 div (n - 2) ms each, key i at i segments. What is left of the 21785 ms after the
  // last whole segment runs on past key n - 2 with an end tangent taken from a key that does
  // not exist (zeros), so n is chosen to leave next to nothing: 21785 = 99 * 220 + 5.
  constexpr int kKeys = 101;
  constexpr int kHalfSlot = 21785;
  constexpr int kSegment = kHalfSlot / (kKeys - 2);
  static_assert(kHalfSlot - (kKeys - 2) * kSegment <= 5, "the path's last moments would swerve");
  std::vector<PathKey> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back(KeyAt(2.0f * i * kSegment / 1000));
  return LookAtPath(keys);
}

}  // namespace hm::content::scene4
