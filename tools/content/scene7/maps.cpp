// Scene 7's three maps. Each cell is baked from the part it is stretched over: the light of
// the lamps of this segment and its neighbours at that very point (falling off with
// distance, by the angle of the face, in the shadows of the piers and of the ribs), a dim
// grey from the mist, occlusion where faces meet, then the stone itself: paving slabs with
// a worn runner and standing water, coursed walls, arches of alternating light and dark
// voussoirs, and a vault stained by damp and by the lamps' smoke. Every pattern along z
// repeats every 1020, so the copies of the segment meet without a seam.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "kit/noise.h"
#include "kit/smooth_step.h"
#include "scene7/layout.h"
#include "scene7/scene7.h"

namespace hm::content::scene7 {

namespace {

// A tone between low and high chosen by hashing a stone's indexes.
float Tone(int a, int b, uint32_t seed, float low, float high) {
  return low + (high - low) * static_cast<float>(HashCell(a, b, seed) % 1024) / 1023.0f;
}

// Noise sampled in world units; along z every pattern repeats each segment.
struct StoneNoise {
  static constexpr float kPerUnit = 512 / kSegmentLength;  // grain pixels per world unit
  GreyImage grain = FbmImage(512, 512, 64, 7101, {.octaves = 4, .gain = 0.55f});
  GreyImage mottle = FbmImage(256, 256, 6, 7102, {.octaves = 5, .gain = 0.55f});
  // Fine grain, repeating every 255 along both axes.
  float Grain(float a, float z) const { return grain.Sample(a * 4 * kPerUnit, z * 4 * kPerUnit, Edge::Wrap); }
  // Broad stains, repeating every 1020.
  float Mottle(float a, float z) const { return mottle.Sample(a * kPerUnit / 2, z * kPerUnit / 2, Edge::Wrap); }
  // Runs of damp down a wall: fine across (z), long down (y).
  float Runs(float z, float y) const { return mottle.Sample(z * 2 * kPerUnit, y * kPerUnit / 8, Edge::Wrap); }
};

// The light of the lamps: each a small sphere (four points) lighting a face by the cosine
// of its angle over the square of its distance, unless a pier or a rib stands between.
class LampLight {
 public:
  float At(Vec3 p, Vec3 n) const {
    constexpr float kIntensity = 350 * 350;  // a face 350 from a lamp, turned to it, gets 1
    constexpr float kSoftening = 40 * 40;
    constexpr Vec3 kSpread[] = {{-14, 0, -14}, {14, 0, -14}, {-14, 0, 14}, {14, 0, 14}};
    const Vec3 from = p + n * 1.0f;
    float sum = 0;
    for (const Vec3& lamp : lamps_) {
      const Vec3 d = lamp - p;
      const float d2 = Dot(d, d);
      const float cosine = Dot(n, d) / std::sqrt(d2);
      if (cosine <= 0) continue;
      int open = 0;
      for (const Vec3& spread : kSpread) open += Blocked(from, lamp + spread) ? 0 : 1;
      sum += kIntensity * cosine / (d2 + kSoftening) * open / 4.0f;
    }
    return sum;
  }

 private:
  bool Blocked(Vec3 from, Vec3 to) const {
    for (const Block& pier : piers_)
      if (Crosses(from, to, pier)) return true;
    return from.y < kWallTopY && CrossesRib(from, to);
  }

  // Whether the segment from..to passes through the box (slab test).
  static bool Crosses(Vec3 from, Vec3 to, const Block& box) {
    float enter = 1e-3f, leave = 1 - 1e-3f;
    const float start[3] = {from.x, from.y, from.z}, way[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
    const float low[3] = {box.low.x, box.low.y, box.low.z}, high[3] = {box.high.x, box.high.y, box.high.z};
    for (int axis = 0; axis < 3; ++axis) {
      if (std::abs(way[axis]) < 1e-6f) {
        if (start[axis] < low[axis] || start[axis] > high[axis]) return false;
        continue;
      }
      float a = (low[axis] - start[axis]) / way[axis], b = (high[axis] - start[axis]) / way[axis];
      if (a > b) std::swap(a, b);
      enter = std::max(enter, a);
      leave = std::min(leave, b);
      if (enter > leave) return false;
    }
    return true;
  }

  // Whether the segment from a point of the vault to a lamp passes a rib: where it crosses
  // a face of a rib, it lies within the rib's band under the vault.
  static bool CrossesRib(Vec3 from, Vec3 to) {
    for (int k = -2; k <= 2; ++k) {
      for (const float pier : {-kPierZ, kPierZ}) {
        for (const float face : {-kRibHalfWidth, kRibHalfWidth}) {
          const float z = pier + face + k * kSegmentLength;
          const float u = (z - from.z) / (to.z - from.z);
          if (!(u > 1e-3f && u < 1)) continue;
          const Vec3 q = from + (to - from) * u;
          if (q.y < kWallTopY && std::hypot(q.x, q.y - kWallTopY) > kPilasterX) return true;
        }
      }
    }
    return false;
  }

  std::vector<Vec3> lamps_ = LampsAround();
  std::vector<Block> piers_ = PiersAround();
};

// Light as it reaches the eye: the mist's dim grey, and the lamps' light compressed so
// that faces beside a lamp glow without burning out.
float Exposure(float light) { return 0.06f + 1.2f * (1 - std::exp(-0.8f * light)); }

// A texel's place on its part: the surface point (segment-local) and its (s, t).
struct TexelPlace {
  float s, t;
  SurfacePoint at;
};
// The stone's albedo (about 0.1..0.8) at a texel, occlusion included.
using Albedo = std::function<float(const TexelPlace&)>;

// Paints every texel of a part's cell (its margin included) from the point it shows. The
// lamps' light is worked out on a grid of every 8th texel and spread between.
void Bake(GreyImage& map, Part part, const LampLight& light, const Albedo& albedo) {
  constexpr int kStep = 8;
  const Cell cell = CellOf(part);
  const AtlasRect rect = cell.Rect();
  const Surface surface = SurfaceOf(part);
  auto sAt = [&](float x) { return Clamp01((x - rect.left) / (rect.right - rect.left)); };
  auto tAt = [&](float y) { return Clamp01((y - rect.top) / (rect.bottom - rect.top)); };
  GreyImage lit(cell.width / kStep + 2, cell.height / kStep + 2);
  for (int j = 0; j < lit.height; ++j) {
    for (int i = 0; i < lit.width; ++i) {
      const SurfacePoint at = surface(sAt(static_cast<float>(cell.left + i * kStep)), tAt(static_cast<float>(cell.top + j * kStep)));
      lit.At(i, j) = light.At(at.position, at.normal);
    }
  }
  for (int y = cell.top; y < cell.top + cell.height; ++y) {
    for (int x = cell.left; x < cell.left + cell.width; ++x) {
      const float s = sAt(static_cast<float>(x)), t = tAt(static_cast<float>(y));
      const float lamps = lit.Sample(static_cast<float>(x - cell.left) / kStep, static_cast<float>(y - cell.top) / kStep, Edge::Clamp);
      map.At(x, y) = std::clamp(255 * albedo({s, t, surface(s, t)}) * Exposure(lamps), 0.0f, 255.0f);
    }
  }
}

// Darkening near a line where faces meet (distance in world units).
float Contact(float distance, float reach, float strength) {
  return 1 - strength * std::exp(-std::max(0.0f, distance) / reach);
}

// A dark joint line of about `width` units where `edge` (distance to the nearest joint)
// nears 0, ragged by the grain.
float Joint(float edge, float width, float grain) { return 0.55f + 0.45f * SmoothStep(0.3f, width, edge + 1.5f * grain); }

// Coursed blocks on a face: courses of `course` along `down`, blocks of `length` along
// `across`, every other course shifted by half a block. Returns joint x tone.
float Ashlar(float across, float down, float course, float length, uint32_t seed, float grain) {
  const int row = static_cast<int>(std::floor(down / course));
  const float shifted = across + (row % 2 != 0 ? length / 2 : 0);
  const int column = static_cast<int>(std::floor(shifted / length));
  const float x = shifted - column * length, y = down - row * course;
  const float edge = std::min({x, length - x, y, course - y});
  return Joint(edge, 3.0f, grain) * Tone(column, row, seed, 0.8f, 1.18f);
}

// The stones of an arch, `count` of them from spring to spring, light and dark by turns.
// `along` runs 0..1 over the arch; `across` is the distance in world units over a stone's
// face, for the joints' darkness. Returns joint x tone.
float Voussoirs(float along, int count, float arcLength, uint32_t seed, float grain) {
  const float position = along * count;
  const int stone = std::clamp(static_cast<int>(std::floor(position)), 0, count - 1);
  const float inStone = (position - std::floor(position)) * arcLength / count;
  const float edge = std::min(inStone, arcLength / count - inStone);
  const float band = stone % 2 == 0 ? 1.08f : 0.62f;
  return Joint(edge, 2.5f, grain) * band * Tone(stone, 0, seed, 0.9f, 1.08f);
}

// The stone's own colour: grain and broad mottling.
float Stone(float base, float a, float z, const StoneNoise& noise) {
  return base * (1 + 0.14f * noise.Grain(a, z) + 0.2f * noise.Mottle(a, z));
}

// Damp rising from the paving and running down from the vault's springing.
float Damp(float z, float y, const StoneNoise& noise) {
  const float wobble = 14 * noise.Mottle(z, 40);
  const float rising = 1 - 0.3f * SmoothStep(kFloorY - 90 + wobble, kFloorY - 20, y);
  const float runs = 1 - 0.25f * SmoothStep(0.1f, 0.5f, noise.Runs(z, y)) * (1 - SmoothStep(kWallTopY, 200, y));
  return rising * runs;
}

// A moulded band (impost or cornice) from top to top + height: a lighter face with a dark
// line of shadow under it.
float Band(float y, float top, float height) {
  if (y < top - 1 || y > top + height + 8) return 1;
  if (y <= top + height) return 1.12f * (0.8f + 0.2f * SmoothStep(top, top + 4, y));
  return 0.55f + 0.45f * SmoothStep(top + height, top + height + 8, y);
}

// Distance along the floor or a wall from the nearest pilaster's sides (0 inside it).
float FromPilaster(float z) {
  const float periodic = std::fmod(std::abs(z), kBayLength);       // 0..510, pilasters at 255
  return std::max(0.0f, std::abs(periodic - kPierZ) - kRibHalfWidth);
}

// ---- scene7-map1.frm: the paving ----

// Slabs in courses across the nave, a runner of big slabs down the middle worn smooth by
// feet, pools of standing water, grime along the arcades' feet.
Albedo FloorAlbedo(const StoneNoise& noise) {
  return [&noise](const TexelPlace& p) {
    const float x = p.at.position.x, z = p.at.position.z;
    const float grain = noise.Grain(x, z);
    constexpr float kRunner = 135, kCourse = kSegmentLength / 6;
    float pattern;
    if (std::abs(x) < kRunner) {
      const float along = z + kHalfSegment + kCourse / 2;
      const int slab = static_cast<int>(std::floor(along / (2 * kCourse)));
      const float inSlab = along - slab * 2 * kCourse;
      const float edge = std::min({inSlab, 2 * kCourse - inSlab, kRunner - std::abs(x)});
      pattern = Joint(edge, 3.5f, grain) * Tone(slab % 3, 0, 7201, 0.98f, 1.15f);  // three slabs a segment
    } else {
      const float across = std::abs(x) - kRunner;
      const float along = z + kHalfSegment;
      const int row = static_cast<int>(std::floor(along / kCourse));
      const float shifted = across + Tone(row, 1, 7202, 0, 90);
      const int column = static_cast<int>(std::floor(shifted / 120));
      const float inColumn = shifted - column * 120, inRow = along - row * kCourse;
      const float edge = std::min({inColumn, 120 - inColumn, inRow, kCourse - inRow, across});
      pattern = Joint(edge, 3.0f, grain) * Tone(column + (x < 0 ? 50 : 0), row, 7203, 0.8f, 1.1f);
    }
    const float worn = 1 + 0.12f * std::exp(-(x / 90) * (x / 90));
    const float pool = SmoothStep(0.2f, 0.42f, noise.Mottle(x * 1.3f + 300, z));
    const float wall = kWallInnerX - std::abs(x);
    const float pilaster = std::hypot(std::max(0.0f, kPilasterX - std::abs(x)), FromPilaster(z));
    const float grime = Contact(wall, 45, 0.45f) * Contact(pilaster, 30, 0.4f);
    const float albedo = Stone(0.5f, x, z, noise) * pattern * worn * grime;
    return albedo * (1 - 0.45f * pool);
  };
}

// ---- scene7-map2.frm: the arcades ----

// The arcade's face of a bay: coursed stone, a ring of alternating voussoirs round the
// arch, the impost at the spring and the cornice under the vault.
Albedo BayWallAlbedo(float centre, const StoneNoise& noise) {
  return [&noise, centre](const TexelPlace& p) {
    const float z = p.at.position.z, y = p.at.position.y;
    const float grain = noise.Grain(z, y);
    const float dz = z - centre, dy = kArchSpringY - y;
    const float r = std::hypot(dz, dy);
    constexpr float kRing = 58;
    float pattern;
    if (dy > 0 && r < kArchRadius + kRing) {
      const float along = std::atan2(dy, dz) / std::numbers::pi_v<float>;
      const float ring = std::min(r - kArchRadius, kArchRadius + kRing - r);
      pattern = Voussoirs(along, 19, std::numbers::pi_v<float> * (kArchRadius + kRing), 7301, grain) *
                Joint(ring, 3, grain);
    } else {
      pattern = Ashlar(z, y - kWallTopY, 61, 128, 7302, grain);
    }
    const float bands = Band(y, kArchSpringY - 14, 14) * Band(y, kWallTopY, 22);
    const float corners = Contact(kFloorY - y, 30, 0.4f) * Contact(FromPilaster(z), 22, 0.4f) *
                          Contact(y - kWallTopY - 22, 30, 0.35f);
    return Stone(0.52f, z, y, noise) * pattern * bands * corners * Damp(z, y, noise);
  };
}

// The arch's underside: the voussoirs' soffits, light and dark by turns.
Albedo IntradosAlbedo(const StoneNoise& noise) {
  return [&noise](const TexelPlace& p) {
    const float grain = noise.Grain(p.s * 640, p.t * 80);
    const float depth = std::min(p.t, 1 - p.t) * (kWallOuterX - kWallInnerX);
    return Stone(0.5f, p.s * 640, p.t * 80, noise) * Voussoirs(p.s, 19, 644, 7301, grain) *
           Contact(depth, 12, 0.25f) * Contact(std::min(p.s, 1 - p.s) * 640, 30, 0.3f);
  };
}

// The parapet's face and its coping: small courses under a smooth wet top.
Albedo ParapetAlbedo(const StoneNoise& noise) {
  return [&noise](const TexelPlace& p) {
    const float z = p.at.position.z, y = p.at.position.y;
    const float grain = noise.Grain(z, y);
    return Stone(0.48f, z, y, noise) * Ashlar(z, y - kParapetTopY, 45, 102, 7401, grain) *
           Contact(kFloorY - y, 20, 0.4f) * Band(y, kParapetTopY, 6) * Damp(z, y, noise);
  };
}
Albedo CopingAlbedo(const StoneNoise& noise) {
  return [&noise](const TexelPlace& p) {
    const float x = p.at.position.x, z = p.at.position.z;
    const float grain = noise.Grain(x, z);
    const float inStone = std::fmod(z + 1000, 137);
    return Stone(0.56f, x, z, noise) * Joint(std::min(inStone, 137 - inStone), 3, grain) *
           Contact(std::min(x - kParapetX, kWallOuterX - x), 8, 0.2f);
  };
}

// Pilasters and jambs: tall blocks, the impost and the capital under the rib.
Albedo PierAlbedo(const StoneNoise& noise, uint32_t seed) {
  return [&noise, seed](const TexelPlace& p) {
    const float across = p.at.position.x + p.at.position.z, y = p.at.position.y;
    const float grain = noise.Grain(across, y);
    const float bands = Band(y, kArchSpringY - 14, 14) * Band(y, kWallTopY, 26) * Band(y, kFloorY - 26, 26);
    return Stone(0.54f, across, y, noise) * Ashlar(across, y - kWallTopY, 61, 1000, seed, grain) * bands *
           Contact(kFloorY - y, 25, 0.35f) * Damp(p.at.position.z, y, noise);
  };
}

// ---- scene7-map3.frm: the vault ----

// The barrel vault: courses along the hall, damp stains, and a smudge of soot over each
// lamp; darker where it springs from the walls and beside the ribs.
Albedo VaultAlbedo(const StoneNoise& noise) {
  return [&noise](const TexelPlace& p) {
    const float arc = p.s * std::numbers::pi_v<float> * kVaultRadius, z = p.at.position.z;
    const float grain = noise.Grain(arc, z);
    const float blocks = Ashlar(z + kHalfSegment, arc, 68, 170, 7501, grain);
    const float stain = 1 - 0.35f * SmoothStep(0.05f, 0.45f, noise.Mottle(arc + 500, z));
    const float overLamp = std::hypot(std::abs(p.at.position.x) - kLampX, z / 1.6f);
    const float soot = 1 - 0.45f * std::exp(-(overLamp / 120) * (overLamp / 120));
    const float spring = std::min(p.s, 1 - p.s) * std::numbers::pi_v<float> * kVaultRadius;
    return Stone(0.5f, arc, z, noise) * blocks * stain * soot * Contact(spring, 60, 0.45f) *
           Contact(FromPilaster(z), 30, 0.45f);
  };
}

// The ribs: alternating voussoirs on their underside and on both faces.
Albedo RibAlbedo(const StoneNoise& noise) {
  return [&noise](const TexelPlace& p) {
    const float grain = noise.Grain(p.s * 1100, p.t * 70);
    const float towardsVault = (1 - p.t) * 35;
    return Stone(0.54f, p.s * 1100, p.t * 70, noise) * Voussoirs(p.s, 27, 1084, 7601, grain) *
           Contact(std::min(p.s, 1 - p.s) * 1084, 40, 0.35f) * Contact(towardsVault, 10, 0.2f);
  };
}

// The lamps' iron: a dark chain, and the hood's inside, blackened but lit from just below.
Albedo IronAlbedo(const StoneNoise& noise, float base) {
  return [&noise, base](const TexelPlace& p) { return Stone(base, p.s * 60, p.t * 60, noise); };
}

}  // namespace

GreyImage SegmentMap(int map) {
  const LampLight light;
  const StoneNoise noise;
  GreyImage image(kAtlasSize, kAtlasSize, 55);
  const std::pair<Part, Albedo> parts[] = {
      {Part::Floor, FloorAlbedo(noise)},
      {Part::LampBayWall, BayWallAlbedo(kLampBayZ, noise)},
      {Part::DarkBayWall, BayWallAlbedo(kDarkBayZ, noise)},
      {Part::LampBayIntrados, IntradosAlbedo(noise)},
      {Part::DarkBayIntrados, IntradosAlbedo(noise)},
      {Part::LampBayParapet, ParapetAlbedo(noise)},
      {Part::DarkBayParapet, ParapetAlbedo(noise)},
      {Part::LampBayCoping, CopingAlbedo(noise)},
      {Part::DarkBayCoping, CopingAlbedo(noise)},
      {Part::PilasterFront, PierAlbedo(noise, 7701)},
      {Part::PilasterLampSide, PierAlbedo(noise, 7702)},
      {Part::PilasterDarkSide, PierAlbedo(noise, 7703)},
      {Part::JambLampSide, PierAlbedo(noise, 7704)},
      {Part::JambDarkSide, PierAlbedo(noise, 7705)},
      {Part::Vault, VaultAlbedo(noise)},
      {Part::RibIntrados, RibAlbedo(noise)},
      {Part::RibLampSide, RibAlbedo(noise)},
      {Part::RibDarkSide, RibAlbedo(noise)},
      {Part::Chain, IronAlbedo(noise, 0.2f)},
      {Part::Hood, IronAlbedo(noise, 0.5f)},
  };
  for (const auto& [part, albedo] : parts)
    if (MapOf(part) == map) Bake(image, part, light, albedo);
  return image;
}

}  // namespace hm::content::scene7
