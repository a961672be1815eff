// Finding pose angles from camera axes, and keeping path angles continuous.
#include "kit/camera_poses.h"

#include <cmath>
#include <numbers>

namespace hm::content {

engine::TCameraPose LookAt(Vec3 eye, Vec3 target, float roll) {
  const Vec3 forward = Normalized(target - eye);
  // Right is level: perpendicular to the world's down axis (+y) and to the view axis.
  Vec3 right = Cross({0, 1, 0}, forward);
  right = Length(right) > 1e-6f ? Normalized(right) : Vec3{1, 0, 0};
  Vec3 down = Cross(forward, right);
  const float c = std::cos(roll), s = std::sin(roll);
  const Vec3 rolledRight = right * c + down * s;
  down = down * c - right * s;
  right = rolledRight;
  // The view matrix has rows right, down, forward; for Ry(b)·Rx(a)·Rz(c):
  // row 1 = (cos a sin c, cos a cos c, -sin a), row 0.z = sin b cos a, row 2.z = cos b cos a.
  engine::TCameraPose pose{};
  pose.PosX = eye.x;
  pose.PosY = eye.y;
  pose.PosZ = eye.z;
  pose.RotX = static_cast<float>(-std::asin(std::fmax(-1.0f, std::fmin(1.0f, down.z))));
  pose.RotY = std::atan2(right.z, forward.z);
  pose.RotZ = std::atan2(down.x, down.y);
  return pose;
}

void UnwrapAngles(std::vector<engine::TCameraPose>& keys) {
  constexpr double kTurn = 2 * std::numbers::pi;
  auto follow = [&](float& angle, float previous) {
    angle = static_cast<float>(angle - kTurn * std::nearbyint((angle - previous) / kTurn));
  };
  for (size_t i = 1; i < keys.size(); ++i) {
    follow(keys[i].RotX, keys[i - 1].RotX);
    follow(keys[i].RotY, keys[i - 1].RotY);
    follow(keys[i].RotZ, keys[i - 1].RotZ);
  }
}

std::vector<engine::TCameraPose> LookAtPath(const std::vector<PathKey>& keys) {
  std::vector<engine::TCameraPose> poses;
  for (const PathKey& key : keys) poses.push_back(LookAt(key.eye, key.target, key.roll));
  UnwrapAngles(poses);
  return poses;
}

}  // namespace hm::content
