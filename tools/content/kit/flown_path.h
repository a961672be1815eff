// A camera path as the show flies it: the keys of a path file sampled frame by frame with
// the show's own spline, and the view axes of each pose. For checking flights.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera.h"
#include "kit/vec3.h"

namespace hm::content {

// The pose of every frame (frameMs apart) of a slot of slotMs, sampling the path at the
// slot time divided by slowdown over a span of slotMs / slowdown, as a scene does.
std::vector<engine::TCameraPose> FlownPoses(const std::vector<engine::TCameraPose>& keys, int32_t slotMs,
                                            int32_t frameMs, int32_t slowdown = 1);

// The camera's right, down and forward directions in world space for a pose. Leaves the
// engine's camera and view matrix set to the pose (tests reset the engine view after).
struct ViewAxes {
  Vec3 right, down, forward;
};
ViewAxes AxesOf(const engine::TCameraPose& pose);

}  // namespace hm::content
