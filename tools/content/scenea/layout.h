// Scene a, the lamplit aqueduct: the layout of one 1620-long span, shared by its meshes and
// its maps. The walk runs along z between two stone parapets, a rill of water down its
// middle; a stone gate closes the span at its -z end, and four iron arches carry the lamps
// over the centre line. The show lines sixteen spans up along z and backs the camera down
// them at x = 0, 20 above the walk (y grows downward, the walk is at y = 0).
//
// Every face is a patch of one of the surfaces below over the unit square (s across, t down
// its atlas cell): the meshes take their corners from them and the maps bake the lamps'
// light at the very same points, so the light falls where the stone is.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "kit/mesh_builder.h"
#include "kit/vec3.h"

namespace hm::content::scenea {

// Measures, world units.
inline constexpr float kSpanLength = 1620;  // one segment along z, from -810 to 810
inline constexpr float kSpanEnd = kSpanLength / 2;
inline constexpr float kLampY = -112;       // the lamps hang over x = 0
inline constexpr std::array<float, 4> kLampZ = {-620, -205, 205, 620};
inline constexpr float kEyeY = -20;         // the camera's line: x = 0, 20 above the walk

inline constexpr float kWalkHalfWidth = 110;  // to the parapets' inner faces
inline constexpr float kRillHalfWidth = 14;   // the channel down the middle of the walk
inline constexpr float kRillDepth = 3;        // its water below the walk
inline constexpr float kParapetWallTop = -38;  // where the coping overhangs the wall
inline constexpr float kCopingInner = 104;     // the coping's inner face (|x|)
inline constexpr float kCopingTop = -50;
inline constexpr float kCopingOuter = 140;

// The gate at the span's -z end: a wall across the walk with a round-headed opening as
// wide as the walk. Only its +z face and the opening's reveals can face the camera.
inline constexpr float kGateFrontZ = -770;
inline constexpr float kGateBackZ = -850;
inline constexpr float kGateHalfWidth = 175;
inline constexpr float kGateSpringY = -150;  // the opening's half circle starts here
inline constexpr float kGateShoulderY = kGateSpringY - kGateHalfWidth;  // top of the spandrels
inline constexpr float kGateTopY = -385;

// The iron lamp arches: a square bar from the coping up over the walk, the lantern hung
// under its crown at the lamp's height.
inline constexpr float kArchFootX = 122;  // the bar stands on the middle of the coping
inline constexpr float kArchSpringY = -150;
inline constexpr float kArchCrownY = -215;
inline constexpr float kBarHalf = 6;      // half the bar's side
inline constexpr float kHangerHalf = 1.5f;
inline constexpr float kLanternTopY = -134;

// The walk is laid in four bays along z, one round each lamp, split halfway between lamps.
inline constexpr int kBays = 4;
inline constexpr std::array<float, kBays + 1> kBayEdges = {-kSpanEnd, -412.5f, 0, 412.5f, kSpanEnd};

// A point of a surface with the way it faces (unit normal, out of the solid).
struct SurfacePoint {
  Vec3 position;
  Vec3 normal;
};
using Surface = std::function<SurfacePoint(float s, float t)>;

// A path in a vertical plane (x, y) with its length so far at each point.
struct Polyline {
  std::vector<Vec2> points;
  std::vector<float> lengths;  // from the first point; lengths.back() is the whole length
  explicit Polyline(std::vector<Vec2> points);
  // The point at `length` along the path and the unit direction of its piece there.
  std::pair<Vec2, Vec2> At(float length) const;
  // A direction that turns smoothly along the path: at each point the mean of the pieces
  // either side, blended in between. Sections swept along it meet without cracks.
  Vec2 SmoothDirection(float length) const;
};

// The walk of bay b at height y: s across from x = -110 to 110, t along z from the bay's +z
// edge to its -z edge. Its cell also shows the rill's water (the middle strip), which lies
// the same way kRillDepth below the walk.
Surface WalkSurface(int bay, float y);
// The same surface seen in the mirror x = 0 (the left-hand parapet and rill wall).
Surface Mirrored(Surface surface);
// The rill's right-hand wall (x = +14, facing -x) in bay b: s along z as the walk's t, t down
// from the walk to the water. The left wall shows the same cell.
Surface RillWallSurface(int bay);
// The right-hand parapet's inner side in bay b, unrolled: s along z as the walk's t, t from
// the foot of the wall up it, under the coping's overhang and up the coping's face.
Surface ParapetSurface(int bay);
// The path of the right-hand parapet's inner side in its cross-section (x, y), foot first.
Polyline ParapetSection();

inline constexpr int kGateArchPieces = 12;  // round the gate's half circle
inline constexpr int kBarArchPieces = 16;   // round the lamp arch

// The gate's +z face: s across from x = -175 to 175, t down from its top to the walk.
Surface GateFaceSurface();
// The reveal of the gate's opening: s along the opening from the foot of its left jamb,
// over the arch, to the foot of the right one; t through the wall from front to back.
Surface GateRevealSurface();
// The opening's edge as a path (x, y): left jamb foot, up, over, down the right jamb.
Polyline GateOpening();

// The lamp arch's bar (the arch at z = 0), unrolled: s along its centre line from the left
// foot to the right one, t round its square section: front (+z), inside, back, outside.
Surface BarSurface();
Polyline BarPath();
// The hanger from the crown down to the lantern (at z = 0): s down it, t round its section.
Surface HangerSurface();
// The railing along the top of each parapet: posts standing on the coping, a rail on them.
inline constexpr float kRailX = 132;
inline constexpr float kRailY = -94;     // the rail's middle
inline constexpr float kRailHalf = 2.5f;  // half the side of rail and posts
inline constexpr int kRailPosts = 36;    // along each side of a span
// A post at x = z = 0: s down it from the rail to the coping, t round its section.
Surface RailPostSurface();
// The right-hand rail in bay b: s along z as the walk's t, t round its section.
Surface RailSurface(int bay);

// The lantern, a solid of revolution about the lamp: its profile (radius, y) top down.
std::vector<Vec2> LanternProfile();

// The atlas cells. A cell covers texels left..left + width - 1, top..top + height - 1; its
// rect keeps a margin of 4 texels inside that, so rounding stays inside the cell.
struct Cell {
  int left, top, width, height;
  AtlasRect Rect() const { return {left + 4.0f, top + 4.0f, left + width - 5.0f, top + height - 5.0f}; }
};

// scenea-map1.frm: the stone.
inline constexpr std::array<Cell, kBays> kWalkCells = {
    Cell{0, 0, 512, 896}, Cell{512, 0, 512, 896}, Cell{1024, 0, 512, 896}, Cell{1536, 0, 512, 896}};
inline constexpr std::array<Cell, kBays> kParapetCells = {
    Cell{0, 896, 1024, 128}, Cell{1024, 896, 1024, 128}, Cell{0, 1024, 1024, 128}, Cell{1024, 1024, 1024, 128}};
inline constexpr std::array<Cell, kBays> kRillWallCells = {
    Cell{0, 1152, 512, 32}, Cell{512, 1152, 512, 32}, Cell{1024, 1152, 512, 32}, Cell{1536, 1152, 512, 32}};
inline constexpr Cell kGateFaceCell = {0, 1184, 864, 864};
inline constexpr Cell kGateRevealCell = {864, 1184, 1184, 256};

// scenea-map2.frm: the iron.
inline constexpr Cell kBarCell = {0, 0, 2048, 256};
inline constexpr Cell kHangerCell = {0, 256, 256, 64};
inline constexpr Cell kLanternCell = {256, 256, 512, 512};
inline constexpr Cell kRailPostCell = {0, 320, 128, 64};
inline constexpr std::array<Cell, kBays> kRailCells = {
    Cell{0, 768, 1024, 32}, Cell{1024, 768, 1024, 32}, Cell{0, 800, 1024, 32}, Cell{1024, 800, 1024, 32}};

// Where the lamps stand in the span's frame, lamps of the neighbouring spans included
// (`spans` on each side), for the light baked into both maps.
std::vector<Vec3> LampsAround(int spans);

}  // namespace hm::content::scenea
