// Scene 4's content as the show uses it: the flight, sampled the way the scene samples it,
// keeps clear of the temple's stone, turns smoothly and keeps the picture upright; the
// meshes fit the record and every face takes its texels from one cell of its atlas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content_test_support.h"
#include "scene4/scene4.h"
#include "scene4/layout.h"
#include "engine/camera.h"
#include "paths/camera_path.h"
#include "scenes/show_state.h"

namespace hm::content::scene4 {
namespace {

constexpr int32_t kSlotLength = 43570;  // ms
constexpr int32_t kHalfSlot = 21785;    // the scene flies its path at half speed
constexpr int32_t kFrame = 40;          // ms

// The camera pose of every frame of the slot, sampled as the scene samples it.
std::vector<engine::TCameraPose> FlownPoses() {
  const std::vector<engine::TCameraPose> keys = FlightPath();
  auto path = std::make_unique<paths::TCameraPath>();
  path->Count = static_cast<int32_t>(keys.size());
  std::copy(keys.begin(), keys.end(), path->Keys);
  std::vector<engine::TCameraPose> poses;
  for (int32_t t = 0; t < kSlotLength; t += kFrame) {
    paths::SampleCameraPath(*path, t / 2, kHalfSlot);
    poses.push_back({scenes::CamX, scenes::CamY, scenes::CamZ, scenes::CamRotX, scenes::CamRotY, scenes::CamRotZ});
  }
  return poses;
}

struct ViewAxes {
  Vec3 right, down, forward;
};

ViewAxes AxesOf(const engine::TCameraPose& pose) {
  engine::SetCamera(pose.PosX, pose.PosY, pose.PosZ, pose.RotX, pose.RotY, pose.RotZ);
  engine::BuildViewMatrix();
  const auto& m = engine::ViewMatrix;
  return {{m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]}, {m[2][0], m[2][1], m[2][2]}};
}

TEST(Scene4Content, TheFlightKeepsClearOfTheStoneAllSlotLong) {
  std::vector<engine::TMeshFace> faces = PillarRingFaces();
  const std::vector<engine::TMeshFace> more = FloorAndStairFaces();
  faces.insert(faces.end(), more.begin(), more.end());
  constexpr float kClearance = 100;  // world units; the picture's near limit is z = 4
  const checks::Approach nearest = checks::NearestApproach(FlownPoses(), faces);
  EXPECT_GE(nearest.distance, kClearance) << "at " << nearest.at * kFrame << " ms into the slot";
}

TEST(Scene4Content, TheFlightTurnsSmoothlyAndKeepsThePictureUpright) {
  const std::vector<engine::TCameraPose> poses = FlownPoses();
  ViewAxes previous = AxesOf(poses.front());
  for (size_t i = 0; i < poses.size(); ++i) {
    const ViewAxes axes = AxesOf(poses[i]);
    // Turned over, the world's -y is up on the screen: the camera's down points along +y
    // of the upright design, and its x axis stays near level (a little bank in the turns).
    EXPECT_GT(TurnedOver(axes.down).y, 0.1f) << "at " << i * kFrame << " ms";
    EXPECT_LT(std::abs(axes.right.y), 0.1f) << "at " << i * kFrame << " ms";
    // No more than 1.5 degrees of turn from one 40 ms frame to the next.
    EXPECT_GT(Dot(axes.forward, previous.forward), std::cos(1.5f * std::numbers::pi_v<float> / 180))
        << "at " << i * kFrame << " ms";
    previous = axes;
  }
  engine::ResetEngineView();
}

struct MeshCase {
  const char* name;
  std::vector<engine::TMeshFace> (*faces)();
  std::vector<Cell> cells;
};

std::vector<MeshCase> MeshCases() {
  std::vector<Cell> pillarCells{kBeamCell};
  for (int v = 0; v < 2; ++v) pillarCells.insert(pillarCells.end(), {kShaftCells[v], kCapitalCells[v], kBaseCells[v]});
  std::vector<Cell> floorCells{kFloorCell, kDaisCell, kWellCell, kKerbCell, kStairEndCell};
  floorCells.insert(floorCells.end(), std::begin(kTreadCells), std::end(kTreadCells));
  floorCells.insert(floorCells.end(), std::begin(kStairCells) + 1, std::end(kStairCells));
  return {{"scene4.geometry", PillarRingFaces, pillarCells}, {"scene4add.geometry", FloorAndStairFaces, floorCells}};
}

bool Inside(const Cell& cell, float column, float row) {
  const AtlasRect r = cell.Rect();
  return column >= r.left - 0.5f && column <= r.right + 0.5f && row >= r.top - 0.5f && row <= r.bottom + 0.5f;
}

TEST(Scene4Content, MeshesFitTheRecordAndEachFaceKeepsToOneCellOfItsAtlas) {
  for (const MeshCase& c : MeshCases()) {
    const std::vector<engine::TMeshFace> faces = c.faces();
    EXPECT_GT(faces.size(), 1000u) << c.name;
    EXPECT_LE(faces.size(), static_cast<size_t>(engine::MaxFaces)) << c.name;
    for (size_t i = 0; i < c.cells.size(); ++i) {
      const Cell& a = c.cells[i];
      EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.left + a.width <= kAtlasSize && a.top + a.height <= kAtlasSize) << c.name;
      for (size_t j = i + 1; j < c.cells.size(); ++j) {
        const Cell& b = c.cells[j];
        const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left || a.top + a.height <= b.top ||
                           b.top + b.height <= a.top;
        EXPECT_TRUE(apart) << c.name << ": cells " << i << " and " << j << " overlap";
      }
    }
    int strays = 0;
    for (const engine::TMeshFace& f : faces) {
      const bool inOneCell = std::any_of(c.cells.begin(), c.cells.end(), [&](const Cell& cell) {
        return std::all_of(std::begin(f.Corner), std::end(f.Corner), [&](const engine::TMeshVertex& v) {
          return Inside(cell, v.U * (kAtlasSize - 1), v.V * (kAtlasSize - 1));
        });
      });
      strays += inOneCell ? 0 : 1;
    }
    EXPECT_EQ(strays, 0) << c.name;
  }
}

}  // namespace
}  // namespace hm::content::scene4
