// Scene 7's three meshes: every face a patch of one of the segment's parts, placed on its
// side of the nave and in its bay.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene7/layout.h"
#include "scene7/scene7.h"

namespace hm::content::scene7 {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kArchSteps = 12;   // round a whole arch of the arcade
constexpr int kVaultSteps = 16;  // round the vault and the ribs, spring to spring
constexpr int kHoodSides = 6;

// A quad of a part, corners at the given (s, t) of its surface, texels from the same place
// in its cell, facing the way the surface faces.
void AddPatch(MeshBuilder& mesh, Part part, const Placement& where, const Vec2 (&st)[4]) {
  const Surface surface = SurfaceOf(part);
  const AtlasRect rect = CellOf(part).Rect();
  Vec3 corners[4];
  Vec2 texels[4];
  for (int k = 0; k < 4; ++k) {
    corners[k] = where.Place(surface(st[k].x, st[k].y).position);
    texels[k] = rect.At(st[k].x, st[k].y);
  }
  const Vec2 middle{(st[0].x + st[2].x) / 2, (st[0].y + st[2].y) / 2};
  mesh.AddQuad(corners, texels, where.Turn(surface(middle.x, middle.y).normal));
}

// The rectangle [s0, s1] x [t0, t1] of a part in columns x rows quads.
void AddGrid(MeshBuilder& mesh, Part part, const Placement& where, Vec2 low, Vec2 high, int columns, int rows) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const float s0 = low.x + (high.x - low.x) * c / columns, s1 = low.x + (high.x - low.x) * (c + 1) / columns;
      const float t0 = low.y + (high.y - low.y) * r / rows, t1 = low.y + (high.y - low.y) * (r + 1) / rows;
      AddPatch(mesh, part, where, {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}});
    }
  }
}

struct Bay {
  float centre;
  Part wall, intrados, parapet, coping;
};
constexpr Bay kLampBay{kLampBayZ, Part::LampBayWall, Part::LampBayIntrados, Part::LampBayParapet, Part::LampBayCoping};
constexpr Bay kDarkBay{kDarkBayZ, Part::DarkBayWall, Part::DarkBayIntrados, Part::DarkBayParapet, Part::DarkBayCoping};

// Where a point (z, y) of an arcade's face lies on its bay's wall surface.
Vec2 OnWall(const Bay& bay, float z, float y) {
  return {(z - (bay.centre - kBayLength / 2)) / kBayLength, (y - kWallTopY) / (kFloorY - kWallTopY)};
}

// Where the ray from the arch's centre at angle a (0 towards +z, pi/2 straight up) leaves
// the spandrel, the wall between the arch and the bay's edges and top.
Vec2 SpandrelEdge(const Bay& bay, float a) {
  const float dz = std::cos(a), dy = -std::sin(a);
  const float toSide = std::abs(dz) > 1e-6f ? (kBayLength / 2) / std::abs(dz) : 1e9f;
  const float toTop = -dy > 1e-6f ? (kArchSpringY - kWallTopY) / -dy : 1e9f;
  const float reach = std::min(toSide, toTop);
  return OnWall(bay, bay.centre + dz * reach, kArchSpringY + dy * reach);
}

// Half of an arcade bay: the +z half (the arch from its spring at angle 0 up to the crown)
// or the -z half (crown to the spring at pi): spandrel, pier face below the spring, arch,
// parapet and coping.
void AddArcadeHalf(MeshBuilder& mesh, const Bay& bay, bool plusZ, const Placement& where) {
  const float from = plusZ ? 0 : kPi / 2, to = plusZ ? kPi / 2 : kPi;
  // The spandrel in radial quads between the arch and the wall's edges; the corner of the
  // wall is a ray of its own, so no quad cuts across it.
  std::vector<float> angles;
  for (int k = 0; k <= kArchSteps / 2; ++k) angles.push_back(from + (to - from) * k / (kArchSteps / 2));
  const float corner = std::atan2(kArchSpringY - kWallTopY, kBayLength / 2);
  angles.push_back(plusZ ? corner : kPi - corner);
  std::sort(angles.begin(), angles.end());
  for (size_t k = 0; k + 1 < angles.size(); ++k) {
    const float a0 = angles[k], a1 = angles[k + 1];
    auto onArch = [&](float a) {
      return OnWall(bay, bay.centre + kArchRadius * std::cos(a), kArchSpringY - kArchRadius * std::sin(a));
    };
    AddPatch(mesh, bay.wall, where, {onArch(a0), onArch(a1), SpandrelEdge(bay, a1), SpandrelEdge(bay, a0)});
  }
  const float pierEdge = bay.centre + (plusZ ? 1 : -1) * kArchRadius;
  const float bayEdge = bay.centre + (plusZ ? 1 : -1) * kBayLength / 2;
  const Vec2 springAtArch = OnWall(bay, pierEdge, kArchSpringY), springAtEdge = OnWall(bay, bayEdge, kArchSpringY);
  const Vec2 footAtArch = OnWall(bay, pierEdge, kFloorY), footAtEdge = OnWall(bay, bayEdge, kFloorY);
  AddPatch(mesh, bay.wall, where, {springAtArch, springAtEdge, footAtEdge, footAtArch});

  const Vec2 archLow{plusZ ? 0.0f : 0.5f, 0}, archHigh{plusZ ? 0.5f : 1.0f, 1};
  AddGrid(mesh, bay.intrados, where, archLow, archHigh, kArchSteps / 2, 1);
  const Vec2 parapetLow{plusZ ? 0.5f : 0.0f, 0}, parapetHigh{plusZ ? 1.0f : 0.5f, 1};
  AddGrid(mesh, bay.parapet, where, parapetLow, parapetHigh, 1, 1);
  AddGrid(mesh, bay.coping, where, parapetLow, parapetHigh, 1, 1);
}

void AddPier(MeshBuilder& mesh, const Placement& where) {
  for (const Part part : {Part::PilasterFront, Part::PilasterLampSide, Part::PilasterDarkSide, Part::JambLampSide,
                          Part::JambDarkSide})
    AddGrid(mesh, part, where, {0, 0}, {1, 1}, 1, 1);
}

constexpr float kSides[] = {1.0f, -1.0f};

}  // namespace

std::vector<engine::TMeshFace> FloorFaces() {
  MeshBuilder mesh;
  AddGrid(mesh, Part::Floor, {}, {0, 0}, {1, 1}, 6, 8);
  return mesh.Faces();
}

std::vector<engine::TMeshFace> ArcadeFaces() {
  MeshBuilder mesh;
  for (const float side : kSides) {
    AddArcadeHalf(mesh, kLampBay, true, {side, 1, 0});
    AddArcadeHalf(mesh, kLampBay, false, {side, 1, 0});
    // The dark bay round z = 510 reaches into the next segment: its -z half stands at the
    // +z end of this segment, its +z half (round z = 510 - 1020) at the -z end.
    AddArcadeHalf(mesh, kDarkBay, false, {side, 1, 0});
    AddArcadeHalf(mesh, kDarkBay, true, {side, 1, -kSegmentLength});
    for (const float end : kSides) AddPier(mesh, {side, end, 0});
  }
  return mesh.Faces();
}

std::vector<engine::TMeshFace> VaultFaces() {
  MeshBuilder mesh;
  AddGrid(mesh, Part::Vault, {}, {0, 0}, {1, 1}, kVaultSteps, 4);
  for (const float end : kSides)
    for (const Part part : {Part::RibIntrados, Part::RibLampSide, Part::RibDarkSide})
      AddGrid(mesh, part, {1, end, 0}, {0, 0}, {1, 1}, kVaultSteps, 1);
  for (const float side : kSides) {
    AddGrid(mesh, Part::Chain, {side, 1, 0}, {0, 0}, {1, 1}, 1, 1);
    AddGrid(mesh, Part::Hood, {side, 1, 0}, {0, 0}, {1, 1}, kHoodSides, 1);
  }
  return mesh.Faces();
}

}  // namespace hm::content::scene7
