// Scene 9's content as the show uses it: the model turns about its y axis under a camera
// that stands hypot(50, 10) from that axis, so the well must stay open round the circle the
// camera sweeps; the wall and the steps must face the well; every face reads one atlas
// cell; the map's stone stays dim enough for the glow; the credit pictures keep their type
// inside the band the show shows, whatever the wave does, and the caption inside its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kit/captions.h"
#include "scene9/layout.h"
#include "scene9/scene9.h"

namespace hm::content::scene9 {
namespace {

const float kCameraRadius = std::hypot(50.0f, 10.0f);  // the eye's distance from the turning axis

Vec3 At(const engine::TMeshVertex& v) { return {v.X, v.Y, v.Z}; }

// Distance from the axis (x = z = 0) to a face, seen along the axis.
float DistanceFromAxis(const engine::TMeshFace& face) {
  Vec2 p[3];
  for (int k = 0; k < 3; ++k) p[k] = {face.Corner[k].X, face.Corner[k].Z};
  auto side = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };  // of the origin against edge a->b
  float sides[3];
  float nearest = 1e9f;
  for (int k = 0; k < 3; ++k) {
    const Vec2 a = p[k], b = p[(k + 1) % 3];
    sides[k] = side(a, b);
    const Vec2 e{b.x - a.x, b.y - a.y};
    const float length2 = e.x * e.x + e.y * e.y;
    const float u = length2 > 0 ? std::clamp(-(a.x * e.x + a.y * e.y) / length2, 0.0f, 1.0f) : 0.0f;
    nearest = std::min(nearest, std::hypot(a.x + e.x * u, a.y + e.y * u));
  }
  // Upright faces are seen edge-on (no area): only their edges count.
  const bool flat = std::abs(sides[0] + sides[1] + sides[2]) > 1e-3f;
  const bool around = (sides[0] >= 0 && sides[1] >= 0 && sides[2] >= 0) || (sides[0] <= 0 && sides[1] <= 0 && sides[2] <= 0);
  return flat && around ? 0.0f : nearest;
}

TEST(Scene9Content, TheWellStaysOpenRoundTheCirclesTheCameraSweeps) {
  constexpr float kClearance = 15;  // world units; the picture's near limit is z = 4
  for (const engine::TMeshFace& face : ShaftFaces())
    ASSERT_GE(DistanceFromAxis(face), kCameraRadius + kClearance)
        << "a face near (" << face.Corner[0].X << ", " << face.Corner[0].Y << ", " << face.Corner[0].Z << ")";
}

// The cells of the atlas, each with whether its faces must be seen from the well.
struct NamedCell {
  Cell cell;
  bool facesTheWell;
};
std::vector<NamedCell> AllCells() {
  std::vector<NamedCell> cells{{kWallCell, true}, {kIronCell, false}, {kLanternCell, false}};
  for (int variant = 0; variant < kStepVariants; ++variant)
    for (const StepFace face : kStepFaces) cells.push_back({StepCell(face, variant), true});
  return cells;
}

bool Holds(const Cell& cell, const engine::TMeshVertex& v) {
  const AtlasRect r = cell.Rect();
  const float column = v.U * (kAtlasSize - 1), row = v.V * (kAtlasSize - 1);
  return column >= r.left - 0.5f && column <= r.right + 0.5f && row >= r.top - 0.5f && row <= r.bottom + 0.5f;
}

// Whether the front of a face can be seen from some point of the camera's circle within
// 200 units above or below it (back faces are culled).
bool SeenFromTheCameraCircle(const engine::TMeshFace& face) {
  const Vec3 a = At(face.Corner[0]), b = At(face.Corner[1]), c = At(face.Corner[2]);
  // The engine draws a face whose corners run counter-clockwise on the screen (y down),
  // that is when (b - a) x (c - a) points towards the eye.
  const Vec3 normal = Cross(b - a, c - a);
  const Vec3 centre = (a + b + c) * (1.0f / 3);
  for (int k = 0; k < 72; ++k) {
    const double angle = k * std::numbers::pi / 36;
    for (const float dy : {-200.0f, 0.0f, 200.0f}) {
      const Vec3 eye = AroundAxis(kCameraRadius, centre.y + dy, angle);
      if (Dot(eye - centre, normal) > 0) return true;
    }
  }
  return false;
}

TEST(Scene9Content, TheMeshFitsItsRecordAndEachFaceReadsOneCellAndFacesTheWell) {
  const std::vector<NamedCell> cells = AllCells();
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& a = cells[i].cell;
    ASSERT_TRUE(a.left >= 0 && a.top >= 0 && a.left + a.width <= kAtlasSize && a.top + a.height <= kAtlasSize) << i;
    for (size_t j = i + 1; j < cells.size(); ++j) {
      const Cell& b = cells[j].cell;
      EXPECT_TRUE(a.left + a.width <= b.left || b.left + b.width <= a.left || a.top + a.height <= b.top ||
                  b.top + b.height <= a.top)
          << "cells " << i << " and " << j << " overlap";
    }
  }
  const std::vector<engine::TMeshFace> faces = ShaftFaces();
  EXPECT_GT(faces.size(), 3000u);
  EXPECT_LE(faces.size(), static_cast<size_t>(engine::MaxFaces));
  int strays = 0, hidden = 0;
  for (const engine::TMeshFace& face : faces) {
    const auto home = std::find_if(cells.begin(), cells.end(), [&](const NamedCell& named) {
      return std::all_of(std::begin(face.Corner), std::end(face.Corner), [&](const auto& v) { return Holds(named.cell, v); });
    });
    if (home == cells.end()) ++strays;
    else if (home->facesTheWell && !SeenFromTheCameraCircle(face)) ++hidden;
  }
  EXPECT_EQ(strays, 0);
  EXPECT_EQ(hidden, 0);
}

TEST(Scene9Content, TheStoneStaysDimEnoughForTheGlowToDoubleIt) {
  const std::vector<uint8_t> map = ToBytes(ShaftMap());
  int bright = 0, lit = 0, stone = 0;
  for (const NamedCell& named : AllCells()) {
    if (!named.facesTheWell) continue;
    const Cell& cell = named.cell;
    for (int y = cell.top; y < cell.top + cell.height; ++y)
      for (int x = cell.left; x < cell.left + cell.width; ++x) {
        const uint8_t level = map[static_cast<size_t>(y) * kAtlasSize + x];
        bright += level > 150 ? 1 : 0;
        lit += level > 25 ? 1 : 0;
        ++stone;
      }
  }
  EXPECT_EQ(bright, 0) << "stone texels above 150";
  EXPECT_GT(lit, stone / 3) << "most stone should show at all";
}

// The show reads picture rows 7 + o .. 56 + o and columns 5..634, o the wave's offset. The
// wave enters 7 rows high and is below 2 rows after the first fifth of a picture's time,
// so the outlines must keep to rows 7..56 and the type itself to rows 9..54.
constexpr int kFirstShownRow = 7, kLastShownRow = 56, kFirstColumn = 5, kLastColumn = 634;
constexpr int kSettledWave = 2;
constexpr uint8_t kTypeLevel = 150;

TEST(Scene9Content, TheCreditsKeepTheirTypeInsideTheBandOnceTheWaveSettles) {
  const std::vector<GreyImage> pictures = CreditPictures();
  ASSERT_EQ(pictures.size(), 10u);
  for (size_t d = 0; d < pictures.size(); ++d) {
    const std::vector<uint8_t> bytes = ToBytes(pictures[d]);
    int type = 0, cut = 0, waveCut = 0;
    for (int y = 0; y < kStripHeight; ++y)
      for (int x = 0; x < kStripWidth; ++x) {
        const uint8_t v = bytes[y * kStripWidth + x];
        if (v == 0) continue;
        const bool column = x >= kFirstColumn && x <= kLastColumn;
        cut += column && y >= kFirstShownRow && y <= kLastShownRow ? 0 : 1;
        if (v <= kTypeLevel) continue;
        ++type;
        waveCut += column && y >= kFirstShownRow + kSettledWave && y <= kLastShownRow - kSettledWave ? 0 : 1;
      }
    EXPECT_GT(type, 150) << "picture " << d;
    EXPECT_EQ(cut, 0) << "picture " << d << ": pixels outside the band";
    EXPECT_EQ(waveCut, 0) << "picture " << d << ": type that the settling wave would cut";
  }
}

TEST(Scene9Content, TheCaptionKeepsToTheRowsTheShowAdds) {
  const std::vector<uint8_t> bytes = ToBytes(StairCaption());
  int shown = 0;
  for (int y = 0; y < kStripHeight; ++y)
    for (int x = 0; x < kStripWidth; ++x) {
      if (bytes[y * kStripWidth + x] == 0) continue;
      EXPECT_GE(y, 42) << "column " << x;
      ++shown;
    }
  EXPECT_GT(shown, 200);
}

}  // namespace
}  // namespace hm::content::scene9
