// Scene 8's stone: the mole with its storm wall and round head, the lighthouse on it, the
// viaduct of arches across the harbour and the north quay.
#include <cmath>

#include "kit/smooth_step.h"
#include "kit/noise.h"
#include "scene8/layout.h"

namespace hm::content::scene8 {

namespace {

constexpr float kMoleSegment = 1000;   // the mole is built and mapped in lengths of this
constexpr float kQuaySegment = 2200;
constexpr int kArchSegments = 12;      // round each arch
constexpr int kLatheSegments = 24;     // round the mole's head and the lighthouse
constexpr float kApronTopY = 935;      // the tumbled blocks along the mole's seaward foot
constexpr float kApronWidth = 150;
constexpr float kCutwaterTopY = 760;   // the piers' pointed noses, on the viaduct's west face
constexpr float kCutwaterReach = 110;
constexpr float kHeadlandRadius = 11000;  // the bay's far shore, round the lamp
constexpr float kMouthHalfAngle = 0.3f;   // radians either side of the sun left open
constexpr int kHeadlandPieces = 48;
constexpr float kCorniceTopY = 330, kCorniceBottomY = 360, kCorniceReach = 18;

// Texel sizes: finer where the camera passes close.
constexpr float kNearUnits = 3.0f;   // world units per texel
constexpr float kFarUnits = 6.0f;

// A flat rectangle added whole, cut into pieces of at most kMoleSegment along across.
void AddFlat(Model& model, Vec3 origin, Vec3 across, Vec3 down, Material material, float unitsPerTexel) {
  const BakedCell cell = model.NewFlatCell(origin, across, down, material, unitsPerTexel);
  model.AddGrid(cell, static_cast<int>(std::ceil(Length(across) / kMoleSegment)), 1);
}

void AddMole(Model& model) {
  const Vec3 along{kMoleSegment, 0, 0};
  for (float x = kMoleWest; x < kMoleEast; x += kMoleSegment) {
    const Vec3 back = along * -1.0f;
    AddFlat(model, {x, kMoleTopY, kMoleNorth}, along, {0, 0, kStormWallNorth - kMoleNorth}, Material::Paving, kNearUnits);
    AddFlat(model, {x + kMoleSegment, kMoleTopY, kMoleNorth}, back, {0, kFootY - kMoleTopY, 0}, Material::Ashlar,
            kNearUnits);
    AddFlat(model, {x + kMoleSegment, kStormWallTopY, kStormWallNorth}, back, {0, kMoleTopY - kStormWallTopY, 0},
            Material::Ashlar, kNearUnits);
    AddFlat(model, {x, kStormWallTopY, kStormWallNorth}, along, {0, 0, kMoleSouth - kStormWallNorth},
            Material::Paving, kNearUnits);
    AddFlat(model, {x, kStormWallTopY, kMoleSouth}, along, {0, kFootY - kStormWallTopY, 0}, Material::Ashlar,
            kNearUnits);
    AddFlat(model, {x, kApronTopY, kMoleSouth}, along, {0, kFootY - kApronTopY, -kApronWidth}, Material::Rubble,
            kNearUnits);
  }
}

// A lathe about a vertical axis through (x, z) = (axis.x, axis.z), with a cell of its own.
void AddTurned(Model& model, Vec3 axis, const std::vector<Vec2>& profile, Material material, float unitsPerTexel,
               int down) {
  float length = 0;
  for (size_t k = 0; k + 1 < profile.size(); ++k)
    length += std::hypot(profile[k + 1].x - profile[k].x, profile[k + 1].y - profile[k].y);
  float widest = 0;
  for (const Vec2& p : profile) widest = std::max(widest, p.x);
  const BakedCell cell = model.NewCell(Lathe(axis, profile), {2 * kPi * widest, length}, material, unitsPerTexel);
  model.AddGrid(cell, kLatheSegments, down);
}

void AddMoleHeadAndLighthouse(Model& model) {
  const Vec3 axis{kLamp.x, 0, kLamp.z};
  AddTurned(model, axis, {{0, kMoleTopY}, {kMoleHeadRadius, kMoleTopY}}, Material::Paving, kNearUnits, 1);
  AddTurned(model, axis, {{kMoleHeadRadius, kMoleTopY}, {kMoleHeadRadius, kFootY}}, Material::Ashlar, kNearUnits, 1);
  AddTurned(model, axis, {{96, 458}, {100, 520}, {140, kMoleTopY}}, Material::Whitewash, 2.0f, 2);
  AddTurned(model, axis, {{64, 438}, {128, 438}, {128, 458}, {96, 458}}, Material::Metal, 2.0f, 3);
  AddTurned(model, axis, {{64, 306}, {64, 438}}, Material::Lantern, 2.0f, 1);
  AddTurned(model, axis, {{0, 246}, {30, 252}, {55, 268}, {72, 290}, {80, 306}, {64, 306}}, Material::Metal, 2.0f, 5);
}

// The (s, t) of a point (z, y) on a bay's face, mapped over the bay from its +z edge.
Vec2 BayFaceSt(float z, float y, float zc, bool west) {
  const float s = (zc + kBayWidth / 2 - z) / kBayWidth;
  return {west ? s : 1 - s, (y - kViaductParapetY) / (kFootY - kViaductParapetY)};
}

// One face of a bay: the two piers and the spandrel above the arch, in strips.
void AddBayFace(Model& model, const BakedCell& face, float zc, bool west) {
  auto st = [&](float z, float y) { return BayFaceSt(z, y, zc, west); };
  const float halfBay = kBayWidth / 2;
  for (const float side : {1.0f, -1.0f}) {
    const float inner = zc + side * kArchHalfSpan, outer = zc + side * halfBay;
    model.AddPatch(face, {st(outer, kViaductParapetY), st(inner, kViaductParapetY), st(inner, kFootY), st(outer, kFootY)});
  }
  for (int k = 0; k < kArchSegments; ++k) {
    const float a0 = kPi * k / kArchSegments, a1 = kPi * (k + 1) / kArchSegments;
    const float z0 = zc + kArchHalfSpan * std::cos(a0), z1 = zc + kArchHalfSpan * std::cos(a1);
    const float y0 = kArchSpringY - kArchHalfSpan * std::sin(a0), y1 = kArchSpringY - kArchHalfSpan * std::sin(a1);
    model.AddPatch(face, {st(z0, kViaductParapetY), st(z1, kViaductParapetY), st(z1, y1), st(z0, y0)});
  }
}

// The underside of an arch: s round the arch from its +z springing, t across the viaduct.
Surface Intrados(float zc) {
  const float west = kViaductX - kViaductHalfThickness;
  return [=](float s, float t) {
    const float a = kPi * s;
    return SurfacePoint{{west + 2 * kViaductHalfThickness * t, kArchSpringY - kArchHalfSpan * std::sin(a),
                         zc + kArchHalfSpan * std::cos(a)},
                        {0, std::sin(a), -std::cos(a)}};
  };
}

// The pointed noses of the piers between the bays, out from the west face.
void AddCutwaters(Model& model) {
  const float west = kViaductX - kViaductHalfThickness;
  const float halfPier = kBayWidth / 2 - kArchHalfSpan;
  const float between = BayCentreZ(kViaductBays / 2) + kBayWidth / 2;  // baked on this pier
  const Vec3 nose{west - kCutwaterReach, kCutwaterTopY, between};
  const Vec3 down{0, kFootY - kCutwaterTopY, 0};
  const BakedCell north =
      model.NewFlatCell({west, kCutwaterTopY, between + halfPier}, {-kCutwaterReach, 0, -halfPier}, down, Material::Ashlar, 2.5f);
  const BakedCell south = model.NewFlatCell(nose, {kCutwaterReach, 0, -halfPier}, down, Material::Ashlar, 2.5f);
  const BakedCell cap = model.NewFlatCell({west - kCutwaterReach, kCutwaterTopY, between + halfPier}, {kCutwaterReach, 0, 0},
                                          {0, 0, -2 * halfPier}, Material::Paving, 2.5f);
  for (int bay = 0; bay + 1 < kViaductBays; ++bay) {
    const Vec3 shift{0, 0, BayCentreZ(bay) + kBayWidth / 2 - between};
    model.AddGrid(Moved(north, shift), 1, 1);
    model.AddGrid(Moved(south, shift), 1, 1);
    model.AddPatch(Moved(cap, shift), {{0, 0.5f}, {1, 0}, {1, 1}, {0, 0.5f}});
  }
}

void AddViaduct(Model& model) {
  const float west = kViaductX - kViaductHalfThickness, east = kViaductX + kViaductHalfThickness;
  const float thickness = 2 * kViaductHalfThickness;
  const float middle = BayCentreZ(kViaductBays / 2);
  const Vec3 faceDown{0, kFootY - kViaductParapetY, 0};
  const float halfBay = kBayWidth / 2;
  const float pierHeight = kFootY - kArchSpringY;
  // The cells are baked on the middle bay, which stands over the mole.
  const BakedCell cells[] = {
      model.NewFlatCell({west, kViaductParapetY, middle + halfBay}, {0, 0, -kBayWidth}, faceDown, Material::Ashlar, 2.5f),
      model.NewFlatCell({east, kViaductParapetY, middle - halfBay}, {0, 0, kBayWidth}, faceDown, Material::Ashlar,
               kFarUnits),
      model.NewCell(Intrados(middle), {kPi * kArchHalfSpan, thickness}, Material::Ashlar, 2.5f),
      model.NewFlatCell({west, kArchSpringY, middle + kArchHalfSpan}, {thickness, 0, 0}, {0, pierHeight, 0},
               Material::Ashlar, 2.5f),
      model.NewFlatCell({east, kArchSpringY, middle - kArchHalfSpan}, {-thickness, 0, 0}, {0, pierHeight, 0},
               Material::Ashlar, 2.5f)};
  const auto& [westFace, eastFace, soffit, northPier, southPier] = cells;
  for (int bay = 0; bay < kViaductBays; ++bay) {
    const Vec3 shift{0, 0, BayCentreZ(bay) - middle};
    AddBayFace(model, Moved(westFace, shift), BayCentreZ(bay), true);
    AddBayFace(model, Moved(eastFace, shift), BayCentreZ(bay), false);
    model.AddGrid(Moved(soffit, shift), kArchSegments, 1);
    model.AddGrid(Moved(northPier, shift), 1, 1);
    model.AddGrid(Moved(southPier, shift), 1, 1);
  }
  // Deck and parapets along the whole viaduct, and its two ends.
  const float south = BayCentreZ(0) - halfBay, north = BayCentreZ(kViaductBays - 1) + halfBay;
  const float length = north - south, parapet = 40, rise = kDeckY - kViaductParapetY;
  AddFlat(model, {west + parapet, kDeckY, south}, {0, 0, length}, {thickness - 2 * parapet, 0, 0}, Material::Paving,
          kFarUnits);
  AddFlat(model, {west, kViaductParapetY, south}, {0, 0, length}, {parapet, 0, 0}, Material::Paving, kFarUnits);
  AddFlat(model, {east - parapet, kViaductParapetY, south}, {0, 0, length}, {parapet, 0, 0}, Material::Paving,
          kFarUnits);
  AddFlat(model, {west + parapet, kViaductParapetY, south}, {0, 0, length}, {0, rise, 0}, Material::Ashlar, kFarUnits);
  AddFlat(model, {east - parapet, kViaductParapetY, north}, {0, 0, -length}, {0, rise, 0}, Material::Ashlar, kFarUnits);
  AddFlat(model, {west, kViaductParapetY, south}, {thickness, 0, 0}, faceDown, Material::Ashlar, kFarUnits);
  AddFlat(model, {east, kViaductParapetY, north}, {-thickness, 0, 0}, faceDown, Material::Ashlar, kFarUnits);
  // The cornice along the west face at the deck.
  const float cornice = kCorniceBottomY - kCorniceTopY;
  AddFlat(model, {west - kCorniceReach, kCorniceTopY, north}, {0, 0, -length}, {0, cornice, 0}, Material::Ashlar, kFarUnits);
  AddFlat(model, {west - kCorniceReach, kCorniceTopY, south}, {0, 0, length}, {kCorniceReach, 0, 0}, Material::Paving,
          kFarUnits);
  AddFlat(model, {west, kCorniceBottomY, south}, {0, 0, length}, {-kCorniceReach, 0, 0}, Material::Ashlar, kFarUnits);
  AddCutwaters(model);
}

// A round fort where the viaduct ends in the sea, under a conical slate roof.
void AddSeaFort(Model& model) {
  const Vec3 axis{kViaductX, 0, BayCentreZ(0) - kBayWidth / 2 - 150};
  AddTurned(model, axis, {{0, 20}, {290, 180}}, Material::Roof, 6, 2);
  AddTurned(model, axis, {{290, 180}, {250, 180}}, Material::Roof, 6, 1);
  AddTurned(model, axis, {{250, 180}, {275, kFootY}}, Material::Ashlar, 6, 2);
}

void AddQuay(Model& model) {
  const Vec3 along{kQuaySegment, 0, 0};
  for (float x = kQuayWest; x < kQuayEast; x += kQuaySegment) {
    AddFlat(model, {x, kQuayTopY, kQuayFaceZ}, along, {0, kFootY - kQuayTopY, 0}, Material::Ashlar, kFarUnits);
    AddFlat(model, {x, kQuayTopY, kQuayBackZ}, along, {0, 0, kQuayFaceZ - kQuayBackZ}, Material::Paving, 2 * kFarUnits);
  }
}

// A headland: a ridge of cliffs round the bay at about kHeadlandRadius from the lamp, from
// bearing `from` to `to` (radians from +x towards +z), facing the bay; low at the end nearer
// the harbour mouth (smaller |bearing|), higher inland.
Surface Headland(float from, float to, uint32_t seed) {
  return [=](float s, float t) {
    const float bearing = from + (to - from) * s;
    const float inland = SmoothStep(kMouthHalfAngle, kMouthHalfAngle + 0.5f, std::abs(bearing));
    const float wave = TileableNoise(6 * s, 0.5f, {6, 1}, seed);
    const float radius = kHeadlandRadius * (1 + 0.12f * TileableNoise(3 * s, 1.5f, {3, 1}, seed + 1));
    const float height = (250 + 950 * inland) * (0.8f + 0.3f * wave);
    const Vec3 out{std::cos(bearing), 0, std::sin(bearing)};
    const Vec3 foot{kLamp.x + radius * out.x, kFootY, kLamp.z + radius * out.z};
    return SurfacePoint{foot + Vec3{0, -height * (1 - t), 0}, out * -1.0f};
  };
}

void AddHeadlands(Model& model) {
  constexpr float kReach = 1.5f;  // bearing of the cliffs' inland ends
  for (const float side : {1.0f, -1.0f}) {
    const float from = side > 0 ? kMouthHalfAngle : -kReach, to = side > 0 ? kReach : -kMouthHalfAngle;
    const BakedCell cliff = model.NewCell(Headland(from, to, side > 0 ? 8401 : 8402),
                                          {kHeadlandRadius * (kReach - kMouthHalfAngle), 1300}, Material::Cliff, 20);
    model.AddGrid(cliff, kHeadlandPieces, 1);
  }
}

}  // namespace

Model StoneModel() {
  Model model;
  AddMole(model);
  AddMoleHeadAndLighthouse(model);
  AddViaduct(model);
  AddSeaFort(model);
  AddQuay(model);
  AddHeadlands(model);
  return model;
}

}  // namespace hm::content::scene8
