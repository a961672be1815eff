// The per-triangle stages: one camera-space triangle projected, rejected when it lies
// wholly off the picture, split where it crosses the near limit z = 4, and handed to the
// fillers.
#pragma once

#include <array>
#include <vector>

#include "engine/raster.h"
#include "engine/texture_map.h"

namespace hm::engine {

// A camera-space corner (x right, y down, z away from the viewer) with its texture
// coordinates (0..1 across and down the map; the depth-only stage ignores them).
struct TCameraCorner {
  float X, Y, Z;
  float U, V;
};

using CameraTriangle = std::array<TCameraCorner, 3>;

// A projected triangle as its filler receives it: the three corners and the texture, or
// null for the depth-only filler.
struct ScreenTriangle {
  std::array<TScreenCorner, 3> corners;
  const TTextureMap* map;
};
using ScreenTriangles = std::vector<ScreenTriangle>;

// One camera-space triangle at subdivision `level` (0 for a whole face) through the stages:
// nothing when level exceeds SubdivisionLimit or the triangle (all z > 0) projects wholly
// left, right, above or below the picture; projected and appended to `out` with `map` when
// every z > 4; split into two halves at level + 1 when some but not all z > 4, the first
// half's pieces appended before the second's; dropped when every z <= 4. Reads the camera
// and writes only `out`, so faces may be projected on several threads at once.
void ProjectTriangle(const TTextureMap* map, int level, const CameraTriangle& t, ScreenTriangles& out);

// Hands a projected triangle to the painters (engine/painting.h), to be filled over the rows
// it covers with FillTexturedTriangle and its map, or FillDepthTriangle when it has none.
void PaintTriangle(const ScreenTriangle& triangle);

// Sees every triangle PaintTriangle receives, in order, just before it goes to the painters.
using FillerTap = void (*)(const ScreenTriangle& triangle);

// The tap PaintTriangle calls; null (the program-start value) calls none. Lets the
// benchmarks record a frame's triangles.
extern FillerTap TriangleTap;

}  // namespace hm::engine
