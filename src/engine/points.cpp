// The point pass: project each transformed corner and plot it against the depth buffer.
#include "engine/points.h"

#include "common/numbers.h"
#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "engine/mesh.h"
#include "engine/projection.h"

namespace hm::engine {

void PlotDepthPixel(int32_t x, int32_t y, uint8_t colour, float w) {
  if (y < 0 || x < 0 || y >= WorkHeight || x >= FrameWidth) return;
  const int at = y * FrameWidth + x;
  if (DepthBuffer[at] >= w) return;
  WorkBuffer[at] = colour;
}

void DrawMeshPoints(const TMesh& mesh, uint8_t brightness) {
  const int count = UsedFaceCount(TransformedMesh.Count);
  for (int i = 0; i < count; ++i) {
    const uint8_t colour = static_cast<uint8_t>((static_cast<int64_t>(mesh.Faces[i].Shade) * brightness) >> 8);
    for (const TMeshVertex& corner : TransformedMesh.Faces[i].Corner) {
      if (!(corner.Z > NearLimit)) continue;
      const float w = 1.0f / corner.Z;  // the same single as 1/z rounded to extended first
      const int32_t sy = ProjectRow(WideFocalFactor, corner.Y, corner.Z).Rounded();
      const int32_t sx = ProjectColumn(WideFocalFactor, corner.X, corner.Z).Rounded();
      PlotDepthPixel(sx, sy, colour, w);
    }
  }
}

}  // namespace hm::engine
