// The point pass: project each transformed corner and plot it against the depth buffer.
#include "engine/points.h"

#include <algorithm>
#include <span>
#include <utility>

#include "common/numbers.h"
#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "engine/mesh.h"
#include "engine/painting.h"
#include "engine/projection.h"

namespace hm::engine {

namespace {

// A point projected on the picture, waiting to be plotted.
struct ScreenPoint {
  int16_t x, y;  // column 0..639, row 0..351
  uint8_t colour;
  float w;  // 1/z
};

void Plot(const ScreenPoint& point) {
  const int at = point.y * FrameWidth + point.x;
  if (DepthBuffer[at] >= point.w) return;
  WorkBuffer[at] = point.colour;
}

// Projects the corners of TransformedMesh that lie beyond the near limit and on the
// picture, in mesh order, into `points`; returns how many there are and their rows.
std::pair<std::size_t, RowBand> ProjectPoints(const TMesh& mesh, uint8_t brightness, std::span<ScreenPoint> points) {
  std::size_t used = 0;
  RowBand touched{WorkHeight, -1};
  const int count = UsedFaceCount(TransformedMesh.Count);
  for (int i = 0; i < count; ++i) {
    const uint8_t colour = static_cast<uint8_t>((static_cast<int64_t>(mesh.Faces[i].Shade) * brightness) >> 8);
    for (const TMeshVertex& corner : TransformedMesh.Faces[i].Corner) {
      if (!(corner.Z > NearLimit)) continue;
      const float w = 1.0f / corner.Z;  // the same single as 1/z rounded to extended first
      const int32_t sy = ProjectRow(WideFocalFactor, corner.Y, corner.Z).Rounded();
      const int32_t sx = ProjectColumn(WideFocalFactor, corner.X, corner.Z).Rounded();
      if (sy < 0 || sx < 0 || sy >= WorkHeight || sx >= FrameWidth) continue;
      points[used++] = {static_cast<int16_t>(sx), static_cast<int16_t>(sy), colour, w};
      touched = {std::min(touched.first, sy), std::max(touched.last, sy)};
    }
  }
  return {used, touched};
}

}  // namespace

void PlotDepthPixel(int32_t x, int32_t y, uint8_t colour, float w) {
  if (y < 0 || x < 0 || y >= WorkHeight || x >= FrameWidth) return;
  PaintRows({y, y}, [point = ScreenPoint{static_cast<int16_t>(x), static_cast<int16_t>(y), colour, w}](RowBand) {
    Plot(point);
  });
}

void DrawMeshPoints(const TMesh& mesh, uint8_t brightness) {
  const std::span<ScreenPoint> kept = KeepUntilPainted<ScreenPoint>(3 * static_cast<std::size_t>(MaxFaces));
  const auto [count, touched] = ProjectPoints(mesh, brightness, kept);
  // Captured by name: clang 14 (the browser build's) cannot capture a structured binding.
  PaintRows(touched, [points = kept.data(), pointCount = count](RowBand rows) {
    for (std::size_t i = 0; i < pointCount; ++i) {
      if (points[i].y >= rows.first && points[i].y <= rows.last) Plot(points[i]);
    }
  });
}

}  // namespace hm::engine
