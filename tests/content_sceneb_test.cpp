// Scene b's content as the show uses it: the flight, sampled the way the scene samples it,
// keeps clear of the ruin, the headland and the boats, turns smoothly with a level horizon
// and holds the light in the picture once it shines; the invisible occluder never stands
// out past the wall it copies and hides the light's centre when the light begins to grow;
// the boats fit through the water gate; the meshes fit the record and each face keeps to
// one cell of its atlas.
#include <gtest/gtest.h>

#include <algorithm>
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

Vec3 At(const engine::TMeshVertex& v) { return {v.X, v.Y, v.Z}; }

// The nearest point of triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
Vec3 ClosestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vec3 bp = p - b;
  const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vec3 cp = p - c;
  const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denominator = 1 / (va + vb + vc);
  return a + ab * (vb * denominator) + ac * (vc * denominator);
}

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

struct ViewAxes {
  Vec3 right, down, forward;
};

ViewAxes AxesOf(const engine::TCameraPose& pose) {
  engine::SetCamera(pose.PosX, pose.PosY, pose.PosZ, pose.RotX, pose.RotY, pose.RotZ);
  engine::BuildViewMatrix();
  const auto& m = engine::ViewMatrix;
  return {{m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]}, {m[2][0], m[2][1], m[2][2]}};
}

TEST(SceneBContent, TheFlightKeepsClearOfTheRuinTheHeadlandAndTheBoats) {
  const std::vector<engine::TMeshFace> faces = SceneryFaces();
  // Every place a boat takes along its track: the model's box swept over the glide.
  Vec3 boatLow{1e9f, 1e9f, 1e9f}, boatHigh{-1e9f, -1e9f, -1e9f};
  for (const engine::TMeshFace& f : BoatFaces()) {
    for (const engine::TMeshVertex& v : f.Corner) {
      boatLow = {std::min(boatLow.x, v.X), std::min(boatLow.y, v.Y), std::min(boatLow.z, v.Z)};
      boatHigh = {std::max(boatHigh.x, v.X + kGlideReach), std::max(boatHigh.y, v.Y), std::max(boatHigh.z, v.Z)};
    }
  }
  constexpr float kClearance = 100;  // world units; the picture's near limit is z = 4
  const std::vector<engine::TCameraPose> poses = FlownPoses();
  for (size_t i = 0; i < poses.size(); ++i) {
    const Vec3 eye = EyeOf(poses[i]);
    float nearest = 1e9f;
    for (const engine::TMeshFace& f : faces)
      nearest = std::min(nearest, Length(eye - ClosestOnTriangle(eye, At(f.Corner[0]), At(f.Corner[1]), At(f.Corner[2]))));
    EXPECT_GE(nearest, kClearance) << "scenery, at " << i * kFrame << " ms";
    EXPECT_LT(eye.y, 0) << "above the sea, at " << i * kFrame << " ms";
    if (static_cast<int32_t>(i) * kFrame < kSecondHalf) continue;  // the boats sail in the second half only
    const Vec3 inBoatBox{std::clamp(eye.x, boatLow.x, boatHigh.x), std::clamp(eye.y, boatLow.y, boatHigh.y),
                         std::clamp(eye.z, boatLow.z, boatHigh.z)};
    EXPECT_GE(Length(eye - inBoatBox), kClearance) << "boats, at " << i * kFrame << " ms";
  }
}

TEST(SceneBContent, TheFlightTurnsSmoothlyWithALevelHorizonAndHoldsTheLight) {
  const std::vector<engine::TCameraPose> poses = FlownPoses();
  ViewAxes previous = AxesOf(poses.front());
  for (size_t i = 0; i < poses.size(); ++i) {
    const int32_t t = static_cast<int32_t>(i) * kFrame;
    const ViewAxes axes = AxesOf(poses[i]);
    EXPECT_GT(axes.down.y, 0.9f) << "upright, at " << t << " ms";
    EXPECT_LT(std::abs(axes.right.y), 0.02f) << "level, at " << t << " ms";
    EXPECT_GT(Dot(axes.forward, previous.forward), std::cos(1.0f * std::numbers::pi_v<float> / 180))
        << "no more than a degree a frame, at " << t << " ms";
    previous = axes;
    if (t < kSecondHalf) continue;
    // The light stands near the middle of the picture, where the glow's rays start.
    const Vec3 toSun = kSun - EyeOf(poses[i]);
    const float z = Dot(toSun, axes.forward);
    EXPECT_GT(z, 30) << "at " << t << " ms";
    EXPECT_LT(std::abs(Dot(toSun, axes.right) / z), 0.1f) << "at " << t << " ms";
    EXPECT_LT(std::abs(Dot(toSun, axes.down) / z), 0.1f) << "at " << t << " ms";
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
  const ViewAxes axes = AxesOf(start);
  const Vec3 toSun = kSun - EyeOf(start);
  const float z = Dot(toSun, axes.forward);
  const long double focal = 730.0L / 3 * 0.75L;
  const int column = static_cast<int>(std::lround(focal * Dot(toSun, axes.right) / z + 320));
  const int row = static_cast<int>(std::lround(focal * Dot(toSun, axes.down) / z + 176));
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

bool Inside(const Cell& cell, float column, float row) {
  const AtlasRect r = cell.Rect();
  return column >= r.left - 0.5f && column <= r.right + 0.5f && row >= r.top - 0.5f && row <= r.bottom + 0.5f;
}

TEST(SceneBContent, MeshesFitTheRecordAndEachFaceKeepsToOneCellOfItsAtlas) {
  EXPECT_LE(OccluderFaces().size(), static_cast<size_t>(engine::MaxFaces));
  for (const MeshCase& c : MeshCases()) {
    const std::vector<engine::TMeshFace> faces = c.faces();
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
}  // namespace hm::content::sceneb
