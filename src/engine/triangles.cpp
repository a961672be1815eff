// The per-triangle stages of the textured and depth-only passes: projection, off-picture
// rejection, the near-limit split, which halves the longest edge until every piece lies
// beyond z = 4, lies within it, or is deeper than SubdivisionLimit; then the hand-over to
// the painters and the optional tap that sees each triangle before it is filled.
#include "engine/triangles.h"

#include <array>
#include <cmath>

#include "common/extended_estimate.h"
#include "common/numbers.h"
#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "engine/projection.h"
#include "engine/painting.h"
#include "engine/raster.h"

namespace hm::engine {

FillerTap TriangleTap = nullptr;

namespace {

struct UnroundedPoint {
  Projected column, row;
};

UnroundedPoint Project(const TCameraCorner& p) {
  return {ProjectColumn(FocalFactor, p.X, p.Z), ProjectRow(FocalFactor, p.Y, p.Z)};
}

using ProjectedCorners = std::array<UnroundedPoint, 3>;

// True when the three projected corners lie wholly left, right, above or below the picture.
bool WhollyOffPicture(const ProjectedCorners& p) {
  constexpr int32_t right = FrameWidth - 1;
  constexpr int32_t bottom = WorkHeight - 1;
  return (p[0].column.Below(0) && p[1].column.Below(0) && p[2].column.Below(0)) ||
         (p[0].column.Above(right) && p[1].column.Above(right) && p[2].column.Above(right)) ||
         (p[0].row.Below(0) && p[1].row.Below(0) && p[2].row.Below(0)) ||
         (p[0].row.Above(bottom) && p[1].row.Above(bottom) && p[2].row.Above(bottom));
}

// A texture coordinate times 2047, rounded. The product of a single and 2047 has at most
// 35 significant bits: exact in double as in extended, so below 2^30 in magnitude double
// rounds it as RoundToInt does, halfway points to even (fewer instructions than the x87's
// rounding too).
int32_t TexelCoordinate(float t) {
  constexpr int texelScale = MapSide - 1;
  const double product = static_cast<double>(t) * texelScale;
  if (std::fabs(product) < 0x1p30) return common::RoundSmallToInt(product);
  return common::RoundToInt(t * common::Extended(texelScale));
}

// The projected corner handed to a filler: rounded position, w = 1/z, and texel
// coordinates U * 2047 and V * 2047 rounded. 1/z is one operation on singles, which gives
// the same single whether it is rounded to extended first or not.
TScreenCorner ScreenCorner(const TCameraCorner& p, const UnroundedPoint& projected) {
  return {projected.column.Rounded(), projected.row.Rounded(), 1.0f / p.Z, TexelCoordinate(p.U),
          TexelCoordinate(p.V)};
}

float SquaredDistance(const TCameraCorner& a, const TCameraCorner& b) {
  const auto squares = [&]<class Real>(Real) {
    const Real dx = static_cast<Real>(a.X) - b.X, dy = static_cast<Real>(a.Y) - b.Y, dz = static_cast<Real>(a.Z) - b.Z;
    const Real x = dx * dx, y = dy * dy, z = dz * dz;
    const Real partial = x + y;
    return std::array<Real, 5>{partial + z, x, y, z, partial};
  };
  return common::ExtendedToSingle([=] { return squares(common::Extended())[0]; },
                                  [&] {
                                    // Each square carries two roundings of its difference.
                                    const auto [sum, x, y, z, partial] = squares(0.0);
                                    return common::DoubleEstimate{sum, common::ChainError(x, x, y, y, z, z, partial, sum)};
                                  });
}

float Midway(float a, float b) {
  return common::ExtendedToSingle([=] { return (static_cast<common::Extended>(a) + b) / 2; },
                                  [&] {
                                    // Halves of sums of singles are often halfway between two
                                    // singles; the sum is then exact, and so is the half.
                                    const double sum = static_cast<double>(a) + b;
                                    const bool exact = std::fabs(a) >= std::fabs(b) ? sum - a == b : sum - b == a;
                                    return common::DoubleEstimate{sum / 2, exact ? 0.0 : common::ChainError(sum)};
                                  });
}

TCameraCorner Midpoint(const TCameraCorner& a, const TCameraCorner& b) {
  return {Midway(a.X, b.X), Midway(a.Y, b.Y), Midway(a.Z, b.Z), Midway(a.U, b.U), Midway(a.V, b.V)};
}

// The two halves of a triangle cut at the midpoint of its longest edge (on equal lengths
// edge 0-1 before 0-2 before 1-2); the first half is drawn completely before the second.
std::array<CameraTriangle, 2> SplitLongestEdge(const CameraTriangle& t) {
  const float d01 = SquaredDistance(t[0], t[1]);
  const float d02 = SquaredDistance(t[0], t[2]);
  const float d12 = SquaredDistance(t[1], t[2]);
  if (d01 >= d02 && d01 >= d12) {
    const TCameraCorner m = Midpoint(t[0], t[1]);
    return {{{t[0], m, t[2]}, {t[1], m, t[2]}}};
  }
  if (d02 >= d12) {
    const TCameraCorner m = Midpoint(t[0], t[2]);
    return {{{t[0], m, t[1]}, {t[2], m, t[1]}}};
  }
  const TCameraCorner m = Midpoint(t[1], t[2]);
  return {{{t[0], m, t[1]}, {t[0], m, t[2]}}};
}

}  // namespace

void ProjectTriangle(const TTextureMap* map, int level, const CameraTriangle& t, ScreenTriangles& out) {
  if (level > SubdivisionLimit) return;
  // Only a triangle wholly in front of the viewer is projected: it may be rejected off the
  // picture, and when it also lies beyond the near limit it is filled at those points.
  const bool inFront = t[0].Z > 0 && t[1].Z > 0 && t[2].Z > 0;
  const int beyond = (t[0].Z > NearLimit) + (t[1].Z > NearLimit) + (t[2].Z > NearLimit);
  if (inFront) {  // always so when every corner lies beyond the near limit
    const ProjectedCorners projected{Project(t[0]), Project(t[1]), Project(t[2])};
    if (WhollyOffPicture(projected)) return;
    if (beyond == 3) {
      ScreenTriangle& triangle = out.emplace_back();
      for (int k = 0; k < 3; ++k) triangle.corners[k] = ScreenCorner(t[k], projected[k]);
      triangle.map = map;
      return;
    }
  }
  if (beyond > 0) {
    for (const CameraTriangle& half : SplitLongestEdge(t)) ProjectTriangle(map, level + 1, half, out);
  }
}

void PaintTriangle(const ScreenTriangle& triangle) {
  if (TriangleTap != nullptr) TriangleTap(triangle);
  const TScreenCorner &c0 = triangle.corners[0], &c1 = triangle.corners[1], &c2 = triangle.corners[2];
  if (triangle.map != nullptr) {
    PaintRows([&] { return TriangleRows(c0, c1, c2); },
              [c0, c1, c2, map = triangle.map](RowBand rows) { FillTexturedTriangle(c0, c1, c2, *map, rows); });
  } else {
    PaintRows([&] { return TriangleRows(c0, c1, c2); },
              [c0, c1, c2](RowBand rows) { FillDepthTriangle(c0, c1, c2, rows); });
  }
}

}  // namespace hm::engine
