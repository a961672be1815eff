// Scene 2's flight, designed in the canal's frame round the object's steady flight: ahead of
// it low over the water looking back as it comes out of the hall's arch and passes overhead,
// a turn to chase it under the first bridge, a dive towards the water to watch it from
// below against the sky while the contrast swells, then a halt under the second bridge's
// houses to watch it sail on through the gate into the open mere.
#include <algorithm>
#include <cmath>

#include "kit/camera_poses.h"
#include "kit/slot_path.h"
#include "paths/camera_path.h"
#include "scene2/layout.h"
#include "scene2/scene2.h"

namespace hm::content::scene2 {

namespace {

constexpr int32_t kSlotLength = 43570;  // ms; the path is sampled over the whole slot
constexpr int kKeys = 101;              // 99 segments of 440 ms; 10 ms left at the end
constexpr int kLeftover = 10;           // ms
constexpr int32_t kSegment = kSlotLength / (kKeys - 2);

// The object's centre at a time of the slot, seconds.
Vec3 ObjectAtSeconds(float seconds) { return ObjectAt(seconds * 1000.0f / kSlotLength); }

struct Waypoint {
  float seconds;
  Vec3 eye, target;  // design frame
};

// A waypoint whose eye and target are given as offsets from where the object is then.
Waypoint Following(float seconds, Vec3 eye, Vec3 target) {
  const Vec3 object = ObjectAtSeconds(seconds);
  return {seconds, object + eye, object + target};
}

// A waypoint with a fixed eye that looks at the object (plus an offset).
Waypoint Watching(float seconds, Vec3 eye, Vec3 target) { return {seconds, eye, ObjectAtSeconds(seconds) + target}; }

std::vector<Waypoint> Flight() {
  return {
      // Ahead of the object, low over the water, looking back as it comes on.
      Watching(-2.0f, {-240, -190, 2050}, {0, 0, 0}),
      Watching(0.0f, {-250, -195, 2120}, {0, 0, 0}),
      Watching(4.0f, {-270, -205, 2240}, {0, 0, 0}),
      Watching(7.0f, {-290, -215, 2330}, {0, 20, 0}),
      // It passes overhead; the camera turns with it and sets off after it.
      Watching(9.0f, {-330, -230, 2420}, {0, 0, 0}),
      Following(10.5f, {-330, 160, -200}, {0, 0, 0}),
      Following(12.5f, {-150, 60, -650}, {30, 10, 700}),
      // The chase, swinging from side to side, under the first bridge.
      Following(14.0f, {220, -110, -900}, {0, 40, 700}),
      Following(17.0f, {-200, -140, -950}, {0, 40, 700}),
      Following(20.0f, {-260, -80, -850}, {0, 20, 600}),
      // Down towards the water to look up at it under the second bridge.
      Following(23.0f, {300, 330, -850}, {0, 0, 200}),
      Following(26.0f, {430, 380, -420}, {0, 0, 0}),
      Following(29.0f, {250, 260, -700}, {0, 0, 300}),
      // Held back, drifting on, while it sails out through the gate.
      Watching(32.5f, {150, -560, 6680}, {0, 0, 400}),
      Watching(36.0f, {80, -660, 6800}, {0, 0, 300}),
      Watching(40.0f, {0, -740, 6930}, {0, 0, 150}),
      Watching(43.6f, {-40, -800, 7050}, {0, 0, 0}),
      Watching(47.0f, {-70, -840, 7130}, {0, 0, 0}),
  };
}

// Catmull-Rom through the waypoints' points at their (uneven) times; field picks the point.
template <typename Field>
Vec3 Interpolate(const std::vector<Waypoint>& way, float seconds, Field field) {
  size_t i = 1;
  while (i + 3 < way.size() && way[i + 1].seconds < seconds) ++i;
  auto slope = [&](size_t k) {
    return (field(way[k + 1]) - field(way[k - 1])) * (1.0f / (way[k + 1].seconds - way[k - 1].seconds));
  };
  const float span = way[i + 1].seconds - way[i].seconds;
  const float u = (seconds - way[i].seconds) / span, u2 = u * u, u3 = u2 * u;
  return field(way[i]) * (2 * u3 - 3 * u2 + 1) + slope(i) * ((u3 - 2 * u2 + u) * span) +
         field(way[i + 1]) * (-2 * u3 + 3 * u2) + slope(i + 1) * ((u3 - u2) * span);
}

}  // namespace

std::vector<engine::TCameraPose> FlightPath() {
  const std::vector<Waypoint> way = Flight();
  return EvenlyKeyedPath(kSlotLength, kKeys, kLeftover, [&](int ms) {
    const float seconds = ms / 1000.0f;
    return PathKey{ToWorld(Interpolate(way, seconds, [](const Waypoint& w) { return w.eye; })),
                   ToWorld(Interpolate(way, seconds, [](const Waypoint& w) { return w.target; }))};
  });
}

std::vector<Vec3> FlightEyes() {
  const std::vector<engine::TCameraPose> keys = FlightPath();
  std::vector<Vec3> eyes;
  constexpr int32_t kFrame = 40;  // ms
  for (int32_t t = 0; t < kSlotLength; t += kFrame) {
    // As the scene samples it: segment i from key i to i + 1, forward-difference tangents.
    const int i = std::min(static_cast<int>(t / kSegment), kKeys - 3);
    const float s = static_cast<float>(t - i * kSegment) / kSegment;
    const engine::TCameraPose &a = keys[i], &b = keys[i + 1], &c = keys[i + 2];
    auto along = [&](float engine::TCameraPose::*field) {
      return paths::EvalCameraPath(a.*field, b.*field, b.*field - a.*field, c.*field - b.*field, s);
    };
    eyes.push_back(ToDesign(
        {along(&engine::TCameraPose::PosX), along(&engine::TCameraPose::PosY), along(&engine::TCameraPose::PosZ)}));
  }
  return eyes;
}

}  // namespace hm::content::scene2
