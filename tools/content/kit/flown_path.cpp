// Sampling a flight the way the show does.
#include "kit/flown_path.h"

#include <algorithm>
#include <memory>

#include "paths/camera_path.h"
#include "scenes/show_state.h"

namespace hm::content {

std::vector<engine::TCameraPose> FlownPoses(const std::vector<engine::TCameraPose>& keys, int32_t slotMs,
                                            int32_t frameMs, int32_t slowdown) {
  auto path = std::make_unique<paths::TCameraPath>();
  path->Count = static_cast<int32_t>(keys.size());
  std::copy(keys.begin(), keys.end(), path->Keys);
  std::vector<engine::TCameraPose> poses;
  for (int32_t t = 0; t < slotMs; t += frameMs) {
    paths::SampleCameraPath(*path, t / slowdown, slotMs / slowdown);
    poses.push_back({scenes::CamX, scenes::CamY, scenes::CamZ, scenes::CamRotX, scenes::CamRotY, scenes::CamRotZ});
  }
  return poses;
}

ViewAxes AxesOf(const engine::TCameraPose& pose) {
  // The rows of the engine's own view matrix are the camera's axes.
  engine::SetCamera(pose.PosX, pose.PosY, pose.PosZ, pose.RotX, pose.RotY, pose.RotZ);
  engine::BuildViewMatrix();
  const auto& m = engine::ViewMatrix;
  return {{m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]}, {m[2][0], m[2][1], m[2][2]}};
}

}  // namespace hm::content
