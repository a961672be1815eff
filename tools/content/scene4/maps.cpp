// Scene 4's two maps. Each atlas cell is baked from the surface it is stretched over: the
// light that the column of dust throws on that very point (a line of light up the axis,
// brighter on faces that turn to it), occlusion in creases, at the foot of walls and in the
// pillars' shadows on the paving, then the stone itself: coursed blocks, fluted drums,
// worn treads, water stains and a silt line where the mere once stood.
#include <algorithm>
#include <cmath>
#include <functional>

#include "scene4/scene4.h"
#include "scene4/layout.h"
#include "kit/noise.h"
#include "kit/surface_noise.h"
#include "kit/smooth_step.h"

namespace hm::content::scene4 {

namespace {

float Fract(float x) { return x - std::floor(x); }
float Radius(Vec3 p) { return std::hypot(p.x, p.z); }

// The stone's noise: grain every 1/1.3 unit, stains 9 units a texel, runs 1.5 by 40.
SurfaceNoise StoneNoise() { return SurfaceNoise(4101, 4102, {1.3f, 9, 1.5f, 40}); }

// The light of the column of dust: a line of light up the axis over the heights the dust
// fills during the scene, every point of it lighting a face by the cosine of its angle
// over the square of its distance (softened near the axis). Scaled so that a wall 700 from
// the axis facing it at mid height receives 1.
class DustLight {
 public:
  DustLight() { scale_ = 1.0f / Raw({0, -600, 700}, {0, 0, -1}); }
  float At(Vec3 p, Vec3 n) const { return scale_ * Raw(p, n); }

 private:
  static constexpr int kSamples = 14;
  static constexpr float kTop = -1800, kBottom = 150;  // heights of the dust over the scene
  static constexpr float kSoftening = 160;
  // Lambert with a little wrap: the dust is a broad cloud, not a thread.
  static constexpr float kWrap = 0.2f;

  static float Raw(Vec3 p, Vec3 n) {
    float sum = 0;
    for (int k = 0; k < kSamples; ++k) {
      const float y = kTop + (kBottom - kTop) * (k + 0.5f) / kSamples;
      const Vec3 toLight = Vec3{0, y, 0} - p;
      const float d2 = Dot(toLight, toLight) + kSoftening * kSoftening;
      const float cosine = (Dot(n, toLight) / std::sqrt(d2) + kWrap) / (1 + kWrap);
      sum += std::max(0.0f, cosine) / d2;
    }
    return sum;
  }
  float scale_ = 1;
};

// Light as it reaches the eye: a little ambient in the dark, the dust's light compressed so
// that faces close to the column glow without burning out.
float Exposure(float light) { return 0.06f + (1 - std::exp(-2.2f * light)); }

// Brightness of lit stone as a level: albedo (about 0.2..0.7) times light.
float Level(float albedo, float light) { return 255 * albedo * light; }

// Where a texel of a cell lies on its surface; across and down in world units over the
// cell's extent (the world size of its s and t spans).
struct TexelPlace {
  float s, t;
  SurfacePoint at;
  float across, down;
  Vec2 extent;
};
using Shader = std::function<float(const TexelPlace&)>;

// Paints every texel of a cell (its margin included) from the surface point it shows;
// extent is the world size of the cell's s and t spans, for the stone's patterns.
void Bake(GreyImage& map, const Cell& cell, const Surface& surface, Vec2 extent, const Shader& shade) {
  const AtlasRect rect = cell.Rect();
  for (int y = cell.top; y < cell.top + cell.height; ++y) {
    const float t = Clamp01((y - rect.top) / (rect.bottom - rect.top));
    for (int x = cell.left; x < cell.left + cell.width; ++x) {
      const float s = Clamp01((x - rect.left) / (rect.right - rect.left));
      map.At(x, y) = std::clamp(shade({s, t, surface(s, t), s * extent.x, t * extent.y, extent}), 0.0f, 255.0f);
    }
  }
}

// Coursed blocks: dark, slightly ragged joints and a tone per block. Returns an albedo
// factor around 1 (0.45 in the joints).
float Ashlar(float across, float down, float course, float length, uint32_t seed, const SurfaceNoise& noise) {
  const int row = static_cast<int>(std::floor(down / course));
  const float shifted = across + (row % 2 != 0 ? length / 2 : 0) + (HashCell(row, 0, seed) % 97) * 0.37f;
  const int column = static_cast<int>(std::floor(shifted / length));
  const float x = shifted - column * length, y = down - row * course;
  const float edge = std::min({x, length - x, y, course - y}) + 2.5f * noise.Grain(across * 3, down * 3);
  const float joint = 0.45f + 0.55f * SmoothStep(0.5f, 3.5f, edge);
  const float tone = 0.86f + 0.28f * static_cast<float>(HashCell(column, row, seed) % 1000) / 1000.0f;
  return joint * tone;
}

// The stone's own colour: grain, broad mottling, and dark runs of water down vertical faces.
float StoneAlbedo(const TexelPlace& p, float base, const SurfaceNoise& noise) {
  float albedo = base * (1 + 0.16f * noise.Grain(p.across, p.down) + 0.22f * noise.Mottle(p.across, p.down));
  const float vertical = 1 - std::abs(p.at.normal.y);
  const float runs = SmoothStep(0.05f, 0.5f, noise.Runs(p.across, p.at.position.y));
  return albedo * (1 - 0.35f * vertical * runs);
}

// Where the mere once stood: stone below the line is silted darker, with a dark tide mark.
constexpr float kTideY = -260;
float SiltLine(Vec3 p, const SurfaceNoise& noise) {
  const float wobble = 6 * noise.Mottle(p.x + p.z, 0);
  const float below = SmoothStep(kTideY - 4, kTideY + 10, p.y + wobble);
  const float mark = 1 - 0.35f * std::exp(-std::pow((p.y + wobble - kTideY) / 5, 2.0f));
  return (1 - 0.22f * below) * mark;
}

// Darkening near a line (distance in world units): contact shadow at the foot of a wall.
float Contact(float distance, float reach, float strength) { return 1 - strength * std::exp(-distance / reach); }

// Ambient occlusion of a lathe profile, one value per t: rays over the half-plane in front
// of each point of the profile, tested against the profile itself and against extra walls
// (pairs of points in the same (radius, y) plane).
std::vector<float> ProfileOcclusion(const std::vector<Vec2>& profile, const std::vector<Vec2>& walls, int rows) {
  std::vector<std::pair<Vec2, Vec2>> blockers;
  for (size_t k = 0; k + 1 < profile.size(); ++k) blockers.push_back({profile[k], profile[k + 1]});
  for (size_t k = 0; k + 1 < walls.size(); k += 2) blockers.push_back({walls[k], walls[k + 1]});
  const std::vector<float> lengths = LengthsAlong(profile);
  constexpr int kRays = 24;
  constexpr float kReach = 120;
  std::vector<float> open(rows);
  for (int row = 0; row < rows; ++row) {
    const ProfileSpot spot = SpotAt(lengths, lengths.back() * (row + 0.5f) / rows);
    const Vec2 a = profile[spot.piece], b = profile[spot.piece + 1];
    const float f = spot.fraction;
    const Vec2 dir{b.x - a.x, b.y - a.y};
    const float dl = std::hypot(dir.x, dir.y);
    const Vec2 normal{dir.y / dl, -dir.x / dl};
    const Vec2 origin{a.x + dir.x * f + normal.x * 0.5f, a.y + dir.y * f + normal.y * 0.5f};
    float lit = 0, total = 0;
    for (int r = 0; r < kRays; ++r) {
      const float angle = static_cast<float>((r + 0.5f) / kRays * std::numbers::pi - std::numbers::pi / 2);
      const Vec2 ray{normal.x * std::cos(angle) - normal.y * std::sin(angle),
                     normal.x * std::sin(angle) + normal.y * std::cos(angle)};
      const float weight = std::cos(angle);
      float nearest = kReach;
      for (const auto& [p, q] : blockers) {
        // Solve origin + ray * u = p + (q - p) * v for u > 0, v in [0, 1].
        const Vec2 e{q.x - p.x, q.y - p.y};
        const float det = ray.x * (-e.y) + e.x * ray.y;
        if (std::abs(det) < 1e-6f) continue;
        const Vec2 w{p.x - origin.x, p.y - origin.y};
        const float u = (w.x * (-e.y) + e.x * w.y) / det;
        const float v = (ray.x * w.y - ray.y * w.x) / det;
        if (u > 0.5f && v >= 0 && v <= 1) nearest = std::min(nearest, u);
      }
      lit += weight * (nearest / kReach);
      total += weight;
    }
    open[row] = lit / total;
  }
  return open;
}

float RowOf(const std::vector<float>& rows, float t) {
  return rows[std::clamp(static_cast<int>(t * rows.size()), 0, static_cast<int>(rows.size()) - 1)];
}

// How much of the dust's light reaches a point of the paving past the pillars: the dust
// seen as a few points across its width (brighter in the middle), each ray from it to
// the point tested against the pillars' bases, which are the widest part of them.
float PillarShadow(Vec3 p) {
  constexpr float kBlock = 125;
  struct Source {
    float x, z, weight;
  };
  static const std::vector<Source> sources = [] {
    std::vector<Source> list{{0, 0, 1}};
    for (int k = 0; k < 8; ++k) {
      const double a = k * std::numbers::pi / 4;
      for (const float r : {140.0f, 300.0f})
        list.push_back({r * static_cast<float>(std::sin(a)), r * static_cast<float>(std::cos(a)), 1 - r / 480});
    }
    return list;
  }();
  // Only the pillars either side of the point's own angle can stand in the way.
  const int nearest = static_cast<int>(std::lround(std::atan2(p.x, p.z) / kPillarSpacing));
  const Vec3 pillars[3] = {PillarCentre(nearest - 1), PillarCentre(nearest), PillarCentre(nearest + 1)};
  constexpr float kClear = (kBlock + 20) * (kBlock + 20);
  float lit = 0, total = 0;
  for (const Source& source : sources) {
    float pass = 1;
    const float ex = p.x - source.x, ez = p.z - source.z;
    for (const Vec3& c : pillars) {
      const float u = ((c.x - source.x) * ex + (c.z - source.z) * ez) / (ex * ex + ez * ez);
      if (u <= 0 || u >= 1) continue;
      const float dx = source.x + ex * u - c.x, dz = source.z + ez * u - c.z;
      const float d2 = dx * dx + dz * dz;
      if (d2 < kClear) pass *= SmoothStep(kBlock - 20, kBlock + 20, std::sqrt(d2));
    }
    lit += source.weight * pass;
    total += source.weight;
  }
  return lit / total;
}

// ---- scene4-map.frm ----

// The fluted shaft: twenty flutes tilt the normal to and fro round the pillar; drums of
// stone with fine joints; damp at the foot, silt below the tide line.
Shader ShaftShader(const DustLight& light, const SurfaceNoise& noise, uint32_t seed) {
  return [&light, &noise, seed](const TexelPlace& p) {
    constexpr int kFlutes = 20;
    const float phase = Fract(p.s * kFlutes) * 2 - 1;  // -1..1 across a flute
    const float channel = Clamp01((std::abs(phase) - 0.86f) / 0.14f);  // 1 on the arris between flutes
    const float tilt = (1 - channel) * -phase * 0.75f;
    const Vec3 tangent = Normalized(Cross(p.at.normal, {0, 1, 0}));
    const Vec3 normal = Normalized(p.at.normal * std::cos(tilt) + tangent * std::sin(tilt));
    const float drum = std::floor((p.at.position.y + 2000) / 330);
    const float drumY = p.at.position.y + 2000 - drum * 330;
    const float joint = 0.55f + 0.45f * SmoothStep(0.5f, 3, std::min(drumY, 330 - drumY));
    const float drumTone = 0.9f + 0.2f * static_cast<float>(HashCell(static_cast<int>(drum), 1, seed) % 100) / 100;
    const float albedo = StoneAlbedo(p, 0.5f, noise) * joint * drumTone * (1 - 0.25f * (1 - std::abs(phase)) * (1 - channel));
    const float foot = Contact(kFloorY - 30 - p.at.position.y, 160, 0.45f);
    const float neck = Contact(p.at.position.y + 1968, 60, 0.4f);
    return Level(albedo * SiltLine(p.at.position, noise) * foot * neck, Exposure(light.At(p.at.position, normal)));
  };
}

// Mouldings of capital and base: plain dressed stone, darker in their creases.
Shader MouldingShader(std::vector<float> open, const DustLight& light, const SurfaceNoise& noise) {
  return [&light, &noise, open = std::move(open)](const TexelPlace& p) {
    const float albedo = StoneAlbedo(p, 0.5f, noise) * (0.35f + 0.65f * RowOf(open, p.t));
    return Level(albedo * SiltLine(p.at.position, noise), Exposure(light.At(p.at.position, p.at.normal)));
  };
}

// The ring beam: long blocks meeting over the pillars, its soffit stained by drips.
Shader BeamShader(std::vector<float> open, const DustLight& light, const SurfaceNoise& noise) {
  return [&light, &noise, open = std::move(open)](const TexelPlace& p) {
    const float blocks = Ashlar(p.across, p.down, 1200, 327, 4201, noise);
    const float facingDown = SmoothStep(0.5f, 0.9f, p.at.normal.y);
    const float drips = 1 - 0.4f * facingDown * SmoothStep(0, 0.6f, noise.Runs(p.across * 4, p.down * 4));
    const float albedo = StoneAlbedo(p, 0.46f, noise) * blocks * drips * (0.35f + 0.65f * RowOf(open, p.t));
    return Level(albedo, Exposure(light.At(p.at.position, p.at.normal)));
  };
}

// ---- scene4-mapadd.frm ----

// The paving: rings of slabs round the well, an odd number of slabs per twelfth of a ring
// (so the pattern repeats round the floor), staggered ring by ring; worn, puddled, in the
// pillars' long shadows.
Shader FloorShader(const DustLight& light, const SurfaceNoise& noise) {
  return [&light, &noise](const TexelPlace& p) {
    constexpr float kRing = 150;
    const float r = Radius(p.at.position);
    const int ring = static_cast<int>(std::floor((r - kKerbRadius) / kRing));
    const int slabs = std::max(2, static_cast<int>(std::lround((kKerbRadius + (ring + 0.5f) * kRing) * kPillarSpacing / 200)));
    const float position = p.s * slabs + (ring % 2 != 0 ? 0.5f : 0);
    const int slab = static_cast<int>(std::floor(position)) % slabs;
    const float radial = (r - kKerbRadius) - ring * kRing;
    const float across = Fract(position) * r * static_cast<float>(kPillarSpacing) / slabs;
    const float width = r * static_cast<float>(kPillarSpacing) / slabs;
    const float edge = std::min({radial, kRing - radial, across, width - across}) + 2 * noise.Grain(p.across * 3, p.down * 3);
    const float joint = 0.4f + 0.6f * SmoothStep(0.5f, 4, edge);
    const float tone = 0.85f + 0.3f * static_cast<float>(HashCell(slab, ring, 4301) % 1000) / 1000;
    const float puddle = SmoothStep(0.15f, 0.45f, noise.Mottle(p.across * 0.7f + 40, p.down * 0.7f));
    float albedo = StoneAlbedo(p, 0.48f, noise) * joint * tone * (1 - 0.3f * puddle);
    const float pillarFoot = Contact(std::max(0.0f, Length(p.at.position - Vec3{0, kFloorY, kPillarRing}) - 150), 60, 0.6f);
    const float kerbFoot = Contact(r - kKerbRadius, 70, 0.55f);
    albedo *= pillarFoot * kerbFoot;
    return Level(albedo, Exposure(light.At(p.at.position, p.at.normal) * PillarShadow(p.at.position)));
  };
}

// Steps down from the edge of the paving; the last face falls away into the dark.
Shader DaisShader(const DustLight& light, const SurfaceNoise& noise) {
  return [&light, &noise](const TexelPlace& p) {
    const float blocks = Ashlar(p.across, p.down, 1000, 240, 4401, noise);
    const float fall = 1 - SmoothStep(310, 540, p.at.position.y);
    const float albedo = StoneAlbedo(p, 0.4f, noise) * blocks * fall;
    return Level(albedo, Exposure(light.At(p.at.position, p.at.normal) * PillarShadow(p.at.position)));
  };
}

// The well: courses of blackened stone going down into the dark.
Shader WellShader(const DustLight& light, const SurfaceNoise& noise) {
  return [&light, &noise](const TexelPlace& p) {
    const float blocks = Ashlar(p.across, p.at.position.y, 90, 200, 4501, noise);
    const float depth = 1 - 0.8f * SmoothStep(kFloorY, kWellBottomY, p.at.position.y);
    const float albedo = StoneAlbedo(p, 0.36f, noise) * blocks * depth;
    return Level(albedo, Exposure(light.At(p.at.position, p.at.normal)));
  };
}

// The kerb round the well: big curved blocks, their top worn smooth.
Shader KerbShader(std::vector<float> open, const DustLight& light, const SurfaceNoise& noise) {
  return [&light, &noise, open = std::move(open)](const TexelPlace& p) {
    const float blocks = Ashlar(p.across, p.down * 0.1f, 1000, 115, 4601, noise);
    const float albedo = StoneAlbedo(p, 0.48f, noise) * blocks * (0.4f + 0.6f * RowOf(open, p.t));
    return Level(albedo, Exposure(light.At(p.at.position, p.at.normal)));
  };
}

// The stair: every face of a step (baked on step `step`) in coursed stone, the treads worn
// in the middle of their going and dark where they meet the next riser and the parapet.
Shader StairShader(StairFace face, int step, uint32_t seed, const DustLight& light, const SurfaceNoise& noise) {
  return [&light, &noise, face, step, seed](const TexelPlace& p) {
    float albedo = StoneAlbedo(p, 0.44f, noise);
    switch (face) {
      case StairFace::Tread: {
        const float worn = std::exp(-std::pow((p.t - 0.4f) / 0.3f, 2.0f)) * (0.6f + 0.4f * noise.Mottle(p.across * 3, p.down * 3));
        const float tone = 0.9f + 0.2f * static_cast<float>(seed % 7) / 7;
        albedo *= tone * (1 + 0.18f * worn) * Contact((1 - p.s) * p.extent.x, 25, 0.5f) *
                  Contact((1 - p.t) * p.extent.y, 30, 0.5f);
        break;
      }
      case StairFace::Riser: albedo *= Contact(kStepRise * (1 - p.t), 12, 0.4f); break;
      case StairFace::Inner:
      case StairFace::Outer: albedo *= Ashlar(p.across, p.down, 70, 180, seed, noise); break;
      case StairFace::ParapetInner:
        albedo *= Ashlar(p.across, p.down, 75, 160, seed, noise) *
                  Contact(std::max(0.0f, TreadY(step) - p.at.position.y), 25, 0.5f);
        break;
      case StairFace::ParapetTop: albedo *= 0.85f; break;
      case StairFace::Soffit: {
        // Each step's slab shows as a band between dark joints; the arrises along both edges.
        const float joint = Contact(std::min(p.s, 1 - p.s) * p.extent.x, 5, 0.6f);
        const float arris = Contact(std::min(p.t, 1 - p.t) * p.extent.y, 14, 0.45f);
        albedo *= joint * arris * (0.8f - 0.3f * SmoothStep(0, 0.6f, noise.Runs(p.across * 3, p.down * 3)));
        break;
      }
    }
    return Level(albedo * SiltLine(p.at.position, noise), Exposure(light.At(p.at.position, p.at.normal)));
  };
}

// Bakes a ring cell from the arc round the pillar at angle 0.
Surface RingSurface(const std::vector<Vec2>& profile) {
  return LatheSurface({}, profile, -kPillarSpacing / 2, kPillarSpacing / 2);
}

float ProfileLength(const std::vector<Vec2>& profile) { return LengthsAlong(profile).back(); }

}  // namespace

GreyImage PillarMap() {
  const DustLight light;
  const SurfaceNoise noise = StoneNoise();
  GreyImage map(kAtlasSize, kAtlasSize);
  const Vec3 pillar = PillarCentre(0);
  constexpr double kTurn = 2 * std::numbers::pi;
  const float around = static_cast<float>(kTurn * 100);
  const std::vector<Vec2> floorLine{{0, kFloorY}, {400, kFloorY}};
  const std::vector<Vec2> beamLine{{0, -2100}, {400, -2100}};
  for (int variant = 0; variant < 2; ++variant) {
    const Surface shaft = LatheSurface(pillar, ShaftProfile(), 0, kTurn);
    Bake(map, kShaftCells[variant], shaft, {around, ProfileLength(ShaftProfile())},
         ShaftShader(light, noise, 4001 + variant));
    Bake(map, kCapitalCells[variant], LatheSurface(pillar, CapitalProfile(), 0, kTurn),
         {around, ProfileLength(CapitalProfile())},
         MouldingShader(ProfileOcclusion(CapitalProfile(), beamLine, kCapitalCells[variant].height), light, noise));
    Bake(map, kBaseCells[variant], LatheSurface(pillar, BaseProfile(), 0, kTurn), {around, ProfileLength(BaseProfile())},
         MouldingShader(ProfileOcclusion(BaseProfile(), floorLine, kBaseCells[variant].height), light, noise));
  }
  const float arc = static_cast<float>(kPillarRing * kPillarSpacing);
  Bake(map, kBeamCell, RingSurface(BeamProfile()), {arc, ProfileLength(BeamProfile())},
       BeamShader(ProfileOcclusion(BeamProfile(), {}, kBeamCell.height), light, noise));
  return map;
}

GreyImage FloorAndStairMap() {
  const DustLight light;
  const SurfaceNoise noise = StoneNoise();
  GreyImage map(kAtlasSize, kAtlasSize);
  const float arc = static_cast<float>(kDaisRadius * kPillarSpacing);
  Bake(map, kFloorCell, RingSurface(FloorProfile()), {arc, ProfileLength(FloorProfile())}, FloorShader(light, noise));
  Bake(map, kDaisCell, RingSurface(DaisProfile()), {arc, ProfileLength(DaisProfile())}, DaisShader(light, noise));
  const float wellArc = static_cast<float>(kWellRadius * kPillarSpacing);
  Bake(map, kWellCell, RingSurface(WellProfile()), {wellArc, ProfileLength(WellProfile())}, WellShader(light, noise));
  const std::vector<Vec2> floorLine{{kKerbRadius, kFloorY}, {kKerbRadius + 400, kFloorY}};
  Bake(map, kKerbCell, RingSurface(KerbProfile()), {wellArc, ProfileLength(KerbProfile())},
       KerbShader(ProfileOcclusion(KerbProfile(), floorLine, kKerbCell.height), light, noise));

  const int middleStep = kStairSteps / 2;  // the stair's light is baked half way up
  const float going = static_cast<float>(800 * kStepAngle);
  for (int variant = 0; variant < kTreadVariants; ++variant)
    Bake(map, kTreadCells[variant], StairSurface(StairFace::Tread, middleStep), {going, kParapetInner - kStairInner},
         StairShader(StairFace::Tread, middleStep, 4701 + variant, light, noise));
  const Vec2 extents[kStairFaceKinds] = {{going, kParapetInner - kStairInner},
                                         {kParapetInner - kStairInner, kStepRise},
                                         {static_cast<float>(kStairInner * kStepAngle), kSlabDepth},
                                         {static_cast<float>(kParapetInner * kStepAngle), kParapetHeight + kStepRise},
                                         {static_cast<float>(kParapetInner * kStepAngle), kStairOuter - kParapetInner},
                                         {static_cast<float>(kStairOuter * kStepAngle), kParapetHeight + kSlabDepth},
                                         {going, kStairOuter - kStairInner}};
  for (int face = 1; face < kStairFaceKinds; ++face) {
    const auto kind = static_cast<StairFace>(face);
    Bake(map, kStairCells[face], StairSurface(kind, middleStep), extents[face], StairShader(kind, middleStep, 4711 + face, light, noise));
  }
  Bake(map, kStairEndCell, StairEndSurface(RiserAngle(kStairSteps)), {kStairOuter - kStairInner, kParapetHeight + kSlabDepth},
       StairShader(StairFace::Outer, kStairSteps - 1, 4720, light, noise));
  return map;
}

}  // namespace hm::content::scene4
