// Camera poses for paths: LookAt angles checked against the engine's view matrix
// Ry(b)·Rx(a)·Rz(c), and angle unwrapping along a path.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kit/camera_poses.h"

namespace hm::content {
namespace {

// Rows of the engine's view matrix for the pose's angles.
struct ViewRows {
  Vec3 right, down, forward;
};

// The matrix product written out, with angles in radians. With RotY and RotZ at 0 the forward row
// is (0, sin RotX, cos RotX), so a negative RotX looks up, as y grows downward.
ViewRows Rows(const engine::TCameraPose& p) {
  const double ca = std::cos(p.RotX), sa = std::sin(p.RotX), cb = std::cos(p.RotY), sb = std::sin(p.RotY);
  const double cc = std::cos(p.RotZ), sc = std::sin(p.RotZ);
  auto v = [](double x, double y, double z) { return Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; };
  return {v(cb * cc + sb * sa * sc, -cb * sc + sb * sa * cc, sb * ca), v(ca * sc, ca * cc, -sa),
          v(-sb * cc + cb * sa * sc, sb * sc + cb * sa * cc, cb * ca)};
}

TEST(LookAt, TheTargetLandsOnTheViewAxisWithALevelHorizon) {
  struct Case {
    Vec3 eye, target;
  };
  // Includes a target straight behind the eye and targets with no z difference, where an angle
  // taken from x / z alone would fail.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 10}},         {{0, 0, 0}, {0, 0, -10}},       {{5, -400, 3}, {1000, -100, 3}},
      {{0, 0, 0}, {-3, 2, 0}},         {{0, -400, -4000}, {0, -2000, 0}}, {{100, 50, 20}, {90, 2000, 25}},
      {{0, 0, 0}, {1, -0.1f, -1}},
  };
  for (const Case& c : cases) {
    const engine::TCameraPose pose = LookAt(c.eye, c.target);
    EXPECT_EQ(pose.PosX, c.eye.x);
    EXPECT_EQ(pose.PosY, c.eye.y);
    EXPECT_EQ(pose.PosZ, c.eye.z);
    const ViewRows rows = Rows(pose);
    const Vec3 d = c.target - c.eye;
    // Dividing by the length makes the tolerance one of direction, the same for a target 1.4 units
    // away as for one 4300 away.
    EXPECT_NEAR(Dot(rows.right, d) / Length(d), 0.0f, 1e-5f);
    EXPECT_NEAR(Dot(rows.down, d) / Length(d), 0.0f, 1e-5f);
    EXPECT_NEAR(Dot(rows.forward, d) / Length(d), 1.0f, 1e-5f);
    // A camera turned upside down would pass this check too, which is why the next one is needed.
    EXPECT_NEAR(rows.right.y, 0.0f, 1e-5f);  // level: the camera's x axis is horizontal
    EXPECT_GE(rows.down.y, 0.0f);            // upright: the camera's down is the world's down
  }
}

TEST(LookAt, TheShowsUpwardGlanceOfSceneOne) {
  const engine::TCameraPose pose = LookAt({0, 0, 0}, {0, -std::sin(0.55f), std::cos(0.55f)});
  EXPECT_NEAR(pose.RotX, -0.55f, 1e-6f);
  EXPECT_NEAR(pose.RotY, 0.0f, 1e-6f);
  EXPECT_NEAR(pose.RotZ, 0.0f, 1e-6f);
}

TEST(LookAt, RollTurnsThePictureAboutTheViewAxis) {
  const engine::TCameraPose pose = LookAt({0, 0, 0}, {0, 0, 10}, 0.3f);
  const ViewRows rows = Rows(pose);
  EXPECT_NEAR(rows.forward.z, 1.0f, 1e-6f);
  // With RotX and RotY at 0 this component is -sin RotZ, so a roll of 0.3 corresponds to a RotZ of
  // -0.3.
  EXPECT_NEAR(rows.right.y, std::sin(0.3f), 1e-6f);
}

TEST(UnwrapAngles, AnglesNeverJumpByMoreThanHalfATurn) {
  // The fifth number is RotY. From 3.0 to -3.0 is a step of -6, more than half a turn, so the
  // second key becomes about 3.28. The third is only 0.5 from the second's old value, yet must
  // move as well, to about 3.78: each key follows its already unwrapped neighbour.
  std::vector<engine::TCameraPose> keys{{0, 0, 0, 0, 3.0f, 0}, {0, 0, 0, 0, -3.0f, 0}, {0, 0, 0, 0, -2.5f, 0}};
  UnwrapAngles(keys);
  const float turn = 2 * std::numbers::pi_v<float>;
  EXPECT_FLOAT_EQ(keys[0].RotY, 3.0f);
  EXPECT_NEAR(keys[1].RotY, -3.0f + turn, 1e-5f);
  EXPECT_NEAR(keys[2].RotY, -2.5f + turn, 1e-5f);
}

}  // namespace
}  // namespace hm::content
