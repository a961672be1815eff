// Scene 1's building blocks: stone faces textured with a material in the tone their
// direction earns, and the solids the towers and arches are made of (polygonal shaft
// bands, flat rings, cones, boxes, arch stones, walls). Faces that no point of the camera's
// path can see are left out of the result, so the mesh carries only what may be drawn.
#pragma once

#include <optional>
#include <vector>

#include "scene1/atlas.h"
#include "engine/mesh.h"
#include "kit/mesh_builder.h"
#include "kit/vec3.h"

namespace hm::content::scene1 {

// The camera's path: x within +-25 (the shakes), height 400 above the water (y = -400),
// z from -4000 to -1700.
inline constexpr float kPathHalfWidth = 25.0f;
inline constexpr float kPathY = -400.0f;
inline constexpr float kPathStartZ = -4000.0f;
inline constexpr float kPathEndZ = -1700.0f;

// Whether a flat face through `point` with normal `normal` (pointing out of its front)
// shows its front to some camera position along the path.
bool SeenFromPath(Vec3 point, Vec3 normal);

// A vertical axis and the regular polygon round it: corner j of a ring of radius r lies at
// angle phase + 2 pi j / sides, at (x + r sin, y, z + r cos).
struct Axis {
  float x = 0, z = 0;
  int sides = 8;
  float phase = 0;  // radians

  Vec3 Corner(int j, float radius, float y) const;
};

// A ring of the axis's polygon: its height (world y, downward) and radius.
struct Level {
  float y, radius;
};

// Texture fractions of a cell (s across, t down) at the four corners of a quad.
struct CellCorners {
  Vec2 at[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
};

class StoneBuilder {
 public:
  // A quad, corners in order round it as seen from its front (top-left first), showing the
  // material's cell in the tone of `outward`.
  void Quad(const Vec3 (&corners)[4], Material material, Vec3 outward, const CellCorners& cell = {});

  // The sides of the axis's polygonal frustum from top down to bottom, each side showing
  // the material `rows` times stacked. Faces outward (a frustum wider at its top faces
  // partly down, like the underside of a cornice).
  void Band(const Axis& axis, Level top, Level bottom, Material material, int rows = 1);

  // As Band, with its top broken off: corner j of the top ring stands at tops[j] (one per
  // side). The inner faces show `inner`, so the far side reads through the breaks.
  void BrokenBand(const Axis& axis, const std::vector<float>& tops, Level bottom, Material outer, Material inner);

  // A flat ring of the axis's polygon at height y between two radii, facing up or down.
  void Ring(const Axis& axis, float y, float innerRadius, float outerRadius, bool facesUp, Material material);

  // A pointed cone on the axis's polygon: apex at apexY, base ring `base`.
  void Cone(const Axis& axis, float apexY, Level base, Material material);

  // An axis-aligned box (low.y is its top): sides show `sides` in rows stacked, the top
  // `top`, the bottom `bottom`.
  void Box(Vec3 low, Vec3 high, Material sides, int rows, Material top, Material bottom);

  // A wall of the given outline (x, y; a simple polygon) from z = front to back: its two
  // faces show `face` stretched over the outline's bounds, its sides `sides`.
  void Prism(const std::vector<Vec2>& outline, float front, float back, Material face, Material sides);

  // Every face added so far that shows its front to some point of the camera's path.
  std::vector<engine::TMeshFace> SeenFaces() const;

 private:
  MeshBuilder mesh_;
};

// One stone of an arch ring in the plane z = front .. back: between inner and outer radius
// about (centreX, springY), from angle `start` down to angle `end` (radians, pi at the left
// springing, 0 at the right). Ends left open (because the neighbour is missing) get an end
// face; an end may be cut slanted by giving the outer edge its own angle. In a wall the
// stone reaches up to a level course instead: its outer edge lies at height `course`,
// straight above the outer arc, so the stones fill the spandrels.
struct ArchStone {
  float centreX, springY, front, back;
  float inner, outer;
  float startInner, startOuter, endInner, endOuter;  // radians
  bool openStart = false, openEnd = false;
  bool dark = false;                 // cut from the dark stone
  std::optional<float> course = {};  // world y of a level top, above the ring
};
void AddArchStone(StoneBuilder& builder, const ArchStone& stone);

}  // namespace hm::content::scene1
