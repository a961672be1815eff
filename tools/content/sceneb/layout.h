// Scene b, the shore at sunrise: the layout shared by its meshes, its maps and its flight.
// A ruined sea wall stands in the water across the way to the rising light, its bays
// broken to different heights, pierced by a row of small arches and by a water gate, with
// a low breach right in front of the light and two tower stumps standing proud of it. Its
// far end runs into a headland on the left; a file of small boats sails out through the
// water gate towards the light.
//
// World: y grows downward, the sea is at y = 0 (the sky's water shows it), the wall's
// seaward face looks along -x, towards the camera; the light stands behind it at kSun.
#pragma once

#include <vector>

#include "kit/mesh_builder.h"
#include "kit/vec3.h"

namespace hm::content::sceneb {

inline constexpr Vec3 kSun{2000, -100, 0};  // the rising light's centre

// The wall: bays of kBayWidth side by side along +z from kFirstBayZ, its thickness
// centred on kWallX, its foot just under the sea.
inline constexpr float kWallX = 1200;
inline constexpr float kWallHalfThickness = 70;
inline constexpr float kWallFootY = 20;
inline constexpr float kFirstBayZ = -2600;
inline constexpr float kBayWidth = 400;
inline constexpr int kBayCount = 12;

enum class BayKind {
  Solid,   // whole masonry, broken off along its top
  Arcade,  // a small arch at the foot, the sea running through it
  Gate,    // the water gate the boats sail through
  Breach,  // broken down in a notch in front of the light
};

struct Bay {
  BayKind kind;
  float topY;  // the broken top's mean height
};

inline constexpr Bay kBays[kBayCount] = {
    {BayKind::Solid, -330},  {BayKind::Arcade, -420}, {BayKind::Solid, -470},  {BayKind::Arcade, -520},
    {BayKind::Solid, -540},  {BayKind::Gate, -560},   {BayKind::Arcade, -520}, {BayKind::Breach, -450},
    {BayKind::Solid, -480},  {BayKind::Arcade, -450}, {BayKind::Solid, -400},  {BayKind::Solid, -360},
};
// The boats sail through the gate; the light stands behind the breach as the flight sees it.
inline constexpr int kGateBay = 5, kBreachBay = 7;
static_assert(kBays[kGateBay].kind == BayKind::Gate && kBays[kBreachBay].kind == BayKind::Breach);

inline constexpr float BayStartZ(int bay) { return kFirstBayZ + bay * kBayWidth; }
inline constexpr float BayMiddleZ(int bay) { return BayStartZ(bay) + kBayWidth / 2; }
inline constexpr float kWallEndZ = kFirstBayZ + kBayCount * kBayWidth;

// The openings, centred in their bays: a half circle on straight jambs down to the sea.
struct Opening {
  float halfSpan;
  float springY;  // where the jambs end and the arch begins
};
inline constexpr Opening kArcadeArch{90, -130};
inline constexpr Opening kGateArch{135, -260};
// The breach is a notch down to kBreachLowY at the bay's middle.
inline constexpr float kBreachLowY = -150;

// Tower stumps standing proud of the wall on both faces, centred on bay joints.
struct Tower {
  float z;
  float topY;
};
inline constexpr Tower kTowers[2] = {{-1400, -800}, {1000, -720}};
inline constexpr float kTowerHalfWidth = 150;  // along z
inline constexpr float kTowerHalfDepth = 150;  // along x, about kWallX

// A closed outline in the wall's elevation: (z, y) pairs, either winding.
using Elevation = std::vector<Vec2>;
// The outline of bay k, its broken top included; openings reach the foot.
Elevation BayOutline(int bay);
Elevation TowerOutline(const Tower& tower);
// The outline moved inside by `distance` (mitred corners; for distances well below its
// smallest feature).
Elevation Inset(const Elevation& outline, float distance);

// The headland the wall runs into: land over z from its shore line to kLandFarZ.
inline constexpr float kLandNearX = -3000, kLandFarX = 1800;
inline constexpr float kLandNearZ = 1300, kLandFarZ = 4600;
// The land's surface height (y, negative above the sea) at (x, z); below 0 lies under water.
float LandY(float x, float z);
// Squares of the land wholly deeper than this under the sea are left out.
inline constexpr float kShoreDepth = 6;

// The file of boats: the model stands at kGlideStart, its copies glide up to kGlideReach
// along +x from there, through the water gate.
inline constexpr Vec3 kGlideStart{-1500, 0, BayMiddleZ(kGateBay)};
inline constexpr float kGlideReach = 3000;

// The atlas of sceneb-map.frm. Every face of the ruin takes its texels by a flat projection
// chosen by the way it faces; each cell spans a box of the world.
struct Cell {
  int left, top, width, height;
  AtlasRect Rect() const { return {left + 4.0f, top + 4.0f, left + width - 5.0f, top + height - 5.0f}; }
};
// A cell's projection: world coordinates `across` and `down` (indexes 0 = x, 1 = y, 2 = z)
// over [low, high] each map onto the cell's rect.
struct Projection {
  Cell cell;
  int across, down;
  Vec2 low, high;
};
// The wall's elevation (faces along x), in two halves along z.
inline constexpr Projection kElevationNear{{0, 0, 2048, 640}, 2, 1, {kFirstBayZ, -840}, {-200, 40}};
inline constexpr Projection kElevationFar{{0, 640, 2048, 640}, 2, 1, {-200, -840}, {kWallEndZ, 40}};
// Faces along z: jambs, bay ends, the towers' flanks.
inline constexpr Projection kFlank{{0, 1280, 512, 640}, 0, 1, {900, -840}, {1500, 40}};
// Tops of the masonry, and the undersides of the arches.
inline constexpr Projection kTops{{0, 1920, 2048, 128}, 2, 0, {kFirstBayZ, 900}, {kWallEndZ, 1500}};
inline constexpr Projection kSoffits{{1536, 1280, 512, 640}, 2, 0, {kFirstBayZ, 900}, {kWallEndZ, 1500}};
// The headland, seen from above.
inline constexpr Projection kLand{{512, 1280, 1024, 640}, 0, 2, {kLandNearX, kLandNearZ}, {kLandFarX, kLandFarZ}};

// sceneb-mapv.frm: the boat's hull, its deck, its sail and its mast, one quarter each.
inline constexpr Cell kHullCell{0, 0, 1024, 1024};
inline constexpr Cell kDeckCell{1024, 0, 1024, 1024};
inline constexpr Cell kSailCell{0, 1024, 1024, 1024};
inline constexpr Cell kMastCell{1024, 1024, 1024, 1024};

}  // namespace hm::content::sceneb
