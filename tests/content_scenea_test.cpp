// Scene a's content as the show uses it: the line the camera backs down, 20 above the walk,
// keeps clear of the stone and the iron; every lamp the scene lights sits inside a lantern; the meshes fit the record and keep each face to one cell of its atlas;
// the baked maps run on from bay to bay and from span to span without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content_test_support.h"
#include "scenea/layout.h"
#include "scenea/scenea.h"

namespace hm::content::scenea {
namespace {

// The distance from a point to a segment, in the plane.
float ToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
  const float squared = ab.x * ab.x + ab.y * ab.y;
  const float f = squared > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / squared, 0.0f, 1.0f) : 0.0f;
  return std::hypot(ap.x - f * ab.x, ap.y - f * ab.y);
}

// The distance from the line x = 0, y = kEyeY (along z) to a face: the distance from the
// line's trace to the face's shadow on the cross-section plane (0 when the shadow covers it).
float FromEyeLine(const engine::TMeshFace& f) {
  const Vec2 eye{0, kEyeY};
  Vec2 c[3];
  for (int k = 0; k < 3; ++k) c[k] = {f.Corner[k].X, f.Corner[k].Y};
  float sides[3];
  for (int k = 0; k < 3; ++k) {
    const Vec2 a = c[k], b = c[(k + 1) % 3];
    sides[k] = (b.x - a.x) * (eye.y - a.y) - (b.y - a.y) * (eye.x - a.x);
  }
  const bool covered = (sides[0] >= 0 && sides[1] >= 0 && sides[2] >= 0) || (sides[0] <= 0 && sides[1] <= 0 && sides[2] <= 0);
  if (covered) return 0;
  return std::min({ToSegment(eye, c[0], c[1]), ToSegment(eye, c[1], c[2]), ToSegment(eye, c[2], c[0])});
}

// The camera stands at x = 0, 20 above the walk, all along every span it passes (the scene
// slides each span from 1250 ahead of it to 23050 behind), so that whole line must stay
// clear of stone and iron: nothing may cross the view near the eye.
TEST(SceneAContent, TheCameraLineAlongTheSpansKeepsClearOfStoneAndIron) {
  constexpr float kClearance = 16;  // world units: the walk is 20 below the eye
  for (auto faces : {StoneFaces, IronFaces}) {
    float nearest = 1e9f;
    for (const engine::TMeshFace& f : faces()) nearest = std::min(nearest, FromEyeLine(f));
    EXPECT_GE(nearest, kClearance);
  }
}

TEST(SceneAContent, EveryLampTheSceneLightsHangsInsideALantern) {
  const std::vector<engine::TMeshFace> iron = IronFaces();
  for (const float z : kLampZ) {
    const Vec3 lamp{0, kLampY, z};
    const float nearest = checks::DistanceToFaces(lamp, iron);
    // Inside the glass (radius 7 to 8), not in the iron and not out in the open.
    EXPECT_GT(nearest, 5.0f) << "lamp at z = " << z;
    EXPECT_LT(nearest, 10.0f) << "lamp at z = " << z;
  }
}

struct MeshCase {
  const char* name;
  std::vector<engine::TMeshFace> (*faces)();
  std::vector<Cell> cells;
};

std::vector<MeshCase> MeshCases() {
  std::vector<Cell> stone{kGateFaceCell, kGateRevealCell};
  for (int bay = 0; bay < kBays; ++bay) stone.insert(stone.end(), {kWalkCells[bay], kParapetCells[bay], kRillWallCells[bay]});
  std::vector<Cell> iron{kBarCell, kHangerCell, kLanternCell, kRailPostCell};
  iron.insert(iron.end(), kRailCells.begin(), kRailCells.end());
  return {{"scenea1.geometry", StoneFaces, stone}, {"scenea2.geometry", IronFaces, iron}};
}

TEST(SceneAContent, MeshesFitTheRecordAndEachFaceKeepsToOneCellOfItsAtlas) {
  for (const MeshCase& c : MeshCases()) {
    const std::vector<engine::TMeshFace> faces = c.faces();
    EXPECT_LE(faces.size(), static_cast<size_t>(engine::MaxFaces)) << c.name;
    EXPECT_EQ(checks::CellProblem(c.cells), "") << c.name;
    EXPECT_EQ(checks::FacesOutsideTheCells(faces, c.cells), 0) << c.name;
  }
}

// A run of bay cells along z, and which of a cell's axes runs along z (from the bay's +z
// edge at 0 to its -z edge at 1).
struct BayCells {
  const char* name;
  const GreyImage& map;
  const std::array<Cell, kBays>& cells;
  bool alongT;
};

// The texels of a cell's edge across z: at its -z end (far) or its +z end (near).
std::vector<float> EdgeTexels(const GreyImage& map, const Cell& cell, bool alongT, bool farEnd) {
  const AtlasRect r = cell.Rect();
  std::vector<float> texels;
  const int across = alongT ? cell.width : cell.height;
  for (int k = 0; k < across; ++k) {
    const int column = alongT ? cell.left + k : static_cast<int>(farEnd ? r.right : r.left);
    const int row = alongT ? static_cast<int>(farEnd ? r.bottom : r.top) : cell.top + k;
    texels.push_back(map.At(column, row));
  }
  return texels;
}

float MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
  float sum = 0;
  for (size_t k = 0; k < a.size(); ++k) sum += std::abs(a[k] - b[k]);
  return sum / static_cast<float>(a.size());
}

TEST(SceneAContent, TheBakedMapsRunOnFromBayToBayAndFromSpanToSpan) {
  const GreyImage stone = StoneMap(), iron = IronMap();
  const BayCells runs[] = {{"walk", stone, kWalkCells, true},
                           {"parapet", stone, kParapetCells, false},
                           {"rill wall", stone, kRillWallCells, false},
                           {"rail", iron, kRailCells, false}};
  for (const BayCells& run : runs) {
    // Bay b's -z edge meets bay b - 1's +z edge; bay 0's meets bay 3's of the span before.
    for (int bay = 0; bay < kBays; ++bay) {
      const Cell& before = run.cells[(bay + kBays - 1) % kBays];
      const float step = MeanDifference(EdgeTexels(run.map, run.cells[bay], run.alongT, true),
                                        EdgeTexels(run.map, before, run.alongT, false));
      EXPECT_LT(step, 4.0f) << run.name << " where bay " << bay << " begins";
    }
  }
}

}  // namespace
}  // namespace hm::content::scenea
