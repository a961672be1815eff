// Scene a's two maps. Each cell is baked from the surface it is stretched over: the light of
// the lamps (points over the centre line, this span's and the neighbours', cut off by the
// gates' walls and by the coping's overhang), a little night sky, contact shadows in the
// corners, then the material: flagstones worn and puddled, a dark rill, coursed parapets
// stained by damp, the gate's blocks and arch stones, rusted iron and the lanterns' glass.
// Patterns are laid out in world units and repeat with the span, so bays and spans meet
// without seams.
#include <algorithm>
#include <cmath>
#include <functional>

#include "kit/noise.h"
#include "kit/smooth_step.h"
#include "scenea/layout.h"
#include "scenea/scenea.h"

namespace hm::content::scenea {

namespace {

// Darkening near a crease, by distance from it (world units).
float Contact(float distance, float reach, float strength) { return 1 - strength * std::exp(-std::max(0.0f, distance) / reach); }
// A per-stone tone factor from a hash: 1 - spread / 2 .. 1 + spread / 2.
float Tone(int a, int b, uint32_t seed, float spread) {
  return 1 + spread * (static_cast<float>(HashCell(a, b, seed) % 1000) / 1000.0f - 0.5f);
}

// Noise in world units that repeats with the span along z (and every 405 units across).
class SpanNoise {
 public:
  // Fine grain, a few units across.
  float Grain(float a, float z) const { return grain_.Sample(a * kGrainScale, z * kGrainScale, Edge::Wrap); }
  // Broad stains, hundreds of units across.
  float Mottle(float a, float z) const { return mottle_.Sample(a * kMottleScale, z * kMottleScale, Edge::Wrap); }
  // Runs of damp down a wall: stretched along the fall.
  float Runs(float along, float down) const { return mottle_.Sample(along * kMottleScale * 8, down * kMottleScale * 0.6f, Edge::Wrap); }

 private:
  static constexpr float kGrainScale = 512 * 4 / kSpanLength;
  static constexpr float kMottleScale = 256 * 2 / kSpanLength;
  GreyImage grain_ = FbmImage(512, 512, 48, 9101, {.octaves = 4, .gain = 0.55f});
  GreyImage mottle_ = FbmImage(256, 256, 4, 9102, {.octaves = 5, .gain = 0.55f});
};

// Whether the straight line from p to a lamp passes through stone: a gate's wall outside
// its opening, or the coping over the top of a parapet wall.
bool Shadowed(Vec3 p, Vec3 lamp) {
  const float gateMiddle = (kGateFrontZ + kGateBackZ) / 2;
  const float low = std::min(p.z, lamp.z), high = std::max(p.z, lamp.z);
  const int first = static_cast<int>(std::ceil((low - gateMiddle) / kSpanLength));
  const int last = static_cast<int>(std::floor((high - gateMiddle) / kSpanLength));
  for (int k = first; k <= last; ++k) {
    const float z = gateMiddle + k * kSpanLength;
    if (std::abs(p.z - z) < 1) continue;  // on the gate itself
    const float f = (z - p.z) / (lamp.z - p.z);
    const float x = p.x + f * (lamp.x - p.x), y = p.y + f * (lamp.y - p.y);
    const float archY = kGateSpringY - std::sqrt(std::max(0.0f, kWalkHalfWidth * kWalkHalfWidth - x * x));
    if (std::abs(x) > kWalkHalfWidth || y < std::min(archY, kGateSpringY)) return true;
  }
  // Under the coping: the line leaves the wall's face below the overhang's underside.
  if (std::abs(p.x) > kCopingInner + 0.5f && p.y > kParapetWallTop) {
    const float f = (std::abs(p.x) - kCopingInner) / std::abs(p.x);
    if (p.y + f * (lamp.y - p.y) < kParapetWallTop) return true;
  }
  return false;
}

// The light at a point facing `normal`: the lamps by the cosine over the square of their
// distance, scaled so that the walk right under a lamp receives 1.
class LampLight {
 public:
  float At(Vec3 p, Vec3 normal) const {
    float sum = 0;
    for (const Vec3& lamp : lamps_) {
      const Vec3 to = lamp - p;
      const float d2 = Dot(to, to) + kSoftening;
      const float cosine = Dot(normal, to) / std::sqrt(d2);
      if (cosine > 0 && !Shadowed(p, lamp)) sum += cosine / d2;
    }
    return sum * (-kLampY * -kLampY + kSoftening);
  }

 private:
  static constexpr float kSoftening = 60;  // the lantern is a small globe, not a point
  std::vector<Vec3> lamps_ = LampsAround(2);
};

// Light as it reaches the eye: a little night sky, the lamps compressed so that the stone
// right under them glows without burning out.
float Exposure(float light, Vec3 normal) {
  const float sky = 0.07f + 0.05f * std::max(0.0f, -normal.y);
  return sky + (1 - std::exp(-2.0f * light));
}

float Level(float albedo, float light) { return 255 * albedo * light; }

// A texel's place on its surface.
struct Texel {
  float s, t;
  SurfacePoint at;
};
using Shader = std::function<float(const Texel&)>;

// Paints every texel of a cell (its margin included) from its (s, t) in the cell.
void Paint(GreyImage& map, const Cell& cell, const std::function<float(float s, float t)>& level) {
  const AtlasRect rect = cell.Rect();
  for (int row = cell.top; row < cell.top + cell.height; ++row) {
    const float t = Clamp01((row - rect.top) / (rect.bottom - rect.top));
    for (int column = cell.left; column < cell.left + cell.width; ++column) {
      const float s = Clamp01((column - rect.left) / (rect.right - rect.left));
      map.At(column, row) = std::clamp(level(s, t), 0.0f, 255.0f);
    }
  }
}

// Paints a cell from the surface point each texel shows.
void Bake(GreyImage& map, const Cell& cell, const Surface& surface, const Shader& shade) {
  Paint(map, cell, [&](float s, float t) { return shade({s, t, surface(s, t)}); });
}

// How far inside its stone a point lies, from the distances to the stone's four edges,
// roughened by the grain: small values are joints. Returns an albedo factor (joints dark).
float Joint(float inside, float grain) { return 0.4f + 0.6f * SmoothStep(0.4f, 3.0f, inside + 1.8f * grain); }

// Coursed blocks along a wall: rows `course` high, blocks `length` long, staggered; the
// blocks' tones repeat every `repeat` blocks.
float Coursed(float along, float down, float course, float length, int repeat, uint32_t seed, float grain) {
  const int row = static_cast<int>(std::floor(down / course));
  const float shifted = along + (row % 2 != 0 ? length / 2 : 0);
  const int block = static_cast<int>(std::floor(shifted / length));
  const float x = shifted - block * length, y = down - row * course;
  return Joint(std::min({x, length - x, y, course - y}), grain) * Tone(block % repeat, row, seed, 0.3f);
}

// ---- scenea-map1.frm ----

constexpr float kFlagRow = kSpanLength / 36;  // the flags' courses across the walk
constexpr float kKerbOuter = 22;              // the kerb stones along the rill, |x| 14..22
constexpr float kKerbLength = kSpanLength / 12;

// Where z lies in a run of pieces of the given length, counted from the span's -z end.
struct Run {
  int index;
  float from, to;  // distances to the piece's two ends
};
Run RunAt(float z, float length) {
  const float along = z + kSpanEnd;
  const int index = static_cast<int>(std::floor(along / length));
  const float x = along - index * length;
  return {index, x, length - x};
}

// The flags of one side of the walk: each course split across into two or three stones.
float Flags(float x, float z, const SpanNoise& noise) {
  const float side = std::abs(x) - kKerbOuter, width = kWalkHalfWidth - kKerbOuter;
  const Run course = RunAt(z, kFlagRow);
  const int sideIndex = x < 0 ? 0 : 1;
  const uint32_t hash = HashCell(course.index % 36, sideIndex, 9201);
  const int stones = 2 + static_cast<int>(hash % 2);
  const float jitter = 0.18f * (static_cast<float>((hash >> 8) % 100) / 100.0f - 0.5f);
  const float split = Clamp01(side / width + jitter) * stones;
  const int stone = std::min(stones - 1, static_cast<int>(split));
  const float across = (split - stone) * width / stones;
  const float inside = std::min({course.from, course.to, across, width / stones - across, side});
  return Joint(inside, noise.Grain(x * 3, z * 3)) * Tone(course.index % 36 * 3 + stone, sideIndex, 9202, 0.35f);
}

// The walk: flags, the kerb along the rill and the rill's dark water between.
Shader WalkShader(const LampLight& light, const SpanNoise& noise) {
  return [&light, &noise](const Texel& p) {
    const Vec3 at = p.at.position;
    const float x = at.x, z = at.z;
    const float lit = Exposure(light.At(at, p.at.normal), p.at.normal);
    if (std::abs(x) < kRillHalfWidth) {
      // Water: nearly black, its ripples drawn out along the flow, glinting where the
      // lamps' light falls on it.
      const float ripple = noise.Grain(x * 2.5f, z * 0.2f);
      const float glint = SmoothStep(0.2f, 0.6f, ripple) * SmoothStep(0.3f, 0.9f, lit);
      return Level(0.08f + 0.03f * ripple, lit) + 110 * glint;
    }
    float albedo = 0.5f * (1 + 0.14f * noise.Grain(x, z) + 0.2f * noise.Mottle(x, z));
    if (std::abs(x) < kKerbOuter) {
      const Run kerb = RunAt(z, kKerbLength);
      const float inside = std::min({kerb.from, kerb.to, std::abs(x) - kRillHalfWidth, kKerbOuter - std::abs(x)});
      albedo *= 0.85f * Joint(inside, noise.Grain(x * 3, z * 3)) * Tone(kerb.index % 12, 7, 9203, 0.2f);
    } else {
      albedo *= Flags(x, z, noise);
    }
    // Wear down the middle of each side, puddles in the hollows, grime at the walls' feet.
    const float puddle = SmoothStep(0.1f, 0.4f, noise.Mottle(x * 1.7f + 90, z * 1.7f));
    albedo *= (1 - 0.35f * puddle) * Contact(kWalkHalfWidth - std::abs(x), 10, 0.55f) *
              Contact(std::abs(x) - kRillHalfWidth, 4, 0.3f);
    return Level(albedo, lit) + 40 * puddle * SmoothStep(0.5f, 0.9f, lit);
  };
}

Shader RillWallShader(const LampLight& light, const SpanNoise& noise) {
  return [&light, &noise](const Texel& p) {
    const float albedo = 0.3f * (1 + 0.2f * noise.Grain(p.at.position.z, p.t * 30)) * (0.6f + 0.4f * (1 - p.t));
    return Level(albedo, Exposure(light.At(p.at.position, p.at.normal), p.at.normal));
  };
}

// The parapet: two courses of wall under a coping of long stones, damp running down from
// the coping, dark under its overhang and at the wall's foot.
Shader ParapetShader(const LampLight& light, const SpanNoise& noise) {
  return [&light, &noise](const Texel& p) {
    const Vec3 at = p.at.position;
    const float grain = noise.Grain(at.y * 3, at.z * 3);
    float albedo = 0.5f * (1 + 0.14f * noise.Grain(at.y, at.z) + 0.2f * noise.Mottle(at.y, at.z));
    if (at.y > kParapetWallTop + 0.01f) {
      albedo *= Coursed(at.z + kSpanEnd, -at.y, -kParapetWallTop / 2, kSpanLength / 24, 24, 9301, grain);
      albedo *= 1 - 0.4f * SmoothStep(0.0f, 0.5f, noise.Runs(at.z, at.y)) * SmoothStep(0, -kParapetWallTop, -at.y);
      albedo *= Contact(-at.y, 6, 0.5f) * Contact(at.y - kParapetWallTop, 4, 0.4f);
    } else {
      const Run stone = RunAt(at.z, kSpanLength / 12);
      albedo *= 1.1f * Joint(std::min(stone.from, stone.to), grain) * Tone(stone.index % 12, 3, 9302, 0.25f);
    }
    return Level(albedo, Exposure(light.At(at, p.at.normal), p.at.normal));
  };
}

// The gate: coursed blocks round a ring of arch stones with a keystone, a string course
// at the shoulder; the same arch stones run through the reveal.
constexpr float kRingWidth = 40;                    // the arch stones' depth round the opening
constexpr float kVoussoirAngle = 3.14159265f / 15;  // fifteen arch stones

// The arch stone at `angle` (0 at the left springing, pi at the right) and `radius` from
// the arch's centre; `edge` is the distance to the stone's other two edges.
float ArchStones(float angle, float radius, float edge, float grain) {
  const int stone = static_cast<int>(std::floor(angle / kVoussoirAngle));
  const float within = (angle - stone * kVoussoirAngle) * radius;
  const float width = kVoussoirAngle * radius;
  const float key = stone == 7 ? 1.15f : 1.0f;
  return Joint(std::min({within, width - within, edge}), grain) * Tone(stone, 1, 9401, 0.2f) * key;
}

Shader GateFaceShader(const LampLight& light, const SpanNoise& noise) {
  return [&light, &noise](const Texel& p) {
    const Vec3 at = p.at.position;
    const float grain = noise.Grain(at.x * 3, at.y * 3);
    float albedo = 0.52f * (1 + 0.14f * noise.Grain(at.x, at.y) + 0.2f * noise.Mottle(at.x, at.y));
    const float dx = at.x, dy = kGateSpringY - at.y;
    const float radius = std::hypot(dx, dy);
    if (dy > 0 && radius < kWalkHalfWidth + kRingWidth) {
      const float edge = std::min(radius - kWalkHalfWidth, kWalkHalfWidth + kRingWidth - radius);
      albedo *= ArchStones(std::atan2(dy, -dx), radius, edge, grain);
    } else if (at.y < kGateShoulderY + 8 && at.y > kGateShoulderY - 8) {
      albedo *= 1.1f * Joint(std::min(at.y - kGateShoulderY + 8, kGateShoulderY + 8 - at.y), grain);
    } else {
      albedo *= Coursed(at.x + kGateHalfWidth, -at.y, 32, 76, 100, 9402, grain);
    }
    albedo *= Contact(kGateShoulderY - 8 - at.y, 6, 0.4f) * Contact(-at.y, 12, 0.4f);
    albedo *= 1 - 0.35f * SmoothStep(0.0f, 0.6f, noise.Runs(at.x, at.y));
    return Level(albedo, Exposure(light.At(at, p.at.normal), p.at.normal));
  };
}

Shader GateRevealShader(const LampLight& light, const SpanNoise& noise) {
  return [&light, &noise](const Texel& p) {
    const Vec3 at = p.at.position;
    const float depth = at.z - kGateBackZ;
    const float grain = noise.Grain(at.z * 3, p.s * 300);
    float albedo = 0.48f * (1 + 0.14f * noise.Grain(at.z, p.s * 100) + 0.2f * noise.Mottle(at.z, p.s * 100));
    const float dy = kGateSpringY - at.y;
    if (dy > 0.5f) {
      albedo *= ArchStones(std::atan2(dy, -at.x), kWalkHalfWidth, std::min(depth, kGateFrontZ - kGateBackZ - depth), grain);
    } else {
      albedo *= Coursed(depth, -at.y, 32, 80, 100, 9403, grain);
    }
    albedo *= Contact(-at.y, 10, 0.4f) * Contact(std::min(depth, kGateFrontZ - kGateBackZ - depth), 3, 0.3f);
    return Level(albedo, Exposure(light.At(at, p.at.normal), p.at.normal));
  };
}

// ---- scenea-map2.frm ----

// Painted iron gone to rust: dark, blotched, with bright arrises where the lamp catches
// the bar's edges.
// s runs `length` along the bar from `start` (bays of a rail carry on from one another), t
// round its four faces, `around` in all.
Shader IronShader(const LampLight& light, const SpanNoise& noise, float length, float around, float start = 0) {
  return [&light, &noise, length, around, start](const Texel& p) {
    const float a = start + p.s * length, b = p.t * around;
    const float rust = SmoothStep(-0.1f, 0.5f, noise.Mottle(a * 6, b * 6));
    const float albedo = (0.34f + 0.12f * noise.Grain(a * 2, b * 2)) * (1 - 0.3f * rust);
    const float quarter = p.t * 4 - std::floor(p.t * 4);
    const float arris = 1 + 0.5f * std::exp(-std::min(quarter, 1 - quarter) * around / 4 / 0.6f);
    return Level(albedo * arris, Exposure(light.At(p.at.position, p.at.normal), p.at.normal));
  };
}

// The lantern: a dark cap and base, and glass panes lit from within between eight bars.
float LanternLevel(float s, float t) {
  // The glass is the profile's fifth piece; t runs along the profile by length.
  const Polyline profile(LanternProfile());
  const float glassTop = profile.lengths[4] / profile.lengths.back();
  const float glassBottom = profile.lengths[5] / profile.lengths.back();
  if (t < glassTop || t > glassBottom) return 40 + 30 * std::exp(-std::abs(t - glassTop) * 30);
  const float bar = std::abs(s * 8 - std::round(s * 8));
  const float pane = SmoothStep(0.04f, 0.12f, bar);
  const float fall = 1 - 0.35f * (t - glassTop) / (glassBottom - glassTop);
  return 45 + 200 * pane * fall;
}

// A surface moved by an offset.
Surface Moved(Surface surface, Vec3 offset) {
  return [surface = std::move(surface), offset](float s, float t) {
    SurfacePoint p = surface(s, t);
    p.position = p.position + offset;
    return p;
  };
}

}  // namespace

GreyImage StoneMap() {
  const LampLight light;
  const SpanNoise noise;
  GreyImage map(kAtlasSize, kAtlasSize);
  for (int bay = 0; bay < kBays; ++bay) {
    Bake(map, kWalkCells[bay], WalkSurface(bay, 0), WalkShader(light, noise));
    Bake(map, kRillWallCells[bay], RillWallSurface(bay), RillWallShader(light, noise));
    Bake(map, kParapetCells[bay], ParapetSurface(bay), ParapetShader(light, noise));
  }
  Bake(map, kGateFaceCell, GateFaceSurface(), GateFaceShader(light, noise));
  Bake(map, kGateRevealCell, GateRevealSurface(), GateRevealShader(light, noise));
  return map;
}

GreyImage IronMap() {
  const LampLight light;
  const SpanNoise noise;
  GreyImage map(kAtlasSize, kAtlasSize);
  // Every lamp arch shows the same cells, baked on the arch of the lamp at kLampZ[2].
  Bake(map, kBarCell, Moved(BarSurface(), {0, 0, kLampZ[2]}), IronShader(light, noise, BarPath().lengths.back(), 8 * kBarHalf));
  Bake(map, kHangerCell, Moved(HangerSurface(), {0, 0, kLampZ[2]}), IronShader(light, noise, kLanternTopY - kArchCrownY, 8 * kHangerHalf));
  // All posts show one cell, baked on a post halfway between two lamps.
  const float postLength = kCopingTop - kRailY;
  Bake(map, kRailPostCell, Moved(RailPostSurface(), {kRailX, 0, 0}), IronShader(light, noise, postLength, 8 * kRailHalf));
  for (int bay = 0; bay < kBays; ++bay) {
    const float length = kBayEdges[bay + 1] - kBayEdges[bay];
    Bake(map, kRailCells[bay], RailSurface(bay), IronShader(light, noise, length, 8 * kRailHalf, kSpanEnd - kBayEdges[bay + 1]));
  }
  // The lantern is painted, not lit: its lamp is inside it.
  Paint(map, kLanternCell, LanternLevel);
  return map;
}

}  // namespace hm::content::scenea
