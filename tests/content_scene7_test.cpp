// Scene 7's content as the show uses it: the walk, sampled the way the scene samples it,
// keeps clear of every copy of the segment even while the copies jump sideways, stays far
// enough from the end of the row, turns smoothly and keeps the picture upright; the
// segment is lean, lies within its 1020 and faces the nave; every face takes its texels from
// its part's cell; the copies meet without a seam in the maps; the flare is soft and ends
// well inside its square.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content_test_support.h"
#include "engine/camera.h"
#include "scene7/layout.h"
#include "scene7/scene7.h"

namespace hm::content::scene7 {
namespace {

constexpr int32_t kSlotLength = 43570;  // ms
constexpr int32_t kFrame = 40;          // ms
constexpr int kSegments = 18;
constexpr float kJump = 100;            // the copies jump sideways by up to this much

std::vector<engine::TMeshFace> SegmentFaces() {
  std::vector<engine::TMeshFace> faces = FloorFaces();
  for (const auto& more : {ArcadeFaces(), VaultFaces()}) faces.insert(faces.end(), more.begin(), more.end());
  return faces;
}

std::vector<engine::TCameraPose> WalkedPoses() { return checks::SlotPoses(WalkPath(), kSlotLength, kFrame, 1); }

TEST(Scene7Content, TheWalkKeepsClearOfEveryCopyOfTheSegmentAsTheyJump) {
  const std::vector<engine::TMeshFace> faces = SegmentFaces();
  constexpr float kClearance = 120;  // world units; the picture's near limit is z = 4
  const std::vector<engine::TCameraPose> poses = WalkedPoses();
  for (size_t i = 0; i < poses.size(); ++i) {
    const Vec3 eye{poses[i].PosX, poses[i].PosY, poses[i].PosZ};
    // Segment j is the model moved by -1020 j; only the copies round the eye can come near.
    const int middle = static_cast<int>(std::lround(-eye.z / kSegmentLength));
    float nearest = 1e9f;
    for (int j = std::max(0, middle - 1); j <= std::min(kSegments - 1, middle + 1); ++j)
      for (const float jump : {-kJump, 0.0f, kJump})
        nearest = std::min(nearest, checks::DistanceToFaces(eye, faces, {jump, 0, -kSegmentLength * j}));
    ASSERT_GE(nearest, kClearance) << "at " << i * kFrame << " ms into the slot";
  }
}

TEST(Scene7Content, TheWalkStaysInTheRowWithItsEndDeepInTheFog) {
  constexpr float kRowStart = kHalfSegment;
  constexpr float kRowEnd = -kHalfSegment - (kSegments - 1) * kSegmentLength;
  constexpr float kFogDepth = 1 / 0.00015f;  // the fog is complete this far ahead
  for (const engine::TCameraPose& pose : WalkedPoses()) {
    EXPECT_LT(pose.PosZ, kRowStart);
    EXPECT_GT(pose.PosZ - kRowEnd, 0.75f * kFogDepth) << "the open end of the row shows through the fog";
  }
}

TEST(Scene7Content, TheWalkLooksDownTheHallTurnsSmoothlyAndKeepsThePictureUpright) {
  const std::vector<engine::TCameraPose> poses = WalkedPoses();
  for (size_t i = 0; i < poses.size(); ++i) {
    const checks::ViewAxes axes = checks::AxesOf(poses[i]);
    EXPECT_LT(axes.forward.z, -0.9f) << "at " << i * kFrame << " ms";
    EXPECT_GT(axes.down.y, 0.9f) << "at " << i * kFrame << " ms";
    EXPECT_LT(std::abs(axes.right.y), 0.1f) << "at " << i * kFrame << " ms";
  }
  // No more than a degree of turn from one 40 ms frame to the next.
  const checks::Turn sharpest = checks::SharpestTurn(poses);
  EXPECT_LT(sharpest.degrees, 1.0f) << "at " << sharpest.at * kFrame << " ms";
  engine::ResetEngineView();
}

struct MeshCase {
  const char* name;
  std::vector<engine::TMeshFace> (*faces)();
  int map;
};
const MeshCase kMeshes[] = {
    {"scene71.geometry", FloorFaces, 1}, {"scene72.geometry", ArcadeFaces, 2}, {"scene73.geometry", VaultFaces, 3}};

TEST(Scene7Content, EachMeshIsLeanAndKeepsEveryFaceInOneCellOfItsMap) {
  for (const MeshCase& c : kMeshes) {
    const std::vector<engine::TMeshFace> faces = c.faces();
    // The show transforms and draws each mesh eighteen times a frame.
    EXPECT_GT(faces.size(), 50u) << c.name;
    EXPECT_LE(faces.size(), 400u) << c.name;
    std::vector<Cell> cells;
    for (const Part part : kAllParts)
      if (MapOf(part) == c.map) cells.push_back(CellOf(part));
    EXPECT_EQ(checks::CellProblem(cells), "") << c.name;
    EXPECT_EQ(checks::FacesOutsideTheCells(faces, cells), 0) << c.name;
  }
}

// Every face lies within the segment's 1020 along z (the copies meet, never overlap) and
// shows its front to some place of the walk: a face wound the wrong way would be culled.
TEST(Scene7Content, TheSegmentFillsItsLengthAndFacesTheNave) {
  for (const MeshCase& c : kMeshes) {
    int hidden = 0;
    for (const engine::TMeshFace& f : c.faces()) {
      const Vec3 a = checks::PositionOf(f.Corner[0]), b = checks::PositionOf(f.Corner[1]), c3 = checks::PositionOf(f.Corner[2]);
      for (const Vec3& p : {a, b, c3}) EXPECT_LE(std::abs(p.z), kHalfSegment + 0.01f) << c.name;
      const Vec3 front = Cross(b - a, c3 - a);
      bool seen = false;
      for (const float x : {-110.0f, 110.0f})
        for (const float y : {60.0f, 190.0f})
          for (const float z : {-2000.0f, 0.0f, 2000.0f}) seen = seen || Dot(front, Vec3{x, y, a.z + z} - a) > 0;
      hidden += seen ? 0 : 1;
    }
    EXPECT_EQ(hidden, 0) << c.name;
  }
}

// Along the cell's rows that meet the next copy (its first and last row along z), the map
// shows the same stone: mean difference of a few levels at most.
TEST(Scene7Content, TheCopiesMeetWithoutASeamInTheMaps) {
  struct SeamCase {
    Part part;
    bool alongRows;  // the part's z runs down the cell (t), so its ends are the top and bottom rows
  };
  for (const SeamCase& c : {SeamCase{Part::Floor, true}, SeamCase{Part::Vault, true}}) {
    const GreyImage map = SegmentMap(MapOf(c.part));
    const AtlasRect r = CellOf(c.part).Rect();
    const int first = static_cast<int>(r.top), last = static_cast<int>(r.bottom);
    double difference = 0;
    int count = 0;
    for (int x = static_cast<int>(r.left); x <= static_cast<int>(r.right); ++x, ++count)
      difference += std::abs(map.At(x, first) - map.At(x, last));
    EXPECT_LT(difference / count, 6.0) << "part " << static_cast<int>(c.part);
  }
}

TEST(Scene7Content, TheFlareIsBrightInTheMiddleFallsSmoothlyAndEndsWellInsideItsSquare) {
  const GreyImage flare = LampFlare();
  ASSERT_EQ(flare.width, 256);
  ASSERT_EQ(flare.height, 256);
  EXPECT_GE(flare.At(128, 128), 250.0f);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const float r = std::hypot(x - 127.5f, y - 127.5f);
      if (r > 0.9f * 128) {
        EXPECT_EQ(flare.At(x, y), 0.0f) << x << ", " << y;
      }
    }
  }
  // Along each of the four half-axes from the centre it never brightens again.
  const int steps[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& step : steps) {
    for (int k = 1; k < 127; ++k) {
      const float inner = flare.At(128 + step[0] * (k - 1), 128 + step[1] * (k - 1));
      EXPECT_LE(flare.At(128 + step[0] * k, 128 + step[1] * k), inner + 0.5f) << k;
    }
  }
}

}  // namespace
}  // namespace hm::content::scene7
