// Scene b's three meshes: the ruin and the headland (the scenery), the wall's silhouette
// as an invisible occluder, and the small sailing boat that glides in a file.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/content_random.h"
#include "sceneb/layout.h"
#include "sceneb/sceneb.h"

namespace hm::content::sceneb {

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

Vec3 At(const engine::TMeshVertex& v) { return {v.X, v.Y, v.Z}; }
float Axis(Vec3 p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// The texel that a projection gives a world point, the point brought inside its box.
Vec2 Projected(const Projection& projection, Vec3 p) {
  const float s = (Axis(p, projection.across) - projection.low.x) / (projection.high.x - projection.low.x);
  const float t = (Axis(p, projection.down) - projection.low.y) / (projection.high.y - projection.low.y);
  return projection.cell.Rect().At(std::clamp(s, 0.0f, 1.0f), std::clamp(t, 0.0f, 1.0f));
}

// The projection of a face of the ruin, chosen by the way the face looks.
const Projection& RuinProjection(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 n = Cross(b - a, c - a);
  if (std::abs(n.x) >= std::abs(n.y) && std::abs(n.x) >= std::abs(n.z))
    return (a.z + b.z + c.z) / 3 < kElevationNear.high.x ? kElevationNear : kElevationFar;
  if (std::abs(n.z) >= std::abs(n.y)) return kFlank;
  return n.y < 0 ? kTops : kSoffits;
}

// The faces of `part`, each taking its texels from the projection `choose` picks for it.
template <typename Choose>
void AddProjected(MeshBuilder& mesh, const MeshBuilder& part, Choose choose) {
  for (const engine::TMeshFace& f : part.Faces()) {
    const Vec3 a = At(f.Corner[0]), b = At(f.Corner[1]), c = At(f.Corner[2]);
    const Projection& projection = choose(a, b, c);
    mesh.AddTriangle(a, b, c, Projected(projection, a), Projected(projection, b), Projected(projection, c),
                     Cross(b - a, c - a));
  }
}

// An elevation outline (z, y) made solid between x0 and x1.
void AddUpright(MeshBuilder& mesh, const Elevation& outline, float x0, float x1) {
  // Built as a prism along z over the outline mirrored to (-z, y), then turned a quarter
  // turn about the vertical: (x, z) becomes (z, -x).
  Elevation mirrored;
  for (const Vec2& p : outline) mirrored.push_back({-p.x, p.y});
  MeshBuilder prism;
  prism.AddPrism(mirrored, x0, x1, {}, {});
  mesh.AddPlaced(prism, {{0, 0, 0}, kQuarterTurn});
}

void AddWallAndTowers(MeshBuilder& mesh) {
  for (int bay = 0; bay < kBayCount; ++bay)
    AddUpright(mesh, BayOutline(bay), kWallX - kWallHalfThickness, kWallX + kWallHalfThickness);
  for (const Tower& tower : kTowers)
    AddUpright(mesh, TowerOutline(tower), kWallX - kTowerHalfDepth, kWallX + kTowerHalfDepth);
}

// Fallen blocks half sunk along the foot of the wall, thickest under the breach, none in
// the boats' way through the water gate.
void AddRubble(MeshBuilder& mesh) {
  ContentRandom random(2401);
  constexpr int kBlocks = 70;
  for (int k = 0; k < kBlocks; ++k) {
    const bool underBreach = k % 3 == 0;
    const float z = underBreach ? BayMiddleZ(kBreachBay) + static_cast<float>(random.Between(-260, 260))
                                : static_cast<float>(random.Between(kFirstBayZ + 40, kWallEndZ - 300));
    const float side = random.Uniform() < 0.8 ? -1.0f : 1.0f;
    const float x = kWallX + side * static_cast<float>(random.Between(kWallHalfThickness + 10, 260));
    const float size = static_cast<float>(random.Between(24, underBreach ? 80 : 55));
    const float turn = static_cast<float>(random.Between(0, kQuarterTurn));
    if (std::abs(z - BayMiddleZ(kGateBay)) < kGateArch.halfSpan + 80) continue;
    MeshBuilder block;
    block.AddBox({-size, -size * static_cast<float>(random.Between(0.5, 1.1)), -size * 0.7f}, {size, 20, size * 0.7f},
                 {});
    mesh.AddPlaced(block, {{x, 0, z}, turn});
  }
}

// The headland: a grid over its box, the squares wholly under the sea left out.
void AddLand(MeshBuilder& mesh) {
  constexpr float kSquare = 100;
  const int across = static_cast<int>((kLandFarX - kLandNearX) / kSquare);
  const int down = static_cast<int>((kLandFarZ - kLandNearZ) / kSquare);
  auto point = [](int i, int j) {
    const float x = kLandNearX + i * kSquare, z = kLandNearZ + j * kSquare;
    return Vec3{x, LandY(x, z), z};
  };
  for (int j = 0; j < down; ++j) {
    for (int i = 0; i < across; ++i) {
      const Vec3 p[4] = {point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)};
      if (std::min({p[0].y, p[1].y, p[2].y, p[3].y}) > kShoreDepth) continue;
      const Vec2 t[4] = {Projected(kLand, p[0]), Projected(kLand, p[1]), Projected(kLand, p[2]), Projected(kLand, p[3])};
      mesh.AddQuad(p, t, {0, -1, 0});
    }
  }
}

}  // namespace

std::vector<engine::TMeshFace> SceneryFaces() {
  MeshBuilder ruin;
  AddWallAndTowers(ruin);
  AddRubble(ruin);
  MeshBuilder mesh;
  AddProjected(mesh, ruin, RuinProjection);
  AddLand(mesh);
  return mesh.Faces();
}

std::vector<engine::TMeshFace> OccluderFaces() {
  // The wall and its towers as one sheet in the wall's middle, facing the sea side, drawn
  // a little inside their outlines: it lies within the masonry, so it never shows past the
  // wall's own edges.
  constexpr float kInset = 6;
  MeshBuilder sheets;
  auto addSheet = [&](const Elevation& outline) { AddUpright(sheets, Inset(outline, kInset), kWallX - 0.5f, kWallX + 0.5f); };
  for (int bay = 0; bay < kBayCount; ++bay) addSheet(BayOutline(bay));
  for (const Tower& tower : kTowers) addSheet(TowerOutline(tower));
  std::vector<engine::TMeshFace> faces;
  for (const engine::TMeshFace& f : sheets.Faces()) {
    const Vec3 n = Cross(At(f.Corner[1]) - At(f.Corner[0]), At(f.Corner[2]) - At(f.Corner[0]));
    if (n.x < 0 && std::abs(n.x) > std::abs(n.y) + std::abs(n.z)) faces.push_back(f);
  }
  return faces;
}

}  // namespace hm::content::sceneb
