// Scene a's content as the show uses it: the camera, backing down the row of spans as the
// scene places it, keeps clear of the stone and the iron; every lamp the scene lights sits
// inside a lantern; the meshes fit the record and keep each face to one cell of its atlas;
// the baked maps run on from bay to bay and from span to span without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenea/layout.h"
#include "scenea/scenea.h"

namespace hm::content::scenea {
namespace {

constexpr int32_t kSlotLength = 43570;  // ms
constexpr int32_t kFrame = 40;          // ms
constexpr int kSpans = 16;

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

float Distance(Vec3 p, const engine::TMeshFace& f) {
  return Length(p - ClosestOnTriangle(p, At(f.Corner[0]), At(f.Corner[1]), At(f.Corner[2])));
}

std::vector<engine::TMeshFace> BothMeshes() {
  std::vector<engine::TMeshFace> faces = StoneFaces();
  const std::vector<engine::TMeshFace> iron = IronFaces();
  faces.insert(faces.end(), iron.begin(), iron.end());
  return faces;
}

// Where the camera stands in the frame of span i at time t, as the scene places the span:
// the camera at (0, -20, -1250 - 1620 i + 24300 t / T), with the spans c - 2 .. c + 2 drawn.
TEST(SceneAContent, TheCameraBacksDownTheSpansClearOfStoneAndIron) {
  const std::vector<engine::TMeshFace> faces = BothMeshes();
  constexpr float kClearance = 16;  // world units: the walk is 20 below the eye
  float nearest = 1e9f;
  int32_t nearestTime = 0;
  for (int32_t t = 0; t < kSlotLength; t += kFrame) {
    const int c = 15 * t / kSlotLength;
    for (int i = std::max(0, c - 2); i <= std::min(kSpans - 1, c + 2); ++i) {
      const Vec3 eye{0, kEyeY, static_cast<float>(-1250 - 1620 * i + 24300.0 * t / kSlotLength)};
      if (std::abs(eye.z) > kSpanEnd + 200) continue;  // far outside this span's stone
      for (const engine::TMeshFace& f : faces) {
        const float d = Distance(eye, f);
        if (d < nearest) {
          nearest = d;
          nearestTime = t;
        }
      }
    }
  }
  EXPECT_GE(nearest, kClearance) << "at " << nearestTime << " ms into the slot";
}

TEST(SceneAContent, EveryLampTheSceneLightsHangsInsideALantern) {
  const std::vector<engine::TMeshFace> iron = IronFaces();
  for (const float z : kLampZ) {
    const Vec3 lamp{0, kLampY, z};
    float nearest = 1e9f;
    for (const engine::TMeshFace& f : iron) nearest = std::min(nearest, Distance(lamp, f));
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

bool Inside(const Cell& cell, float column, float row) {
  const AtlasRect r = cell.Rect();
  return column >= r.left - 0.5f && column <= r.right + 0.5f && row >= r.top - 0.5f && row <= r.bottom + 0.5f;
}

TEST(SceneAContent, MeshesFitTheRecordAndEachFaceKeepsToOneCellOfItsAtlas) {
  for (const MeshCase& c : MeshCases()) {
    const std::vector<engine::TMeshFace> faces = c.faces();
    EXPECT_GT(faces.size(), 300u) << c.name;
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
