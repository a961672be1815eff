// Scene 7, the cloister of lamps: the layout of one segment of the long hall, shared by its
// meshes, its maps and the flight. The show repeats the segment 18 times, 1020 apart along
// -z, and hangs two lamps in each, so everything here is one period of an endless hall:
// a paved nave between two arcades (a pier every 510 with a transverse rib over it), open to
// the mist above low parapets, under a barrel vault.
//
// Segment-local world units, y down; the segment spans z = -510..510 and the lamps hang at
// (+-256, -64, 0), in the middle of the lamp bay (z = -255..255). The bay round z = 510 lies
// between the lamps of two segments (the dark bay); half of it belongs to each segment.
//
// Every face is a patch of one of the parts below over the unit square (s across, t down
// its atlas cell): the meshes take their corners from the part's surface and the maps bake
// light at the very same points. Parts are laid out once, on the +x side and round the pier
// at z = +255; Placement mirrors and shifts them into the rest of the segment. The light of
// the lamps is symmetric in x and in z and repeats every 1020, so a mirrored or shifted
// copy shows the light of its own place.
#pragma once

#include <functional>
#include <vector>

#include "kit/mesh_builder.h"
#include "kit/vec3.h"

namespace hm::content::scene7 {

// Measures of the segment.
inline constexpr float kSegmentLength = 1020;  // the show's spacing of the copies
inline constexpr float kHalfSegment = 510;
inline constexpr float kBayLength = 510;           // pier to pier
inline constexpr float kPierZ = 255;               // piers at z = +-255
inline constexpr float kFloorY = 330;              // the paving
inline constexpr float kFloorHalfWidth = 460;      // to the arcades' outer faces
inline constexpr float kWallInnerX = 380;          // the arcade wall's face towards the nave
inline constexpr float kWallOuterX = 460;
inline constexpr float kPierHalfLength = 50;       // along z: piers from 205 to 305
inline constexpr float kArchRadius = 205;          // the arcade's openings, pier face to pier face
inline constexpr float kArchSpringY = -40;
inline constexpr float kWallTopY = -400;           // where the vault and the ribs spring
inline constexpr float kVaultRadius = 380;         // the barrel vault about (0, kWallTopY)
inline constexpr float kPilasterX = 345;           // the pilasters' face towards the nave
inline constexpr float kRibHalfWidth = 35;         // pilasters and ribs, along z
inline constexpr float kParapetX = 390;            // the parapet's face, set back in the opening
inline constexpr float kParapetTopY = 240;

// The lamps (the show hangs its flares there) and the bays' centres along z.
inline constexpr float kLampX = 256, kLampY = -64;
inline constexpr float kHoodTopY = kLampY - 48, kHoodRimY = kLampY - 16, kHoodRadius = 22;
inline constexpr float kChainHalfWidth = 3;
inline constexpr float kLampBayZ = 0;
inline constexpr float kDarkBayZ = 510;

// A point of a surface with the way it faces (unit normal, out of the stone).
struct SurfacePoint {
  Vec3 position;
  Vec3 normal;
};
using Surface = std::function<SurfacePoint(float s, float t)>;

enum class Part {
  Floor,
  LampBayWall, DarkBayWall,          // the arcade's face towards the nave, pier to pier
  LampBayIntrados, DarkBayIntrados,  // the arch's underside
  LampBayParapet, DarkBayParapet,    // the parapet's face in the opening
  LampBayCoping, DarkBayCoping,      // the parapet's top
  PilasterFront, PilasterLampSide, PilasterDarkSide,
  JambLampSide, JambDarkSide,        // the pier's faces into the openings
  Vault,
  RibIntrados, RibLampSide, RibDarkSide,
  Chain, Hood,                       // what each lamp hangs by: a chain and an iron hood
};
inline constexpr Part kAllParts[] = {
    Part::Floor,          Part::LampBayWall,     Part::DarkBayWall,      Part::LampBayIntrados, Part::DarkBayIntrados,
    Part::LampBayParapet, Part::DarkBayParapet,  Part::LampBayCoping,    Part::DarkBayCoping,   Part::PilasterFront,
    Part::PilasterLampSide, Part::PilasterDarkSide, Part::JambLampSide,  Part::JambDarkSide,    Part::Vault,
    Part::RibIntrados,    Part::RibLampSide,     Part::RibDarkSide,      Part::Chain,           Part::Hood};

// Which of the three maps (1, 2 or 3, as scene7-mapN.frm and scene7N.geometry) holds a part.
int MapOf(Part part);

// The part's cell of its map: texels left..left + width - 1, top..top + height - 1.
struct Cell {
  int left, top, width, height;
  // The rectangle the faces use, 4 texels inside the cell, so rounding stays inside it.
  AtlasRect Rect() const { return {left + 4.0f, top + 4.0f, left + width - 5.0f, top + height - 5.0f}; }
};
Cell CellOf(Part part);

// The part's surface, laid out on the +x side of the lamp bay, round the pier at z = +255
// or at the lamp at (+256, -64, 0).
Surface SurfaceOf(Part part);

// Where a copy of a part goes: x and z multiplied by the mirror signs, then moved along z.
struct Placement {
  float mirrorX = 1, mirrorZ = 1;
  float shiftZ = 0;
  Vec3 Place(Vec3 p) const { return {p.x * mirrorX, p.y, p.z * mirrorZ + shiftZ}; }
  Vec3 Turn(Vec3 n) const { return {n.x * mirrorX, n.y, n.z * mirrorZ}; }
};

// The lamps that light the segment: its own two and those of its neighbours, far enough
// along the row for their light to fade out.
std::vector<Vec3> LampsAround();

// The pier's solid (with its pilaster) as a box, for the shadows the lamps cast.
struct Block {
  Vec3 low, high;
};
std::vector<Block> PiersAround();

}  // namespace hm::content::scene7
