// The per-triangle stages: one camera-space triangle projected, rejected when it lies
// wholly off the picture, split where it crosses the near limit z = 4, and filled.
#pragma once

#include "engine/raster.h"
#include "engine/texture_map.h"

namespace hm::engine {

// A camera-space corner (x right, y down, z away from the viewer) with its texture
// coordinates (0..1 across and down the map; the depth-only stage ignores them).
struct TCameraCorner {
  float X, Y, Z;
  float U, V;
};

// Draws one triangle at subdivision `level` (0 for a whole face) with FillTexturedTriangle:
// nothing when level exceeds SubdivisionLimit or the triangle (all z > 0) projects wholly
// left, right, above or below the picture; filled when every z > 4; split into two halves
// at level + 1 when some but not all z > 4; dropped when every z <= 4.
void DrawTexturedTriangle(const TTextureMap& map, int level, const TCameraCorner& p0, const TCameraCorner& p1,
                          const TCameraCorner& p2);

// The same stage without texture, filling with FillDepthTriangle.
void DrawDepthTriangle(int level, const TCameraCorner& p0, const TCameraCorner& p1, const TCameraCorner& p2);

// Hands one projected triangle to the painters (engine/painting.h), to be filled with
// FillTexturedTriangle or FillDepthTriangle over the rows it covers.
void PaintTexturedTriangle(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2,
                           const TTextureMap& map);
void PaintDepthTriangle(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2);

// Sees every triangle just before the stages above fill it: its corners as the filler
// receives them and its map, or null for the depth-only filler.
using FillerTap = void (*)(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2,
                           const TTextureMap* map);

// The tap the stages call; null (the program-start value) calls none. Lets the benchmarks
// record a frame's triangles.
extern FillerTap TriangleTap;

}  // namespace hm::engine
