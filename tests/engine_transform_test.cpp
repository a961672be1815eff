// The transform pass and the mesh copy: counts, stale faces, face selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/extended.h"
#include "engine/transform.h"
#include "engine_test_support.h"

namespace hm::engine {
namespace {

using TransformTest = testing::EngineTest;

TMesh SourceMesh;  // a test's input; static, as the record is 1.1 MB

// Fills faces 0..count-1 of SourceMesh with distinct positions and texture data.
void FillSource(int32_t count) {
  std::memset(&SourceMesh, 0, sizeof SourceMesh);
  SourceMesh.Count = count;
  for (int i = 0; i < UsedFaceCount(count); ++i) {
    for (int k = 0; k < 3; ++k) {
      SourceMesh.Faces[i].Corner[k] = {float(i), float(k) + 0.5f, float(i + k) * 2, 0.25f, 0.75f, 7, 9};
    }
    SourceMesh.Faces[i].Shade = 100;
  }
}

TEST_F(TransformTest, CountsAreStoredAndLoopsStayInsideTheRecord) {
  struct Case {
    int32_t count;
    float cornerXOfFaceOne;  // after a first transform that wrote -1 everywhere
  };
  // Count 0 and a negative count transform nothing; a count past the record is held to it.
  for (const Case& c : {Case{0, -1}, Case{-5, -1}, Case{2, 1}, Case{MaxFaces + 100, 1}}) {
    FillSource(MaxFaces);
    for (TMeshFace& f : SourceMesh.Faces) f.Corner[0].X = -1;
    SetCamera(0, 0, 0, 0, 0, 0);
    TransformMesh(SourceMesh);
    FillSource(c.count);
    TransformMesh(SourceMesh);
    EXPECT_EQ(TransformedMesh.Count, c.count);
    EXPECT_EQ(TransformedMesh.Faces[1].Corner[0].X, c.cornerXOfFaceOne) << c.count;
  }
}

TEST_F(TransformTest, IdentityCameraCopiesPositionsAndOnlyPositions) {
  FillSource(3);
  TransformMesh(SourceMesh);
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) {
      const TMeshVertex& in = SourceMesh.Faces[i].Corner[k];
      const TMeshVertex& out = TransformedMesh.Faces[i].Corner[k];
      EXPECT_EQ(out.X, in.X);
      EXPECT_EQ(out.Y, in.Y);
      EXPECT_EQ(out.Z, in.Z);
      EXPECT_EQ(out.U, 0);
      EXPECT_EQ(out.TexelV, 0);
    }
    EXPECT_EQ(TransformedMesh.Faces[i].Shade, 0);
  }
}

TEST_F(TransformTest, CameraOffsetAndTurn) {
  FillSource(1);
  SourceMesh.Faces[0].Corner[0] = {10, 25, 3, 0, 0, 0, 0};
  // RotX = pi/2 turns a point straight below the camera (+y) onto the camera's +z axis.
  SetCamera(10, 5, 3, 1.57079632679489661923f, 0, 0);
  TransformMesh(SourceMesh);
  const TMeshVertex& p = TransformedMesh.Faces[0].Corner[0];
  EXPECT_NEAR(p.X, 0, 1e-6);
  EXPECT_NEAR(p.Y, 0, 1e-5);
  EXPECT_FLOAT_EQ(p.Z, 20);
}

// Every component is the extended expression rounded once, whichever way the software
// form reaches it (the corner's shared bound, the component's own, the extended form):
// halfway points, a corner on the camera (zeros and their signs), small components of
// distant corners, and corners of every scale, under two turns and no turn.
TEST_F(TransformTest, ComponentsAreTheExtendedExpressionRounded) {
  const float halfUlp = 0x1p-24f;
  std::vector<std::array<float, 3>> corners{{1, 0, 0},     {1, 2, 3},          {0, 1, 0x1p-40f}, {0, 1, -0x1p-40f},
                                            {1e6f, 1e-3f, 3e-5f}, {-0.0f, 0, 0}, {3e38f, -3e38f, 1}, {5e-40f, 7, 0}};
  uint32_t seed = 11;
  for (int i = 0; i < 3000; ++i) {
    std::array<float, 3> c;
    for (float& v : c) {
      seed = seed * 1664525 + 1013904223;
      v = std::ldexp(static_cast<float>(seed >> 8) / 0x1p24f - 0.5f, static_cast<int>(seed % 41) - 20);
    }
    corners.push_back(c);
  }
  struct Pose {
    float x, y, z, rotX, rotY, rotZ;
  };
  // The first two poses put corner 0 at x = 1 + 2^-24 and 1 + 3 * 2^-24, halfway points; the
  // third turns by 2^-20 about x, whose cosine rounds to 1, so that corners 2 and 3 lie 2^-60
  // either side of the halfway point 1 + 2^-24, closer than double can tell; the fourth sits
  // on corner 1.
  for (const Pose& pose : {Pose{-halfUlp, 0, 0, 0, 0, 0}, Pose{-3 * halfUlp, 0, 0, 0, 0, 0},
                           Pose{0, -halfUlp, 0, 0x1p-20f, 0, 0}, Pose{1, 2, 3, 0.3f, -1.1f, 2.5f},
                           Pose{-4, 0.5f, 1e3f, 1.0e-3f, 3.1f, -0.7f}}) {
    SetCamera(pose.x, pose.y, pose.z, pose.rotX, pose.rotY, pose.rotZ);
    for (size_t first = 0; first < corners.size(); first += 999) {
      const size_t count = std::min<size_t>(999, corners.size() - first) / 3 * 3;
      SourceMesh.Count = static_cast<int32_t>(count / 3);
      for (size_t n = 0; n < count; ++n) {
        const auto& c = corners[first + n];
        SourceMesh.Faces[n / 3].Corner[n % 3] = {c[0], c[1], c[2], 0, 0, 0, 0};
      }
      TransformMesh(SourceMesh);
      for (size_t n = 0; n < count; ++n) {
        const TMeshVertex& in = SourceMesh.Faces[n / 3].Corner[n % 3];
        const TMeshVertex& out = TransformedMesh.Faces[n / 3].Corner[n % 3];
        const common::Extended dx = common::Extended(in.X) - pose.x, dy = common::Extended(in.Y) - pose.y,
                               dz = common::Extended(in.Z) - pose.z;
        const std::array<float, 3> got{out.X, out.Y, out.Z};
        for (int row = 0; row < 3; ++row) {
          const auto& r = ViewMatrix[row];
          const float expected = static_cast<float>(dx * r[0] + dy * r[1] + dz * r[2]);
          EXPECT_EQ(common::BitCast<uint32_t>(got[row]), common::BitCast<uint32_t>(expected))
              << "corner " << first + n << ", row " << row << ", camera " << pose.x;
        }
      }
    }
  }
}

TEST_F(TransformTest, SmallerMeshLeavesStaleFacesBeyondItsCount) {
  SetCamera(0, 0, 0, 0, 0, 0);
  FillSource(500);
  TransformMesh(SourceMesh);
  static TMesh before;
  before = TransformedMesh;
  FillSource(10);
  for (int i = 0; i < 10; ++i) SourceMesh.Faces[i].Corner[1].Y = 1000;
  TransformMesh(SourceMesh);
  EXPECT_EQ(TransformedMesh.Count, 10);
  EXPECT_EQ(TransformedMesh.Faces[9].Corner[1].Y, 1000);
  EXPECT_EQ(std::memcmp(&TransformedMesh.Faces[10], &before.Faces[10], sizeof(TMeshFace) * 490), 0);
}

TEST_F(TransformTest, FaceSelectionLeavesUnselectedFacesAsTheyWere) {
  FillSource(4);
  TransformMesh(SourceMesh);
  for (int i = 0; i < 4; ++i) SourceMesh.Faces[i].Corner[2].Z = 555;
  FaceSelect = 1;
  FaceFlags[2] = 1;
  TransformMesh(SourceMesh);
  EXPECT_EQ(TransformedMesh.Count, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TransformedMesh.Faces[i].Corner[2].Z == 555, i == 2) << i;
  FaceSelect = 0;  // flags are ignored when the switch is off
  TransformMesh(SourceMesh);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TransformedMesh.Faces[i].Corner[2].Z, 555) << i;
}

TEST_F(TransformTest, CopyMeshCopiesCountAndFacesOnly) {
  static TMesh destination;
  std::memset(&destination, 0x55, sizeof destination);
  FillSource(3);
  TransformMesh(SourceMesh);
  CopyMesh(TransformedMesh, destination);
  EXPECT_EQ(destination.Count, 3);
  EXPECT_EQ(std::memcmp(destination.Faces, TransformedMesh.Faces, 3 * sizeof(TMeshFace)), 0);
  EXPECT_EQ(destination.Faces[0].Corner[1].U, 0);  // a copy of the store carries no texture data
  EXPECT_EQ(destination.Faces[2].Shade, 0);
  uint8_t beyond[sizeof(TMeshFace)];
  std::memset(beyond, 0x55, sizeof beyond);
  EXPECT_EQ(std::memcmp(&destination.Faces[3], beyond, sizeof beyond), 0);
  SourceMesh.Count = MaxFaces + 1;  // a count past the record copies the record, no more
  CopyMesh(SourceMesh, destination);
  EXPECT_EQ(destination.Count, MaxFaces + 1);
}

}  // namespace
}  // namespace hm::engine
