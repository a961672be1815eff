// Building meshes: triangles with texture positions in a 2048x2048 atlas, primitives
// (quads, boxes, lathed solids, prisms with ear-clipped caps, arches, height fields) and
// the ".geometry" encoding of the result (a TMesh record cut after its last face).
//
// Winding: the engine culls a face unless its corners run counter-clockwise on the screen
// (x right, y down), that is unless (b - a) x (c - a) points towards the viewer. Every
// primitive here is given the direction its surface faces (outward), and each triangle is
// ordered to face that way, so callers never order corners by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/mesh.h"
#include "kit/vec3.h"

namespace hm::content {

inline constexpr int kAtlasSize = 2048;  // texture maps are 2048x2048 texels

// A rectangle of the atlas in texels: columns left..right, rows top..bottom.
struct AtlasRect {
  float left = 0, top = 0, right = kAtlasSize - 1, bottom = kAtlasSize - 1;
  // The texel position at fractions (s across, t down) of the rectangle.
  Vec2 At(float s, float t) const { return {left + (right - left) * s, top + (bottom - top) * t}; }
};

// Cell (column, row) of a grid of columns x rows equal cells over the whole atlas, inset by
// margin texels on every side so that rounding at span ends stays inside the cell.
AtlasRect AtlasCell(int columns, int rows, int column, int row, float margin = 4.0f);

// Where a part goes: turned about the vertical axis by turnY radians, (x, z) becoming
// (x cos + z sin, z cos - x sin), then moved by offset.
struct Placement {
  Vec3 offset;
  float turnY = 0.0f;
};

class MeshBuilder {
 public:
  // The point-pass brightness written into each face added from now on (0..255).
  void SetShade(int shade) { shade_ = shade; }

  // One triangle, its corners ordered so that its front faces `outward`. Texture positions
  // in texels. A triangle of no area is left out.
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ta, Vec2 tb, Vec2 tc, Vec3 outward);

  // A flat quad, corners in order around it, each with its texture position.
  void AddQuad(const Vec3 (&corners)[4], const Vec2 (&texels)[4], Vec3 outward);

  // The quad origin, origin + across, origin + across + down, origin + down with rect
  // stretched over it (rect's top-left at origin); its front is the side from which across
  // points right and down points down.
  void AddPanel(Vec3 origin, Vec3 across, Vec3 down, const AtlasRect& rect);

  // An axis-aligned box, all six faces outward, each face showing the whole of rect.
  void AddBox(Vec3 low, Vec3 high, const AtlasRect& rect);

  // A solid of revolution about the vertical line through `centre` (its x and z): profile
  // holds (radius, y) pairs listed from the top down along the outside of the solid, so
  // the surface faces away from the axis (a step inward faces down, outward faces up).
  // u runs round the solid across rect, v along the profile by length down rect.
  void AddLathe(Vec3 centre, const std::vector<Vec2>& profile, int segments, const AtlasRect& rect);

  // Part of such a solid: swept only from angle `from` to angle `to` (radians, measured
  // from +z towards +x, from < to), with u running across rect over that arc (u = 1 at
  // `from`, 0 at `to`, as AddLathe's u over the whole turn).
  void AddLatheArc(Vec3 centre, const std::vector<Vec2>& profile, double from, double to, int segments,
                   const AtlasRect& rect);

  // A prism: the simple polygon outline (x, y pairs, either winding) extruded along z from
  // z0 to z1 (z0 < z1). Caps face -z and +z and show capRect stretched over the outline's
  // bounds; the sides face outward and show sideRect (u along the outline, v along z).
  void AddPrism(const std::vector<Vec2>& outline, float z0, float z1, const AtlasRect& capRect,
                const AtlasRect& sideRect);

  // A flat height field over x, z: heights[row][column] (levels) lifted by heightScale
  // (a level of 1 raises the surface by heightScale, towards -y); rows run along +z from
  // origin, columns along +x, cellSize apart. Faces up; rect covers the whole field.
  void AddHeightField(const std::vector<std::vector<float>>& heights, Vec3 origin, float cellSize,
                      float heightScale, const AtlasRect& rect);

  // Adds every face of part, turned and moved by placement.
  void AddPlaced(const MeshBuilder& part, const Placement& placement);

  const std::vector<engine::TMeshFace>& Faces() const { return faces_; }

 private:
  std::vector<engine::TMeshFace> faces_;
  int shade_ = 255;
};

// The outline of an arched opening cut into a wall, as a simple polygon for AddPrism: the
// wall is 2 * halfWidth wide, stands from ground (largest y) up to top, and the opening
// (half-width span, straight sides up to springY, a half circle above) reaches the ground.
std::vector<Vec2> ArchOutline(float halfWidth, float ground, float top, float span, float springY,
                              int segments);

// The ".geometry" entry of a mesh: Count, then the faces, 4 + 88 * Count bytes. A mesh of
// more than MaxFaces faces throws ContentError.
std::vector<uint8_t> EncodeGeometry(const std::vector<engine::TMeshFace>& faces);

}  // namespace hm::content
