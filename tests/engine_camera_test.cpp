// The view state: camera setter, rotation matrix, start values and projection constants.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/projection.h"
#include "engine_test_support.h"

namespace hm::engine {
namespace {

using testing::EngineTest;

using CameraTest = EngineTest;

TEST_F(CameraTest, StartValuesAndSetCameraLeavesTheMatrixAlone) {
  EXPECT_EQ(Zoom, 1.0f);
  EXPECT_EQ(SubdivisionLimit, 10);
  SetCamera(1, 2, 3, 0.5f, 0.25f, 0.125f);
  EXPECT_EQ(EngineCamera.PosX, 1);
  EXPECT_EQ(EngineCamera.PosZ, 3);
  EXPECT_EQ(EngineCamera.RotY, 0.25f);
  EXPECT_EQ(EngineCamera.RotZ, 0.125f);
  EXPECT_EQ(ViewMatrix, TMatrix4{});
}

TEST_F(CameraTest, MatrixAtKnownAngles) {
  const float halfPi = std::numbers::pi_v<float> / 2;
  const float cosHalfPi = static_cast<float>(common::Cos(halfPi));  // about -4.4e-8
  struct Case {
    float rotX, rotY, rotZ;
    TMatrix4 expected;
  };
  const Case cases[] = {
      {0, 0, 0, {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}}}},
      // RotX = pi/2: row 1 becomes (0, 0, -1) and row 2 (0, 1, 0), up to the rounding of cos.
      {halfPi, 0, 0, {{{1, 0, 0, 0}, {0, cosHalfPi, -1, 0}, {0, 1, cosHalfPi, 0}, {0, 0, 0, 0}}}},
      // RotY = pi/2: the camera looks along world -x.
      {0, halfPi, 0, {{{cosHalfPi, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, cosHalfPi, 0}, {0, 0, 0, 0}}}},
  };
  for (const Case& c : cases) {
    SetCamera(7, 8, 9, c.rotX, c.rotY, c.rotZ);
    BuildViewMatrix();
    EXPECT_EQ(ViewMatrix, c.expected) << c.rotX << " " << c.rotY;
  }
}

TEST_F(CameraTest, MatrixIsRyRxRz) {
  const float a = 0.3f, b = -1.1f, c = 2.5f;
  SetCamera(0, 0, 0, a, b, c);
  BuildViewMatrix();
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
               sc = std::sin(c);
  const double expected[3][3] = {{cb * cc + sb * sa * sc, -cb * sc + sb * sa * cc, sb * ca},
                                 {ca * sc, ca * cc, -sa},
                                 {-sb * cc + cb * sa * sc, sb * sc + cb * sa * cc, cb * ca}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(ViewMatrix[i][j], expected[i][j], 1e-6) << i << j;
    EXPECT_EQ(ViewMatrix[i][3], 0);
    EXPECT_EQ(ViewMatrix[3][i], 0);
  }
}

// The matrix is kept while the angles stay the same: built after any other angles, after
// the same ones, or after the view state was reset, it holds the same bits.
TEST_F(CameraTest, MatrixFollowsTheAnglesWhateverCameBefore) {
  const std::array<std::array<float, 3>, 4> angles{{{0.3f, -1.1f, 2.5f}, {0, 0, 0}, {0.3f, -1.1f, 2.6f}, {-0.0f, 0.5f, -0.0f}}};
  const auto matrixFor = [](const std::array<float, 3>& a, float position) {
    SetCamera(position, 0, 0, a[0], a[1], a[2]);
    BuildViewMatrix();
    return ViewMatrix;
  };
  std::vector<TMatrix4> first;
  for (const auto& a : angles) first.push_back(matrixFor(a, 0));
  for (size_t i = 0; i < angles.size(); ++i) {
    for (size_t j = 0; j < angles.size(); ++j) {
      matrixFor(angles[i], 1);
      const TMatrix4 after = matrixFor(angles[j], 2);
      EXPECT_EQ(std::memcmp(&after, &first[j], sizeof after), 0) << j << " after " << i;
    }
    ResetEngineView();
    const TMatrix4 afterReset = matrixFor(angles[i], 3);
    EXPECT_EQ(std::memcmp(&afterReset, &first[i], sizeof afterReset), 0) << i << " after a reset";
  }
}

TEST(Projection, WideFocalFactorIsTheRoundedDiagonalOverThree) {
  EXPECT_EQ(PictureDiagonal, static_cast<float>(common::Sqrt(533504)));
  EXPECT_EQ(WideFocalFactor.exact, common::Extended(243.47119140625));
}

TEST_F(CameraTest, ProjectionScalesOffsetsWithZoom) {
  struct Case {
    float zoom;
    double column, row;
  };
  // A point at (30, -60, 730) lies 10 columns right of and 20 rows above the centre at zoom 1.
  for (const Case& c : {Case{1.0f, 330, 156}, Case{0.5f, 325, 166}, Case{0.75f, 327.5, 161}}) {
    Zoom = c.zoom;
    EXPECT_NEAR(static_cast<double>(ProjectColumn(FocalFactor, 30, 730).Value()), c.column, 1e-12) << c.zoom;
    EXPECT_NEAR(static_cast<double>(ProjectRow(FocalFactor, -60, 730).Value()), c.row, 1e-12) << c.zoom;
    EXPECT_EQ(ProjectColumn(FocalFactor, 0, 5).Rounded(), 320);  // the axis, at any zoom
  }
}

}  // namespace
}  // namespace hm::engine
