// Camera poses for the show's paths. The engine's view matrix is Ry(b)·Rx(a)·Rz(c) of the
// pose's angles (a = RotX, b = RotY, c = RotZ), so a level camera that looks along +x and
// tilts down needs all three angles; LookAt finds them from an eye and a target.
#pragma once

#include <vector>

#include "engine/camera.h"
#include "kit/vec3.h"

namespace hm::content {

// The pose at eye that looks at target with the picture's horizon level, then rolled by
// roll radians about the view axis (the camera's x axis dips towards +y by that angle).
engine::TCameraPose LookAt(Vec3 eye, Vec3 target, float roll = 0.0f);

// Adds whole turns to the angles of each key so that no angle moves by more than half a
// turn from one key to the next: the path spline interpolates angles without wrapping.
void UnwrapAngles(std::vector<engine::TCameraPose>& keys);

// A path of LookAt keys, one per (eye, target) pair, with its angles unwrapped.
struct PathKey {
  Vec3 eye, target;
  float roll = 0.0f;
};
std::vector<engine::TCameraPose> LookAtPath(const std::vector<PathKey>& keys);

}  // namespace hm::content
