// Scene 2, "skyport": the plan of the drowned canal the chrome object flies down, shared by
// the scenery mesh, its atlas, the object and the camera's flight.
//
// The object travels in a straight line from (0, -300, 0) to (-2100, -800, -10800), so the
// canal is laid out in the track's own frame (below). The water lies at y = 0. The canal is
// lined on both sides by blocks of tall houses with alleys between them, crossed high up by
// two bridges, closed behind the start by a great hall and ahead by a gate of two towers;
// beyond the gate lies the open mere. Taller towers stand behind the front rows and far off
// in the haze.
#pragma once

#include <cmath>
#include <vector>

#include "kit/mesh_builder.h"
#include "kit/vec3.h"

namespace hm::content::scene2 {

// The object's track, and the design frame laid along it: z runs with the object (mostly
// towards world -z), x to its right, y down as in the world. Looking down the canal the
// frame is the camera's own (x right, y down, z ahead); the low sun stands to the left
// (towards -x) and a little behind. The frame is the world turned about the y axis, so
// faces keep their winding when moved into it.
inline constexpr Vec3 kTrackStart{0, -300, 0};
inline constexpr Vec3 kTrackEnd{-2100, -800, -10800};
inline const float kTrackLength = std::hypot(kTrackEnd.x - kTrackStart.x, kTrackEnd.z - kTrackStart.z);
inline const Vec3 kAlong = Normalized({kTrackEnd.x - kTrackStart.x, 0, kTrackEnd.z - kTrackStart.z});
inline const Vec3 kRight{kAlong.z, 0, -kAlong.x};

// World position (or direction) of a point given in the design frame, and back.
inline Vec3 ToWorld(Vec3 d) { return kRight * d.x + Vec3{0, d.y, 0} + kAlong * d.z; }
inline Vec3 ToDesign(Vec3 w) { return {Dot(w, kRight), w.y, Dot(w, kAlong)}; }

// The object's centre, in the design frame, at share f (0..1) of the slot.
inline Vec3 ObjectAt(float f) { return {0, kTrackStart.y + (kTrackEnd.y - kTrackStart.y) * f, kTrackLength * f}; }

// Measures of the canal, world units.
inline constexpr float kCanalHalfWidth = 700;  // from the track to the house fronts
inline constexpr float kHallFront = -1700;     // the hall's facade across the canal's head
inline constexpr float kGateFront = 9700;      // the gate's face towards the canal
inline constexpr float kGateDepth = 420;
inline constexpr float kStorey = 220;  // one storey; a facade tile is two storeys
inline constexpr float kBay = 160;     // one window bay; a facade tile is two bays
inline constexpr float kTileWidth = 2 * kBay;
inline constexpr float kTileHeight = 2 * kStorey;
inline constexpr int kHazyRepeats = 2;  // a back-row tile holds this many tiles' bays each way

// The bridges' middles along the canal; the houses close ranks under their ends.
inline constexpr float kBridgeAlong[] = {2900, 6300};
inline constexpr float kBridgeThickness = 180;
inline constexpr float kBridgeSpring = -820;  // where the arch leaves the house fronts
inline constexpr float kBridgeTop = -1820;    // the parapet's top

// A block of houses standing in the water: a box of the design frame from `from` to `to`
// along the canal (z), from `near` to `far` out from the track on `side` (-1 left, the
// sun's side; +1 right), up to `height` above the water, with a roof and perhaps a tower.
// A Terrace block steps its top two storeys back from its walls under a flat roof.
enum class Roof { Flat, Gable, Terrace };
struct Block {
  float from, to;
  float near, far;
  int side;
  float height;
  Roof roof;
  bool tower;
  int style;  // which facade the block wears (0 or 1)
  bool hazy;  // a back-row block: painted paler and flatter, the mist between
};

// The blocks of both front rows, the back rows and the far skyline.
std::vector<Block> Blocks();

// Atlas materials of scene2-map.frm. Facade materials come in three tones: the face turned
// from the sun, a face side-on to it, and one that faces it.
enum class Material {
  Plinth,      // the lowest two storeys: water gates, rusticated stone, the waterline
  Windows,     // two bays of two storeys of tall arched windows
  Plain,       // two bays of two storeys of small windows in plainer stone
  Roof,        // slates or leads, for slopes and spires
  Cornice,     // the moulded band round a roof's edge
  Ledge,       // surfaces that face up: tops of cornices, flat roofs
  Soffit,      // undersides, arch rings' inner faces and the dark
  Hazy,        // a back-row facade kHazyRepeats times as many bays and storeys, pale in the mist
  BridgeFace,  // one face of a bridge, its arch ring and parapet painted to fit its outline
  GateFace,    // the gate's face, its arch and courses painted to fit
  Water,       // the canal, one tone
  FarWater,    // the open mere, smoother, one tone
};
inline constexpr int kTones = 3;

struct MaterialCells {
  int left, top, width, height, tones;
};
MaterialCells CellsOf(Material material);
inline constexpr Material kAllMaterials[] = {Material::Plinth,   Material::Windows, Material::Plain,
                                             Material::Roof,     Material::Cornice, Material::Ledge,
                                             Material::Soffit,   Material::Hazy,    Material::BridgeFace,
                                             Material::GateFace, Material::Water,   Material::FarWater};

// The rectangle of one tone of a material, kept 4 texels inside its cell.
AtlasRect ToneRect(Material material, int tone);
// The tone a face turned towards `outward` (design frame, any length) shows.
int ToneFor(Vec3 outward);
// The brightness factor of each tone (0: turned from the sun .. 2: facing it).
float ToneLevel(int tone);

// The outlines, in (x, y), of a bridge across the canal and of the gate's wall.
std::vector<Vec2> BridgeOutline();
std::vector<Vec2> GateOutline();
inline constexpr float kGateOpening = 800;  // half-width of the gate's arch
inline constexpr float kGateSpring = -1700;
inline constexpr float kGateHalfWidth = 1500;
inline constexpr float kGateWallTop = -3000;

}  // namespace hm::content::scene2
