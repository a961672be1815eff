// Scene b's content as the show uses it: the flight, sampled the way the scene samples it,
// keeps clear of the ruin, the headland and the boats, turns smoothly with a level horizon
// and holds the light in the picture once it shines; the invisible occluder never stands
// out past the wall it copies and hides the light's centre when the light begins to grow;
// the boats fit through the water gate; the meshes fit the record and each face keeps to
// one cell of its atlas.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/camera.h"
#include "engine/passes.h"
#include "engine/transform.h"
#include "paths/camera_path.h"
#include "sceneb/layout.h"
#include "sceneb/sceneb.h"
#include "scenes/show_state.h"

namespace hm::content::sceneb {
namespace {

constexpr int32_t kSlotLength = 43570;  // ms
constexpr int32_t kSecondHalf = 21785;  // ms: the occluder, the boats and the light from here on
constexpr int32_t kFrame = 40;          // ms

// An axis-aligned box that grows round the points it is given.
struct Bounds {
  Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
  void Take(Vec3 p) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  float DistanceTo(Vec3 p) const {
    return Length(p - Vec3{std::clamp(p.x, low.x, high.x), std::clamp(p.y, low.y, high.y), std::clamp(p.z, low.z, high.z)});
  }
};

std::unique_ptr<paths::TCameraPath> LoadedPath() {
  const std::vector<engine::TCameraPose> keys = FlightPath();
  auto path = std::make_unique<paths::TCameraPath>();
  path->Count = static_cast<int32_t>(keys.size());
  std::copy(keys.begin(), keys.end(), path->Keys);
  return path;
}

// The camera pose at scene time t, sampled as the scene samples it.
engine::TCameraPose PoseAt(const paths::TCameraPath& path, int32_t t) {
  paths::SampleCameraPath(path, t, kSlotLength);
  return {scenes::CamX, scenes::CamY, scenes::CamZ, scenes::CamRotX, scenes::CamRotY, scenes::CamRotZ};
}

std::vector<engine::TCameraPose> FlownPoses() {
  const auto path = LoadedPath();
  std::vector<engine::TCameraPose> poses;
  for (int32_t t = 0; t < kSlotLength; t += kFrame) poses.push_back(PoseAt(*path, t));
  return poses;
}

Vec3 EyeOf(const engine::TCameraPose& pose) { return {pose.PosX, pose.PosY, pose.PosZ}; }

// The camera's axes in world terms, the rows of its view matrix.
enum Axis { kRight, kDown, kForward };
std::array<Vec3, 3> AxesOf(const engine::TCameraPose& pose) {
  engine::SetCamera(pose.PosX, pose.PosY, pose.PosZ, pose.RotX, pose.RotY, pose.RotZ);
  engine::BuildViewMatrix();
  std::array<Vec3, 3> axes;
  for (int row = kRight; row <= kForward; ++row)
    axes[row] = {engine::ViewMatrix[row][0], engine::ViewMatrix[row][1], engine::ViewMatrix[row][2]};
  return axes;
}

TEST(SceneBContent, TheFlightKeepsClearOfTheRuinTheHeadlandAndTheBoats) {
  // The ruin with the blocks round its foot: every scenery corner near the wall's line.
  Bounds ruin, boats;
  for (const engine::TMeshFace& f : SceneryFaces()) {
    for (const engine::TMeshVertex& v : f.Corner)
      if (std::abs(v.X - kWallX) < 400) ruin.Take({v.X, v.Y, v.Z});
  }
  // Every place a boat takes: the model swept over its glide.
  for (const engine::TMeshFace& f : BoatFaces()) {
    for (const engine::TMeshVertex& v : f.Corner) {
      boats.Take({v.X, v.Y, v.Z});
      boats.Take({v.X + kGlideReach, v.Y, v.Z});
    }
  }
  constexpr float kClearance = 100;  // world units; the picture's near limit is z = 4
  const std::vector<engine::TCameraPose> poses = FlownPoses();
  for (size_t i = 0; i < poses.size(); ++i) {
    const int32_t t = static_cast<int32_t>(i) * kFrame;
    const Vec3 eye = EyeOf(poses[i]);
    EXPECT_GE(ruin.DistanceTo(eye), kClearance) << "ruin, at " << t << " ms";
    // The land (or the sea, where it lies under water) anywhere within reach below the eye.
    float ground = 0;
    for (float dx = -kClearance; dx <= kClearance; dx += kClearance / 4)
      for (float dz = -kClearance; dz <= kClearance; dz += kClearance / 4) ground = std::min(ground, LandY(eye.x + dx, eye.z + dz));
    EXPECT_LE(eye.y, ground - kClearance) << "over the land and the sea, at " << t << " ms";
    if (t >= kSecondHalf) EXPECT_GE(boats.DistanceTo(eye), kClearance) << "boats, at " << t << " ms";
  }
}

TEST(SceneBContent, TheFlightTurnsSmoothlyWithALevelHorizonAndHoldsTheLight) {
  const std::vector<engine::TCameraPose> poses = FlownPoses();
  std::array<Vec3, 3> previous = AxesOf(poses.front());
  for (size_t i = 0; i < poses.size(); ++i) {
    const int32_t t = static_cast<int32_t>(i) * kFrame;
    const std::array<Vec3, 3> axes = AxesOf(poses[i]);
    EXPECT_GT(axes[kDown].y, 0.9f) << "upright, at " << t << " ms";
    EXPECT_LT(std::abs(axes[kRight].y), 0.02f) << "level, at " << t << " ms";
    EXPECT_GT(Dot(axes[kForward], previous[kForward]), std::cos(1.0f * std::numbers::pi_v<float> / 180))
        << "no more than a degree a frame, at " << t << " ms";
    previous = axes;
    if (t < kSecondHalf) continue;
    // The light stands near the middle of the picture, where the glow's rays start.
    const Vec3 toSun = kSun - EyeOf(poses[i]);
    const float z = Dot(toSun, axes[kForward]);
    EXPECT_GT(z, 30) << "at " << t << " ms";
    EXPECT_LT(std::abs(Dot(toSun, axes[kRight]) / z), 0.1f) << "at " << t << " ms";
    EXPECT_LT(std::abs(Dot(toSun, axes[kDown]) / z), 0.1f) << "at " << t << " ms";
  }
  engine::ResetEngineView();
}

// The depth buffer that a mesh leaves on its own, drawn as the scene draws it.
std::vector<float> DepthOf(const std::vector<engine::TMeshFace>& faces, const engine::TCameraPose& pose) {
  auto mesh = std::make_unique<engine::TMesh>();
  mesh->Count = static_cast<int32_t>(faces.size());
  std::copy(faces.begin(), faces.end(), mesh->Faces);
  engine::SetCamera(pose.PosX, pose.PosY, pose.PosZ, pose.RotX, pose.RotY, pose.RotZ);
  engine::Zoom = 0.75f;
  engine::SubdivisionLimit = 7;
  engine::ClearDepthBuffer();
  engine::TransformMesh(*mesh);
  engine::DrawMeshDepthOnly();
  return {engine::DepthBuffer.begin(), engine::DepthBuffer.end()};
}

TEST(SceneBContent, TheOccluderNeverStandsOutPastTheWallAndHidesTheLightAsItBeginsToGrow) {
  const auto path = LoadedPath();
  const std::vector<engine::TMeshFace> scenery = SceneryFaces(), occluder = OccluderFaces();
  constexpr int kWidth = 640, kHeight = 352;
  for (int32_t t = kSecondHalf; t < kSlotLength; t += 1000) {
    const engine::TCameraPose pose = PoseAt(*path, t);
    const std::vector<float> seen = DepthOf(scenery, pose);
    const std::vector<float> hidden = DepthOf(occluder, pose);
    // The scenery stands in front of the occluder at a pixel when it is drawn within one
    // pixel of it and not farther, with 1% of slack (about 25 units here). The pixel of
    // slack forgives the fillers' own rounding: pixel-wide cracks between the scenery's
    // triangles (which the occluder is there to close) and faces seen edge-on, whose depth
    // comes from corners rounded to whole pixels. A band of two pixels still shows.
    auto inFront = [&](int x, int y, float depth) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u >= 0 && u < kWidth && v >= 0 && v < kHeight && seen[v * kWidth + u] >= depth * 0.99f) return true;
        }
      }
      return false;
    };
    int covered = 0, standingOut = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const float depth = hidden[y * kWidth + x];
        if (depth <= 0) continue;
        ++covered;
        if (!inFront(x, y, depth)) ++standingOut;
      }
    }
    EXPECT_GT(covered, 10000) << "the occluder is in the picture at " << t << " ms";
    EXPECT_EQ(standingOut, 0) << "at " << t << " ms";
  }
  // When the light starts to grow, its centre lies behind the occluder.
  const engine::TCameraPose start = PoseAt(*path, kSecondHalf);
  const std::vector<float> hidden = DepthOf(occluder, start);
  const std::array<Vec3, 3> axes = AxesOf(start);
  const Vec3 toSun = kSun - EyeOf(start);
  const float z = Dot(toSun, axes[kForward]);
  const long double focal = 730.0L / 3 * 0.75L;
  const int column = static_cast<int>(std::lround(focal * Dot(toSun, axes[kRight]) / z + 320));
  const int row = static_cast<int>(std::lround(focal * Dot(toSun, axes[kDown]) / z + 176));
  EXPECT_GT(hidden[row * 640 + column], 1 / z);
  engine::ResetEngineView();
}

TEST(SceneBContent, TheBoatsFitThroughTheWaterGate) {
  const float gateZ = BayMiddleZ(kGateBay);
  constexpr float kMargin = 15;
  for (const engine::TMeshFace& f : BoatFaces()) {
    for (const engine::TMeshVertex& v : f.Corner) {
      const float across = std::abs(v.Z - gateZ);
      ASSERT_LT(across + kMargin, kGateArch.halfSpan);
      const float archUnderside = kGateArch.springY - std::sqrt(std::pow(kGateArch.halfSpan, 2.0f) - across * across);
      EXPECT_GT(v.Y, archUnderside + kMargin);
      EXPECT_LE(v.Y, 0) << "the boat floats on the sea";
    }
  }
}

struct MeshCase {
  const char* name;
  std::vector<engine::TMeshFace> (*faces)();
  std::vector<Cell> cells;
};

std::vector<MeshCase> MeshCases() {
  return {{"sceneb.geometry", SceneryFaces,
           {kElevationNear.cell, kElevationFar.cell, kFlank.cell, kTops.cell, kSoffits.cell, kLand.cell}},
          {"scenebv.geometry", BoatFaces, {kHullCell, kDeckCell, kSailCell, kMastCell}}};
}

// Whether a face's three texel positions all lie in the cell's rect (half a texel of
// rounding allowed).
bool HeldBy(const Cell& cell, const engine::TMeshFace& face) {
  const AtlasRect r = cell.Rect();
  return std::all_of(std::begin(face.Corner), std::end(face.Corner), [&](const engine::TMeshVertex& v) {
    const float column = v.U * (kAtlasSize - 1), row = v.V * (kAtlasSize - 1);
    return column >= r.left - 0.5f && column <= r.right + 0.5f && row >= r.top - 0.5f && row <= r.bottom + 0.5f;
  });
}

TEST(SceneBContent, MeshesFitTheRecordAndEachFaceKeepsToOneCellOfItsAtlas) {
  EXPECT_LE(OccluderFaces().size(), static_cast<size_t>(engine::MaxFaces));
  for (const MeshCase& c : MeshCases()) {
    const std::vector<engine::TMeshFace> faces = c.faces();
    EXPECT_LE(faces.size(), static_cast<size_t>(engine::MaxFaces)) << c.name;
    // The cells lie inside the atlas, and no texel belongs to two of them.
    std::vector<uint8_t> owners(kAtlasSize * kAtlasSize, 0);
    for (const Cell& cell : c.cells) {
      ASSERT_TRUE(cell.left >= 0 && cell.top >= 0 && cell.left + cell.width <= kAtlasSize &&
                  cell.top + cell.height <= kAtlasSize) << c.name;
      for (int row = cell.top; row < cell.top + cell.height; ++row)
        for (int column = cell.left; column < cell.left + cell.width; ++column) ++owners[row * kAtlasSize + column];
    }
    EXPECT_LE(*std::max_element(owners.begin(), owners.end()), 1) << c.name << ": cells overlap";
    const auto strays = std::count_if(faces.begin(), faces.end(), [&](const engine::TMeshFace& f) {
      return std::none_of(c.cells.begin(), c.cells.end(), [&](const Cell& cell) { return HeldBy(cell, f); });
    });
    EXPECT_EQ(strays, 0) << c.name;
  }
}

}  // namespace
}  // namespace hm::content::sceneb
