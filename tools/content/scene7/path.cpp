// Scene 7's walk down the hall: a steady glide along the nave from the first lamp bay
// towards the far end, swaying from side to side between the lamps, rising and falling a
// little, and glancing now at one arcade, now at the other.
#include <cmath>
#include <numbers>

#include "kit/camera_poses.h"
#include "kit/slot_path.h"
#include "scene7/scene7.h"

namespace hm::content::scene7 {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// The walk at share u (0..1) of the slot, and a little past its end.
PathKey WalkAt(double u) {
  constexpr float kStartZ = 430, kLength = 12600;  // about twelve segments of the eighteen
  const double sway = kTurn * 1.25 * u + 0.4;
  const Vec3 eye{static_cast<float>(70 * std::sin(sway)), static_cast<float>(120 + 35 * std::sin(kTurn * 2 * u + 1.0)),
                 static_cast<float>(kStartZ - kLength * u)};
  const double heading = 0.28 * std::sin(kTurn * 0.9 * u + 2.0);        // radians, towards +x
  const double lift = 0.07 + 0.05 * std::sin(kTurn * 1.7 * u + 0.5);     // radians, upward
  constexpr float kAhead = 1000;
  const Vec3 target = eye + Vec3{static_cast<float>(std::sin(heading)), static_cast<float>(-std::tan(lift)),
                                 static_cast<float>(-std::cos(heading))} * kAhead;
  // Lean into the sway: the picture tilts the way the walk drifts.
  const float roll = static_cast<float>(-0.04 * std::cos(sway));
  return {eye, target, roll};
}

}  // namespace

std::vector<engine::TCameraPose> WalkPath() {
  // 43570 = 99 * 440 + 10: 101 keys leave 10 ms over.
  constexpr int kSlot = 43570;
  return EvenlyKeyedPath(kSlot, 101, 10, [](int ms) { return WalkAt(static_cast<double>(ms) / kSlot); });
}

}  // namespace hm::content::scene7
