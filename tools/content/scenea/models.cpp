// Scene a's two meshes: every face a quad of one of the span's surfaces, its corners and
// its texels taken from the same (s, t), so the maps' baked light sits on the stone.
#include <vector>

#include "scenea/layout.h"
#include "scenea/scenea.h"

namespace hm::content::scenea {

namespace {

constexpr int kBayPieces = 8;  // along z in each bay: keeps near-limit splitting fine
constexpr float kHalfTurn = 3.14159265f;

// 0, 1/n, ..., 1.
std::vector<float> Evenly(int n) {
  std::vector<float> steps;
  for (int k = 0; k <= n; ++k) steps.push_back(static_cast<float>(k) / n);
  return steps;
}

// The fractions of a path's length at its points.
std::vector<float> AtPoints(const Polyline& path) {
  std::vector<float> steps;
  for (const float length : path.lengths) steps.push_back(length / path.lengths.back());
  return steps;
}

// One quad of a surface with corners at the given (s, t), facing the surface's normal.
void AddSurfaceQuad(MeshBuilder& mesh, const Surface& surface, const Cell& cell, const Vec2 (&st)[4]) {
  Vec3 corners[4];
  Vec2 texels[4];
  for (int k = 0; k < 4; ++k) {
    corners[k] = surface(st[k].x, st[k].y).position;
    texels[k] = cell.Rect().At(st[k].x, st[k].y);
  }
  const Vec2 middle{(st[0].x + st[2].x) / 2, (st[0].y + st[2].y) / 2};
  mesh.AddQuad(corners, texels, surface(middle.x, middle.y).normal);
}

// The quads of a surface over every cell of the grid of s and t values.
void AddGrid(MeshBuilder& mesh, const Surface& surface, const Cell& cell, const std::vector<float>& s,
             const std::vector<float>& t) {
  for (size_t i = 0; i + 1 < s.size(); ++i)
    for (size_t j = 0; j + 1 < t.size(); ++j)
      AddSurfaceQuad(mesh, surface, cell, {{s[i], t[j]}, {s[i + 1], t[j]}, {s[i + 1], t[j + 1]}, {s[i], t[j + 1]}});
}

// The walk's s at a given x.
float WalkS(float x) { return (x + kWalkHalfWidth) / (2 * kWalkHalfWidth); }

void AddBay(MeshBuilder& mesh, int bay) {
  const std::vector<float> along = Evenly(kBayPieces);
  const float middle = (kRillHalfWidth + kWalkHalfWidth) / 2;
  AddGrid(mesh, WalkSurface(bay, 0), kWalkCells[bay], {WalkS(-kWalkHalfWidth), WalkS(-middle), WalkS(-kRillHalfWidth)}, along);
  AddGrid(mesh, WalkSurface(bay, 0), kWalkCells[bay], {WalkS(kRillHalfWidth), WalkS(middle), WalkS(kWalkHalfWidth)}, along);
  AddGrid(mesh, WalkSurface(bay, kRillDepth), kWalkCells[bay], {WalkS(-kRillHalfWidth), WalkS(kRillHalfWidth)}, along);

  const Polyline section = ParapetSection();
  for (const Surface& side : {RillWallSurface(bay), Mirrored(RillWallSurface(bay))})
    AddGrid(mesh, side, kRillWallCells[bay], along, {0, 1});
  for (const Surface& side : {ParapetSurface(bay), Mirrored(ParapetSurface(bay))})
    AddGrid(mesh, side, kParapetCells[bay], along, AtPoints(section));
}

// The gate's +z face round its opening: the jambs' piers, the spandrels (each piece of the
// arch joined along its ray from the arch's centre to the square round it) and the attic.
void AddGateFace(MeshBuilder& mesh) {
  const Surface face = GateFaceSurface();
  auto st = [](Vec2 p) { return Vec2{(p.x + kGateHalfWidth) / (2 * kGateHalfWidth), 1 - p.y / kGateTopY}; };
  auto quad = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d) { AddSurfaceQuad(mesh, face, kGateFaceCell, {st(a), st(b), st(c), st(d)}); };
  const float w = kGateHalfWidth, inner = kWalkHalfWidth;
  quad({-w, kGateSpringY}, {-inner, kGateSpringY}, {-inner, 0}, {-w, 0});
  quad({inner, kGateSpringY}, {w, kGateSpringY}, {w, 0}, {inner, 0});
  const std::vector<Vec2>& opening = GateOpening().points;
  auto onSquare = [&](Vec2 p) {
    const Vec2 ray{p.x, p.y - kGateSpringY};
    const float reach = w / std::max(std::abs(ray.x), std::abs(ray.y));
    return Vec2{ray.x * reach, kGateSpringY + ray.y * reach};
  };
  for (size_t k = 1; k + 2 < opening.size(); ++k)
    quad(onSquare(opening[k]), onSquare(opening[k + 1]), opening[k + 1], opening[k]);
  quad({-w, kGateTopY}, {w, kGateTopY}, {w, kGateShoulderY}, {-w, kGateShoulderY});
}

MeshBuilder LampArch() {
  MeshBuilder arch;
  AddGrid(arch, BarSurface(), kBarCell, AtPoints(BarPath()), Evenly(4));
  AddGrid(arch, HangerSurface(), kHangerCell, {0, 1}, Evenly(4));
  arch.AddLathe({}, LanternProfile(), 8, kLanternCell.Rect());
  return arch;
}

// Posts evenly along both parapets (those inside the gate's wall are hidden in it) and a
// rail on them, bay by bay. The post is made at x = z = 0 facing -x, as on the right side.
void AddRailings(MeshBuilder& mesh) {
  MeshBuilder post;
  AddGrid(post, RailPostSurface(), kRailPostCell, {0, 1}, Evenly(4));
  const float spacing = kSpanLength / kRailPosts;
  for (int k = 0; k < kRailPosts; ++k)
    for (const float side : {-1.0f, 1.0f}) {
      // Turned half round on the left, so both sides show the walk their lit face.
      const Placement place{{side * kRailX, 0, -kSpanEnd + (k + 0.5f) * spacing}, side < 0 ? kHalfTurn : 0.0f};
      mesh.AddPlaced(post, place);
    }
  for (int bay = 0; bay < kBays; ++bay)
    for (const Surface& side : {RailSurface(bay), Mirrored(RailSurface(bay))})
      AddGrid(mesh, side, kRailCells[bay], Evenly(kBayPieces), Evenly(4));
}

}  // namespace

std::vector<engine::TMeshFace> StoneFaces() {
  MeshBuilder mesh;
  for (int bay = 0; bay < kBays; ++bay) AddBay(mesh, bay);
  AddGateFace(mesh);
  AddGrid(mesh, GateRevealSurface(), kGateRevealCell, AtPoints(GateOpening()), {0, 1});
  return mesh.Faces();
}

std::vector<engine::TMeshFace> IronFaces() {
  MeshBuilder mesh;
  const MeshBuilder arch = LampArch();
  for (const float z : kLampZ) mesh.AddPlaced(arch, {{0, 0, z}});
  AddRailings(mesh);
  return mesh.Faces();
}

}  // namespace hm::content::scenea
