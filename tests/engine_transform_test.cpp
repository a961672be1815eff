// The transform pass and the mesh copy: counts, stale faces, face selection.
#include <gtest/gtest.h>

#include <cstring>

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
