// Scene 4, "the rising dust": the layout of the round temple that stands round the cone of
// streaks, shared by its meshes, its maps and its flight. A paved floor round a well out of
// which the dust rises, a spiral stair climbing round the dust (scene4add.geometry), a ring
// of twelve pillars under a ring beam (scene4.geometry).
//
// Upright design: everything here is laid out with y growing downward on the screen, the
// floor at kFloorY and the dust rising from the well. The show's cone is widest at world
// y = 1250, narrow at y = -160, and drifts towards +y; so the scene is written turned half a
// turn about the z axis (TurnedOver: x and y negated). Turned over, the cone stands on its
// narrow end just above the well, widens upward, and its drift lifts it out of the well.
//
// Every face of the temple is a patch of one of the surfaces below, over the unit square
// (s across, t down its atlas cell): the meshes take their corners from them and the maps
// bake light at the very same points, so the light falls where the stone is.
#pragma once

#include <functional>
#include <numbers>
#include <vector>

#include "kit/mesh_builder.h"
#include "kit/vec3.h"

namespace hm::content::scene4 {

// The half turn about the z axis that takes the upright design into the show's world.
inline Vec3 TurnedOver(Vec3 p) { return {-p.x, -p.y, p.z}; }

inline constexpr double kDegree = std::numbers::pi / 180;

// Measures of the upright temple, world units, y down; the dust's axis is x = z = 0.
inline constexpr float kFloorY = 200;        // the paving
inline constexpr float kWellRadius = 440;    // the well's wall
inline constexpr float kWellBottomY = 1400;  // where the well's wall ends in the dark
inline constexpr float kKerbRadius = 540;    // outer edge of the kerb round the well
inline constexpr float kKerbTopY = 140;
inline constexpr float kDaisRadius = 1560;   // edge of the paving, where the steps go down

inline constexpr int kPillarCount = 12;
inline constexpr float kPillarRing = 1250;  // radius of the pillars' centres
inline constexpr double kPillarSpacing = 2 * std::numbers::pi / kPillarCount;
// The pillar k stands at angle k * kPillarSpacing (measured from +z towards +x).
Vec3 PillarCentre(int k);

inline constexpr int kStairSteps = 44;
inline constexpr double kStairStart = 237 * kDegree;  // angle of the first riser
inline constexpr double kStepAngle = 14.5 * kDegree;  // the stair turns anticlockwise seen from above
inline constexpr float kStepRise = 40;
inline constexpr float kStairInner = 620;    // the stair's open inner edge, towards the dust
inline constexpr float kParapetInner = 930;  // the treads end at the parapet
inline constexpr float kStairOuter = 980;    // outside of the parapet
inline constexpr float kSlabDepth = 150;     // soffit below the line of the nosings
inline constexpr float kParapetHeight = 110;  // parapet top above the line of the nosings

// Height of the line through the stair's nosings at angle a (the front edge of every tread).
float NosingY(double angle);
// The top of tread k (0 = lowest) and the angle of its riser.
float TreadY(int step);
double RiserAngle(int step);

// A point of a surface with the way it faces (unit normal, out of the stone).
struct SurfacePoint {
  Vec3 position;
  Vec3 normal;
};
using Surface = std::function<SurfacePoint(float s, float t)>;

// Lengths along a profile from its first point to each of its points.
std::vector<float> LengthsAlong(const std::vector<Vec2>& profile);
// Where a length along a profile falls: on the piece from point `piece` to the next, at
// `fraction` (0..1) of the way; lengths past either end fall on the end pieces.
struct ProfileSpot {
  size_t piece;
  float fraction;
};
ProfileSpot SpotAt(const std::vector<float>& lengths, float length);

// A solid of revolution about (centre.x, centre.z), swept from angle `from` to `to`, as
// MeshBuilder::AddLatheArc lays it out: t by length along the profile, s = 1 at `from`.
Surface LatheSurface(Vec3 centre, std::vector<Vec2> profile, double from, double to);

// The faces of one step of the stair; s runs along the step (with the climb) or, for the
// riser, from the inner edge outward; t runs down (tread: outward).
enum class StairFace { Tread, Riser, Inner, ParapetInner, ParapetTop, Outer, Soffit };
inline constexpr int kStairFaceKinds = 7;
// The surface of a face of step `step`. Sloping faces map t by height below the nosing line
// (StairFaceDepth gives the span), so the t of a corner is StairFaceT.
Surface StairSurface(StairFace face, int step);
// The t at which a sloping face's edge lies, for a point at height y and angle a.
float StairFaceT(StairFace face, double angle, float y);
// The stair's cross-section at angle a (its two ends): s from the inner edge outward, t by
// height as on the Outer face (from the parapet top down to the soffit); faces the climb.
Surface StairEndSurface(double angle);

// Profiles of the pillar (listed top down, for a pillar standing at the origin) and of the
// rings round the axis.
std::vector<Vec2> CapitalProfile();
std::vector<Vec2> ShaftProfile();
std::vector<Vec2> BaseProfile();
std::vector<Vec2> BeamProfile();   // the ring beam on the pillars, a closed section
std::vector<Vec2> FloorProfile();  // the paving from the kerb out to the dais edge
std::vector<Vec2> DaisProfile();   // the steps down from the edge into the dark
std::vector<Vec2> WellProfile();   // the well's wall, from the bottom up (it faces the axis)
std::vector<Vec2> KerbProfile();

// The atlas cells. A cell covers the texels left..left + width - 1, top..top + height - 1;
// its rect keeps a margin of 4 texels inside that, so rounding stays inside the cell.
struct Cell {
  int left, top, width, height;
  AtlasRect Rect() const {
    return {left + 4.0f, top + 4.0f, left + width - 5.0f, top + height - 5.0f};
  }
};

// scene4-map.frm: pillars (two variants, alternating round the ring) and the ring beam.
inline constexpr Cell kShaftCells[2] = {{0, 0, 512, 2048}, {1536, 0, 512, 2048}};
inline constexpr Cell kCapitalCells[2] = {{512, 0, 512, 512}, {512, 1024, 512, 512}};
inline constexpr Cell kBaseCells[2] = {{512, 512, 512, 512}, {512, 1536, 512, 512}};
inline constexpr Cell kBeamCell = {1024, 0, 512, 2048};

// scene4-mapadd.frm: floor, dais steps, well, kerb and the stair.
inline constexpr Cell kFloorCell = {0, 0, 1024, 1024};
inline constexpr Cell kDaisCell = {0, 1024, 1024, 256};
inline constexpr Cell kWellCell = {1024, 0, 512, 1024};
inline constexpr Cell kKerbCell = {1024, 1024, 512, 256};
inline constexpr int kTreadVariants = 4;
inline constexpr Cell kTreadCells[kTreadVariants] = {
    {0, 1280, 256, 384}, {256, 1280, 256, 384}, {512, 1280, 256, 384}, {768, 1280, 256, 384}};
// Indexed by StairFace; the tread's entry is the first variant.
inline constexpr Cell kStairCells[kStairFaceKinds] = {
    {0, 1280, 256, 384},     // Tread
    {0, 1664, 512, 128},     // Riser
    {512, 1664, 512, 384},   // Inner
    {0, 1792, 512, 128},     // ParapetInner
    {0, 1920, 512, 128},     // ParapetTop
    {1024, 1280, 512, 768},  // Outer
    {1536, 0, 512, 1024},    // Soffit
};
inline constexpr Cell kStairEndCell = {1536, 1024, 512, 512};

}  // namespace hm::content::scene4
