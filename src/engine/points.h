// Z-tested points: single pixels drawn against the DepthBuffer without writing it, so
// points never hide one another or later triangles. The show's particle clouds use them.
#pragma once

#include <cstdint>

#include "engine/mesh.h"

namespace hm::engine {

// Sets WorkBuffer pixel (x, y) to colour when it lies on the picture and w (1/z) is
// strictly nearer than the stored depth.
void PlotDepthPixel(int32_t x, int32_t y, uint8_t colour, float w);

// Plots every corner of TransformedMesh beyond z = 4 as one point, coloured
// (Shade of the same face of mesh * brightness) >> 8. Call right after TransformMesh.
void DrawMeshPoints(const TMesh& mesh, uint8_t brightness);

}  // namespace hm::engine
