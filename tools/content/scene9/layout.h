// Scene 9, "the winding stair": the layout of the round shaft and the stair that winds down
// its wall round an open well, shared by the mesh, the map and their checks.
//
// The show turns the model about its y axis and looks down into it from (50, y, 10), so
// the well (radius kInnerRadius) stays open round the axis and the stair hangs on the wall
// round it. Angles are measured from +z towards +x, as in MeshBuilder's lathes; the stair
// climbs (y falls) as the angle grows, so as the model turns under the camera the stair
// below seems to run on downward. Below and above the camera the shaft fades into fog.
//
// Every face is a patch of one of the surfaces below over the unit square (s across, t
// down its atlas cell): the mesh takes its corners from them and the map bakes light at
// the very same points.
#pragma once

#include <functional>
#include <numbers>

#include "kit/mesh_builder.h"
#include "kit/vec3.h"

namespace hm::content::scene9 {

inline constexpr double kDegree = std::numbers::pi / 180;

// The shaft, world units, y down.
inline constexpr float kWallRadius = 140;
inline constexpr float kShaftTopY = -680;
inline constexpr float kShaftBottomY = 340;

// The stair: kStepCount steps of kStepRise, each turning kStepAngle; step 0 is the lowest.
inline constexpr int kStepCount = 93;
inline constexpr int kStepsPerTurn = 18;
inline constexpr double kStepAngle = 2 * std::numbers::pi / kStepsPerTurn;
inline constexpr double kFirstRiserAngle = 0;
inline constexpr float kStepRise = 11;
inline constexpr float kStairFootY = 330;    // the tread of step -1, where the stair would start
inline constexpr float kInnerRadius = 72;    // the open edge of the treads, round the well
inline constexpr float kOuterRadius = kWallRadius + 3;  // the treads run a little into the wall
inline constexpr float kSlabDepth = 36;      // the soffit lies this far below the nosing line

// The iron rail along the open edge: a baluster on every tread and a handrail over them.
inline constexpr float kRailRadius = 75;      // centre line of balusters and handrail
inline constexpr float kRailHeight = 80;      // handrail's underside above the nosing line
inline constexpr float kRailSize = 5;         // handrail's square section
inline constexpr float kBalusterSize = 2.5f;  // balusters' square section

// Lanterns hang on the wall over every kLanternEvery-th tread, from step kFirstLantern on.
inline constexpr int kLanternEvery = 6;
inline constexpr int kFirstLantern = 2;
inline constexpr float kLanternAbove = 100;    // lantern's centre above its tread
inline constexpr float kLanternOut = 11;       // lantern's centre out from the wall
inline constexpr Vec3 kLanternHalfSize = {6, 10, 6};
int LanternCount();
int LanternStep(int lantern);
Vec3 LanternCentre(int lantern);
double LanternAngle(int lantern);

// Slit windows pierce the wall half way between the lanterns, grey with the daylight
// outside; a window's centre lies on the wall's surface.
inline constexpr float kWindowAbove = 100;        // window's centre above the tread below it
inline constexpr Vec2 kWindowHalfSize = {4, 22};  // the opening, across and down the wall
int WindowCount();
double WindowAngle(int window);
float WindowCentreY(int window);

// The point at radius r, height y and angle a about the axis; the outward unit vector at a;
// the way the angle grows at a (the climb's heading).
Vec3 AroundAxis(float r, float y, double angle);
Vec3 Radial(double angle);
Vec3 Along(double angle);

// The line through the front edges of the treads, at angle a (any number of turns).
float NosingY(double angle);
float TreadY(int step);
double RiserAngle(int step);

// The stone of the stair at angle a (any number of turns) in the turn nearest height y:
// the top of its tread and the soffit under it; far above everything where no step is.
struct StairStone {
  float top, bottom;
};
StairStone StairStoneNear(double angle, float y);

// True when p lies inside the stone of the stair (between a tread and the soffit under it).
bool InsideStair(Vec3 p);

// A point of a surface and the way it faces (unit normal, out of the stone).
struct SurfacePoint {
  Vec3 position;
  Vec3 normal;
};
using Surface = std::function<SurfacePoint(float s, float t)>;

// The inside of the shaft: s once round from angle 0, t down from the top.
Surface WallSurface();

// The faces of one step. Tread and soffit: s with the climb, t outward. Riser: s outward,
// t down. Inner (the open edge): s with the climb, t down from the tread to the soffit.
enum class StepFace { Tread, Riser, Inner, Soffit };
inline constexpr StepFace kStepFaces[] = {StepFace::Tread, StepFace::Riser, StepFace::Inner, StepFace::Soffit};
Surface StepSurface(StepFace face, int step);
// World size of a step face's s and t spans (at the middle of the face).
Vec2 StepFaceExtent(StepFace face);

// The atlas of scene9-map.frm. A cell covers texels left..left + width - 1 and
// top..top + height - 1; its rect keeps 4 texels inside that, so rounding stays inside.
struct Cell {
  int left, top, width, height;
  AtlasRect Rect() const { return {left + 4.0f, top + 4.0f, left + width - 5.0f, top + height - 5.0f}; }
};

inline constexpr Cell kWallCell = {0, 0, 1344, 1440};
inline constexpr Cell kIronCell = {0, 1440, 256, 128};
inline constexpr Cell kLanternCell = {256, 1440, 128, 128};

// The steps share kLanternEvery sets of cells: step k uses set k mod kLanternEvery, whose
// light is baked for a step at that place between two lanterns.
inline constexpr int kStepVariants = kLanternEvery;
int StepVariant(int step);
Cell StepCell(StepFace face, int variant);

}  // namespace hm::content::scene9
