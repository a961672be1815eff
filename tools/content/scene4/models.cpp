// Scene 4's two meshes, built upright from the temple's surfaces and then turned over.
#include <algorithm>

#include "scene4/scene4.h"
#include "scene4/layout.h"
#include "kit/noise.h"

namespace hm::content::scene4 {

namespace {

constexpr int kPillarSegments = 14;  // round a pillar
constexpr int kRingSegments = 5;     // along each twelfth of a ring round the axis
constexpr int kStepPieces = 2;       // along each step of the stair

std::vector<engine::TMeshFace> Turned(const MeshBuilder& mesh) {
  std::vector<engine::TMeshFace> faces = mesh.Faces();
  for (engine::TMeshFace& face : faces) {
    for (engine::TMeshVertex& v : face.Corner) {
      const Vec3 p = TurnedOver({v.X, v.Y, v.Z});
      v.X = p.x;
      v.Y = p.y;
      v.Z = p.z;
    }
  }
  return faces;
}

MeshBuilder Pillar(int variant) {
  MeshBuilder pillar;
  pillar.AddLathe({}, CapitalProfile(), kPillarSegments, kCapitalCells[variant].Rect());
  pillar.AddLathe({}, ShaftProfile(), kPillarSegments, kShaftCells[variant].Rect());
  pillar.AddLathe({}, BaseProfile(), kPillarSegments, kBaseCells[variant].Rect());
  return pillar;
}

// A profile swept round the axis in twelve arcs, each centred on a pillar and each showing
// the whole cell.
void AddRing(MeshBuilder& mesh, const std::vector<Vec2>& profile, const Cell& cell) {
  for (int k = 0; k < kPillarCount; ++k) {
    const double middle = k * kPillarSpacing;
    mesh.AddLatheArc({}, profile, middle - kPillarSpacing / 2, middle + kPillarSpacing / 2, kRingSegments, cell.Rect());
  }
}

// A quad of a surface, corners at the given (s, t), texels from the same place in the cell;
// it faces the way of the surface's normal, or the other way when facing is -1.
void AddPatch(MeshBuilder& mesh, const Surface& surface, const Cell& cell, const Vec2 (&st)[4], float facing = 1) {
  Vec3 corners[4];
  Vec2 texels[4];
  for (int k = 0; k < 4; ++k) {
    corners[k] = surface(st[k].x, st[k].y).position;
    texels[k] = cell.Rect().At(st[k].x, st[k].y);
  }
  mesh.AddQuad(corners, texels, surface(0.5f * (st[0].x + st[2].x), 0.5f * (st[0].y + st[2].y)).normal * facing);
}

double AngleOf(int step, float s) { return RiserAngle(step) + s * kStepAngle; }

// The bottom of the stair's slab at angle a: its soffit, or the floor where it rests on it.
float SlabBottomY(double angle) { return std::min(NosingY(angle) + kSlabDepth, kFloorY); }

// A sloping face of one step, piece by piece, between its top and bottom edges (heights).
template <typename TopY, typename BottomY>
void AddSlopingFace(MeshBuilder& mesh, StairFace face, int step, TopY top, BottomY bottom) {
  const Surface surface = StairSurface(face, step);
  for (int p = 0; p < kStepPieces; ++p) {
    const float s0 = static_cast<float>(p) / kStepPieces, s1 = static_cast<float>(p + 1) / kStepPieces;
    const double a0 = AngleOf(step, s0), a1 = AngleOf(step, s1);
    AddPatch(mesh, surface, kStairCells[static_cast<int>(face)],
             {{s0, StairFaceT(face, a0, top(a0))},
              {s1, StairFaceT(face, a1, top(a1))},
              {s1, StairFaceT(face, a1, bottom(a1))},
              {s0, StairFaceT(face, a0, bottom(a0))}});
  }
}

// A face that spans the unit square of its surface, piece by piece along s over [from, to].
void AddFlatFace(MeshBuilder& mesh, StairFace face, int step, const Cell& cell, float from = 0, float to = 1) {
  const Surface surface = StairSurface(face, step);
  for (int p = 0; p < kStepPieces; ++p) {
    const float s0 = std::max(from, static_cast<float>(p) / kStepPieces);
    const float s1 = std::min(to, static_cast<float>(p + 1) / kStepPieces);
    if (s1 > s0) AddPatch(mesh, surface, cell, {{s0, 0}, {s1, 0}, {s1, 1}, {s0, 1}});
  }
}

void AddStep(MeshBuilder& mesh, int step) {
  const float tread = TreadY(step);
  const int variant = static_cast<int>(HashCell(step, 4, 401) % kTreadVariants);
  AddFlatFace(mesh, StairFace::Tread, step, kTreadCells[variant]);
  AddPatch(mesh, StairSurface(StairFace::Riser, step), kStairCells[static_cast<int>(StairFace::Riser)],
           {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  auto treadY = [&](double) { return tread; };
  auto parapetTopY = [](double a) { return NosingY(a) - kParapetHeight; };
  AddSlopingFace(mesh, StairFace::Inner, step, treadY, SlabBottomY);
  AddSlopingFace(mesh, StairFace::ParapetInner, step, parapetTopY, treadY);
  AddFlatFace(mesh, StairFace::ParapetTop, step, kStairCells[static_cast<int>(StairFace::ParapetTop)]);
  AddSlopingFace(mesh, StairFace::Outer, step, parapetTopY, SlabBottomY);
  // The soffit shows only where the slab has left the floor: NosingY + kSlabDepth < kFloorY.
  const double clear = kSlabDepth / kStepRise - 1.0;  // in steps from the start
  const float from = static_cast<float>(std::clamp(clear - step, 0.0, 1.0));
  AddFlatFace(mesh, StairFace::Soffit, step, kStairCells[static_cast<int>(StairFace::Soffit)], from, 1);
}

// The stair's ends: the parapet where it starts on the floor, the whole section at the top.
void AddStairEnds(MeshBuilder& mesh) {
  const double start = RiserAngle(0), end = RiserAngle(kStairSteps);
  const float parapetS = (kParapetInner - kStairInner) / (kStairOuter - kStairInner);
  const Surface first = StairEndSurface(start);
  const float top = StairFaceT(StairFace::Outer, start, NosingY(start) - kParapetHeight);
  const float floor = StairFaceT(StairFace::Outer, start, kFloorY);
  AddPatch(mesh, first, kStairEndCell, {{parapetS, top}, {1, top}, {1, floor}, {parapetS, floor}}, -1);

  const Surface last = StairEndSurface(end);
  const float lastTread = StairFaceT(StairFace::Outer, end, TreadY(kStairSteps - 1));
  AddPatch(mesh, last, kStairEndCell, {{0, lastTread}, {parapetS, lastTread}, {parapetS, 1}, {0, 1}});
  AddPatch(mesh, last, kStairEndCell, {{parapetS, 0}, {1, 0}, {1, 1}, {parapetS, 1}});
}

}  // namespace

std::vector<engine::TMeshFace> PillarRingFaces() {
  MeshBuilder mesh;
  const MeshBuilder pillars[2] = {Pillar(0), Pillar(1)};
  for (int k = 0; k < kPillarCount; ++k)
    mesh.AddPlaced(pillars[k % 2], {PillarCentre(k), static_cast<float>(k * kPillarSpacing)});
  AddRing(mesh, BeamProfile(), kBeamCell);
  return Turned(mesh);
}

std::vector<engine::TMeshFace> FloorAndStairFaces() {
  MeshBuilder mesh;
  AddRing(mesh, FloorProfile(), kFloorCell);
  AddRing(mesh, DaisProfile(), kDaisCell);
  AddRing(mesh, WellProfile(), kWellCell);
  AddRing(mesh, KerbProfile(), kKerbCell);
  for (int step = 0; step < kStairSteps; ++step) AddStep(mesh, step);
  AddStairEnds(mesh);
  return Turned(mesh);
}

}  // namespace hm::content::scene4
