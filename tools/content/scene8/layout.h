// Scene 8, "the harbour": the layout shared by its meshes, its maps and its flight. A long
// stone mole runs east out of the harbour to a lighthouse whose lamp is the show's big
// light at (188, 376, 3006); the sun sets behind it, straight down the mole. A viaduct of
// arches crosses the harbour and the mole; the north quay carries warehouses and cranes;
// boats lie in the basin between quay and mole.
//
// World units, y down: the water stands at kWaterY; everything is measured from there.
//
// Every face of the harbour shows one cell of its model's atlas, and each cell knows the
// piece of surface it covers (a point and the way it faces for every (s, t) of the cell),
// so the maps bake light at the very points the meshes put them.
#pragma once

#include <functional>
#include <numbers>
#include <vector>

#include "engine/camera.h"
#include "kit/grey_image.h"
#include "kit/mesh_builder.h"
#include "kit/vec3.h"

namespace hm::content::scene8 {

inline constexpr float kPi = std::numbers::pi_v<float>;

// The lamp of the lighthouse: the show draws its light here.
inline constexpr Vec3 kLamp = {188, 376, 3006};
// The sky of the scene sets its sun low towards +x; the harbour is lit from there.
inline const Vec3 kTowardSun = Normalized({1.0f, -0.05f, 0.0f});

inline constexpr float kWaterY = 1000;
inline constexpr float kFootY = 1012;  // stone and hulls reach a little below the water

// The mole: along x, its top at kMoleTopY, a storm wall on its seaward (south, -z) edge.
inline constexpr float kMoleWest = -9000;
inline constexpr float kMoleEast = 0;
inline constexpr float kMoleSouth = 2806, kMoleNorth = 3206;
inline constexpr float kMoleTopY = 880;
inline constexpr float kStormWallNorth = 2876;  // the wall stands from kMoleSouth to here
inline constexpr float kStormWallTopY = 790;
inline constexpr float kMoleHeadRadius = 270;  // round head under the lighthouse

// The viaduct: bays along z centred on the mole, arches open to the water.
inline constexpr float kViaductX = -3000;
inline constexpr float kViaductHalfThickness = 130;  // along x
inline constexpr int kViaductBays = 9;
inline constexpr float kBayWidth = 700;
inline constexpr float kArchHalfSpan = 250;
inline constexpr float kArchSpringY = 700;  // the crown is kArchHalfSpan higher
inline constexpr float kDeckY = 340;
inline constexpr float kViaductParapetY = 280;
float BayCentreZ(int bay);

// The north quay: its face towards the basin at kQuayFaceZ.
inline constexpr float kQuayWest = -12000, kQuayEast = 1200;
inline constexpr float kQuayFaceZ = 5400, kQuayBackZ = 6800;
inline constexpr float kQuayTopY = 880;

// A point of a surface with the way it faces (unit normal, out of the material).
struct SurfacePoint {
  Vec3 position;
  Vec3 normal;
};
using Surface = std::function<SurfacePoint(float s, float t)>;

// A flat surface: origin + s * across + t * down, facing the side from which across points
// right and down points down.
Surface Plane(Vec3 origin, Vec3 across, Vec3 down);
// A solid of revolution about the vertical line through centre (its x and z): profile holds
// (radius, y) pairs from the top down along the outside. s runs round the solid as
// MeshBuilder::AddLathe lays it out (s = 1 at angle 0, measured from +z towards +x), t by
// length down the profile.
Surface Lathe(Vec3 centre, std::vector<Vec2> profile);

// What a cell is painted with.
enum class Material {
  Ashlar,     // coursed stone blocks on walls
  Paving,     // flagstones on the mole and quay tops
  Rubble,     // tumbled blocks at the foot of the mole
  Cliff,      // the far shore of the bay, hazy with distance
  Whitewash,  // the lighthouse tower
  Lantern,    // the lit glass of the lamp room
  Metal,      // domes, cranes, bollards
  Brick,      // warehouse walls, with windows
  Roof,       // slates
  Hull,       // tarred planks
  Deck,       // boat decks and cabins
};

// A cell: texels left..left + width - 1, top..top + height - 1; its rect keeps a margin of
// 3 texels inside that, so rounding at span ends stays inside the cell.
struct Cell {
  int left = 0, top = 0, width = 0, height = 0;
  AtlasRect Rect() const { return {left + 3.0f, top + 3.0f, left + width - 4.0f, top + height - 4.0f}; }
};

// A cell of an atlas and the surface it covers; extent is the world size of its s and t
// spans (for the size of blocks and grain).
struct BakedCell {
  Cell cell;
  Surface surface;
  Vec2 extent;
  Material material;
};

// The same cell over its surface moved by offset: copies of a part share their cells.
BakedCell Moved(const BakedCell& cell, Vec3 offset);

// A model as both of its entries need it: its faces and the cells its map bakes. Cells are
// packed into the atlas in shelves: each goes into the first shelf tall enough with room
// left, or opens a new shelf of its own height below the others.
class Model {
 public:
  // A new cell for surface, sized at unitsPerTexel world units to a texel.
  BakedCell NewCell(Surface surface, Vec2 extent, Material material, float unitsPerTexel);

  // A flat rectangle (origin, across, down as in Plane) with a cell of its own.
  BakedCell NewFlatCell(Vec3 origin, Vec3 across, Vec3 down, Material material, float unitsPerTexel);

  // A quad of a cell's surface with corners at the given (s, t), facing the surface's way.
  void AddPatch(const BakedCell& cell, const Vec2 (&st)[4]);
  // The whole surface of a cell as a grid of across x down patches.
  void AddGrid(const BakedCell& cell, int across, int down);

  MeshBuilder mesh;
  std::vector<BakedCell> cells;

 private:
  struct Shelf {
    int top, height, left;  // texels; left is where the next cell goes
  };
  std::vector<Shelf> shelves_;
};

// scene8.geometry / scene8-map.frm: mole, lighthouse, viaduct and quay.
Model StoneModel();
// scene8add.geometry / scene8-mapadd.frm: warehouses, cranes, boats and the mole's bollards.
Model HarbourLifeModel();

// The atlas of a model with light baked into every cell.
GreyImage BakeMap(const Model& model);

// data/scene8.camera: the flight down the harbour towards the light.
std::vector<engine::TCameraPose> FlightPath();

}  // namespace hm::content::scene8
