// Scene 9's mesh: the shaft's wall, the steps, the iron rail along the open edge and the
// lanterns on the wall, all from the surfaces of layout.h.
#include "scene9/layout.h"
#include "scene9/scene9.h"

namespace hm::content::scene9 {

namespace {

constexpr int kWallSegments = 48;  // round the shaft
constexpr int kWallRows = 26;      // down the shaft
constexpr int kStepPieces = 2;     // along each step, for the curved faces

// The quad of a surface between (s0, t0) and (s1, t1), texels from the same place in the
// cell, facing the way of the surface's normal at its middle.
void AddPatch(MeshBuilder& mesh, const Surface& surface, const Cell& cell, Vec2 from, Vec2 to) {
  const Vec2 st[4] = {{from.x, from.y}, {to.x, from.y}, {to.x, to.y}, {from.x, to.y}};
  Vec3 corners[4];
  Vec2 texels[4];
  for (int k = 0; k < 4; ++k) {
    corners[k] = surface(st[k].x, st[k].y).position;
    texels[k] = cell.Rect().At(st[k].x, st[k].y);
  }
  mesh.AddQuad(corners, texels, surface(0.5f * (from.x + to.x), 0.5f * (from.y + to.y)).normal);
}

// A surface as a grid of columns x rows patches.
void AddGrid(MeshBuilder& mesh, const Surface& surface, const Cell& cell, int columns, int rows) {
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      AddPatch(mesh, surface, cell, {static_cast<float>(column) / columns, static_cast<float>(row) / rows},
               {static_cast<float>(column + 1) / columns, static_cast<float>(row + 1) / rows});
}

void AddStep(MeshBuilder& mesh, int step) {
  const int variant = StepVariant(step);
  for (const StepFace face : kStepFaces) {
    const int pieces = face == StepFace::Riser ? 1 : kStepPieces;
    AddGrid(mesh, StepSurface(face, step), StepCell(face, variant), pieces, 1);
  }
}

// A square bar of the given half-width round the line from a to b, its four long sides
// showing the iron cell (the ends are never seen).
void AddBar(MeshBuilder& mesh, Vec3 a, Vec3 b, Vec3 side, float halfWidth) {
  const Vec3 along = Normalized(b - a);
  const Vec3 across = Normalized(side);
  const Vec3 up = Normalized(Cross(along, across));
  const Vec3 offsets[4] = {across, up, across * -1.0f, up * -1.0f};
  const AtlasRect rect = kIronCell.Rect();
  // Edge k of the section lies between the sides k and k + 1; side k + 1 spans edges k..k + 1.
  auto edge = [&](int k) { return (offsets[k % 4] + offsets[(k + 1) % 4]) * halfWidth; };
  for (int k = 0; k < 4; ++k) {
    const Vec3 e0 = edge(k), e1 = edge(k + 1);
    const Vec3 corners[4] = {a + e0, b + e0, b + e1, a + e1};
    const Vec2 texels[4] = {rect.At(0, k * 0.25f), rect.At(1, k * 0.25f), rect.At(1, (k + 1) * 0.25f),
                            rect.At(0, (k + 1) * 0.25f)};
    mesh.AddQuad(corners, texels, offsets[(k + 1) % 4]);
  }
}

// The handrail along the whole stair and a baluster in the middle of every tread.
void AddRail(MeshBuilder& mesh) {
  const float handrailY = -kRailHeight - kRailSize / 2;
  for (int step = 0; step < kStepCount; ++step) {
    for (int piece = 0; piece < kStepPieces; ++piece) {
      const double a0 = RiserAngle(step) + kStepAngle * piece / kStepPieces;
      const double a1 = RiserAngle(step) + kStepAngle * (piece + 1) / kStepPieces;
      AddBar(mesh, AroundAxis(kRailRadius, NosingY(a0) + handrailY, a0), AroundAxis(kRailRadius, NosingY(a1) + handrailY, a1),
             Radial(0.5 * (a0 + a1)), kRailSize / 2);
    }
    const double middle = RiserAngle(step) + kStepAngle / 2;
    AddBar(mesh, AroundAxis(kRailRadius, TreadY(step), middle), AroundAxis(kRailRadius, NosingY(middle) - kRailHeight, middle),
           Radial(middle), kBalusterSize / 2);
  }
}

// A lantern: a glazed box on a short bracket from the wall.
void AddLanterns(MeshBuilder& mesh) {
  for (int lantern = 0; lantern < LanternCount(); ++lantern) {
    const Vec3 centre = LanternCentre(lantern);
    const double angle = LanternAngle(lantern);
    MeshBuilder box;
    box.AddBox(kLanternHalfSize * -1.0f, kLanternHalfSize, kLanternCell.Rect());
    mesh.AddPlaced(box, {centre, static_cast<float>(angle)});
    const float bracketY = centre.y - kLanternHalfSize.y - 2;
    AddBar(mesh, AroundAxis(kWallRadius + 1, bracketY, angle), AroundAxis(kWallRadius - kLanternOut, bracketY, angle),
           Along(angle), 1.2f);
  }
}

}  // namespace

std::vector<engine::TMeshFace> ShaftFaces() {
  MeshBuilder mesh;
  AddGrid(mesh, WallSurface(), kWallCell, kWallSegments, kWallRows);
  for (int step = 0; step < kStepCount; ++step) AddStep(mesh, step);
  AddRail(mesh);
  AddLanterns(mesh);
  return mesh.Faces();
}

}  // namespace hm::content::scene9
