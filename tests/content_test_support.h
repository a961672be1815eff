// Helpers for the tests of a scene's content: the pose of every frame of a slot sampled as a
// scene samples its path, the camera's axes in a pose, the nearest point of a triangle (for
// the flight's clearance from the scenery), and the checks that atlas cells lie apart inside
// their map and that every face reads its texels from one of them.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <iterator>
#include <string>
#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "kit/mesh_builder.h"
#include "kit/vec3.h"
#include "paths/camera_path.h"
#include "scenes/show_state.h"

namespace hm::content::checks {

// The nearest point of triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
inline Vec3 ClosestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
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

inline Vec3 PositionOf(const engine::TMeshVertex& v) { return {v.X, v.Y, v.Z}; }

// How near the faces, moved by `moved`, come to the point eye.
inline float DistanceToFaces(Vec3 eye, const std::vector<engine::TMeshFace>& faces, Vec3 moved = {}) {
  float nearest = 1e30f;
  for (const engine::TMeshFace& f : faces) {
    const Vec3 a = PositionOf(f.Corner[0]) + moved, b = PositionOf(f.Corner[1]) + moved;
    nearest = std::min(nearest, Length(eye - ClosestOnTriangle(eye, a, b, PositionOf(f.Corner[2]) + moved)));
  }
  return nearest;
}

// The pose of every frame (frameMs apart) of a slot of slotMs, the path sampled at the
// slot time divided by slowdown over a flight of slotMs / slowdown, as the scene does.
inline std::vector<engine::TCameraPose> SlotPoses(const std::vector<engine::TCameraPose>& keys, int32_t slotMs,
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

// The camera's axes in a pose: the rows of its view matrix (this builds the engine's view).
struct ViewAxes {
  Vec3 right, down, forward;
};
inline ViewAxes AxesOf(const engine::TCameraPose& pose) {
  engine::SetCamera(pose.PosX, pose.PosY, pose.PosZ, pose.RotX, pose.RotY, pose.RotZ);
  engine::BuildViewMatrix();
  const auto& m = engine::ViewMatrix;
  return {{m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]}, {m[2][0], m[2][1], m[2][2]}};
}

// The sharpest turn of the view axis between two successive poses, in degrees, and the
// index of the later pose.
struct Turn {
  float degrees = 0;
  size_t at = 0;
};
inline Turn SharpestTurn(const std::vector<engine::TCameraPose>& poses) {
  Turn sharpest;
  for (size_t i = 1; i < poses.size(); ++i) {
    const float cosine = std::clamp(Dot(AxesOf(poses[i]).forward, AxesOf(poses[i - 1]).forward), -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * 180 / std::numbers::pi_v<float>;
    if (degrees > sharpest.degrees) sharpest = {degrees, i};
  }
  return sharpest;
}

// The nearest the flight's eye comes to the faces, and the index of that pose.
struct Approach {
  float distance = 1e9f;
  size_t at = 0;
};
inline Approach NearestApproach(const std::vector<engine::TCameraPose>& poses,
                                const std::vector<engine::TMeshFace>& faces) {
  Approach nearest;
  for (size_t i = 0; i < poses.size(); ++i) {
    const float d = DistanceToFaces({poses[i].PosX, poses[i].PosY, poses[i].PosZ}, faces);
    if (d < nearest.distance) nearest = {d, i};
  }
  return nearest;
}

// Atlas cells are any type with left, top, width, height (texels) and Rect(), the
// rectangle its faces use.

// The first problem of a set of cells: one leaving the map, or two overlapping; empty when
// there is none.
template <typename Cell>
std::string CellProblem(const std::vector<Cell>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& a = cells[i];
    if (a.left < 0 || a.top < 0 || a.left + a.width > kAtlasSize || a.top + a.height > kAtlasSize)
      return "cell " + std::to_string(i) + " leaves the map";
    for (size_t j = i + 1; j < cells.size(); ++j) {
      const Cell& b = cells[j];
      const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left || a.top + a.height <= b.top ||
                         b.top + b.height <= a.top;
      if (!apart) return "cells " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
    }
  }
  return "";
}

// How many faces do not take all three texels from inside one of the cells' rectangles.
template <typename Cell>
int FacesOutsideTheCells(const std::vector<engine::TMeshFace>& faces, const std::vector<Cell>& cells) {
  auto inside = [](const Cell& cell, const engine::TMeshVertex& v) {
    const AtlasRect r = cell.Rect();
    const float column = v.U * (kAtlasSize - 1), row = v.V * (kAtlasSize - 1);
    return column >= r.left - 0.5f && column <= r.right + 0.5f && row >= r.top - 0.5f && row <= r.bottom + 0.5f;
  };
  return static_cast<int>(std::count_if(faces.begin(), faces.end(), [&](const engine::TMeshFace& f) {
    return std::none_of(cells.begin(), cells.end(), [&](const Cell& cell) {
      return std::all_of(std::begin(f.Corner), std::end(f.Corner),
                         [&](const engine::TMeshVertex& v) { return inside(cell, v); });
    });
  }));
}

}  // namespace hm::content::checks
