// Scene 1's drowned city: towers of stacked storeys with cornices, crowned by spires,
// lanterns or broken walls; arches standing over the camera's path, one of them broken;
// a ruined arcade across the middle distance; the mere they stand in.
//
// The camera rises from z = -4000 to -1700 at height 400, looking 31 degrees up, so the
// towers are tall and the picture is mostly their shafts and crowns against the sky. Near
// ones flank the path and loom past it; farther ones stand ever deeper in the fog, which
// is complete 5000 ahead of the camera.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/content_random.h"
#include "scene1/scene1.h"
#include "scene1/parts.h"

namespace hm::content {

namespace {

using scene1::ArchStone;
using scene1::Axis;
using scene1::Level;
using scene1::Material;
using scene1::StoneBuilder;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFooting = 40.0f;  // how far below the water the masonry starts

enum class Crown { Spire, Lantern, Broken };

struct TowerPlan {
  float x, z;
  float radius;  // of the first storey above the plinth
  float height;  // of the top of the last storey above the water
  Crown crown;
  uint32_t seed;
  int sides = 8;
};

// The width of one side of a regular polygon of this radius.
float SideWidth(const Axis& axis, float radius) { return 2 * radius * std::sin(kPi / axis.sides); }

// How many times a bay of the given height : width ratio fits up a wall of this height.
int BayRows(const Axis& axis, float radius, float height, float ratio) {
  return std::max(1, static_cast<int>(std::lround(height / (SideWidth(axis, radius) * ratio))));
}

float BayRatio(Material bay) {
  const scene1::MaterialCells cells = scene1::CellsOf(bay);
  return static_cast<float>(cells.height) / cells.width;
}

// A storey's wall from bottom up to top, its bays stacked to keep their proportions.
void Storey(StoneBuilder& b, const Axis& axis, float bottom, float top, float radius, Material bay) {
  b.Band(axis, {top, radius}, {bottom, radius}, bay, BayRows(axis, radius, bottom - top, BayRatio(bay)));
}

// A cornice round a wall of `radius` whose upper edge is at y: a sloping row of corbels
// below a moulded band, and the ledge on top back to the wall above (radius `above`).
// Returns the y where the wall below must stop (the corbels' foot).
float Cornice(StoneBuilder& b, const Axis& axis, float y, float radius, float above) {
  const float band = 0.16f * radius, overhang = 0.13f * radius, corbels = 0.22f * radius;
  const float outer = radius + overhang;
  b.Band(axis, {y, outer}, {y + band, outer}, Material::Cornice);
  b.Band(axis, {y + band, outer}, {y + band + corbels, radius}, Material::Corbel);
  b.Ring(axis, y, above, outer, true, Material::Ledge);
  return y + band + corbels;
}

// A slender four-sided pinnacle standing at (x, z) from y up.
void Pinnacle(StoneBuilder& b, float x, float z, float y, float size) {
  const Axis axis{x, z, 4, kPi / 4};
  b.Band(axis, {y - size, size * 0.5f}, {y, size * 0.5f}, Material::PlainBay);
  b.Cone(axis, y - size * 4.5f, {y - size, size * 0.62f}, Material::Roof);
}

// A spire on a ring of `radius` at y, with pinnacles round its foot.
void Spire(StoneBuilder& b, const Axis& axis, float y, float radius, float height) {
  b.Cone(axis, y - height, {y, radius}, Material::Roof);
  for (int j = 0; j < axis.sides; j += 2) {
    const Vec3 at = axis.Corner(j, radius * 1.08f, y);
    Pinnacle(b, at.x, at.z, y, radius * 0.14f);
  }
}

// The crown on a storey that ends at y with the given radius: a belfry with a spire, or a
// belfry, a narrower lantern storey and a smaller spire.
void AddCrown(StoneBuilder& b, const Axis& axis, float y, float radius, bool lantern, ContentRandom& random) {
  const float belfryTop = y - SideWidth(axis, radius) * BayRatio(Material::BelfryBay);
  if (!lantern) {
    Storey(b, axis, y, Cornice(b, axis, belfryTop, radius, radius), radius, Material::BelfryBay);
    Spire(b, axis, belfryTop, radius, radius * static_cast<float>(random.Between(3.5, 5.5)));
    return;
  }
  const float small = 0.62f * radius;
  Storey(b, axis, y, Cornice(b, axis, belfryTop, radius, small), radius, Material::BelfryBay);
  const float lanternTop = belfryTop - SideWidth(axis, small) * BayRatio(Material::BelfryBay);
  Storey(b, axis, belfryTop, Cornice(b, axis, lanternTop, small, 0.9f * small), small, Material::BelfryBay);
  Spire(b, axis, lanternTop, 0.9f * small, small * static_cast<float>(random.Between(2.5, 3.5)));
}

// A tower: a broad plinth rising from the water, two or three storeys of tall windows and
// plain walls, each a little narrower, and its crown; a broken tower ends instead in the
// jagged remains of its last storey.
void Tower(StoneBuilder& b, const TowerPlan& plan) {
  ContentRandom random(plan.seed);
  const Axis axis{plan.x, plan.z, plan.sides, kPi / plan.sides};
  const float plinthRadius = 1.25f * plan.radius;
  const float plinthTop = -std::max(160.0f, 0.1f * plan.height);
  Storey(b, axis, kFooting, Cornice(b, axis, plinthTop, plinthRadius, plan.radius), plinthRadius, Material::PlainBay);

  const int storeys = 2 + random.Below(2);
  float bottom = plinthTop, radius = plan.radius;
  for (int k = 0; k < storeys; ++k) {
    const float top = plinthTop + (-plan.height - plinthTop) * static_cast<float>(k + 1) / storeys;
    const Material bay = (storeys - 1 - k) % 2 == 0 ? Material::LancetBay : Material::PlainBay;
    if (k + 1 == storeys && plan.crown == Crown::Broken) {
      std::vector<float> tops(axis.sides);
      for (float& t : tops) t = top + static_cast<float>(random.Between(0.0, 0.7)) * (bottom - top);
      tops[random.Below(axis.sides)] = top;
      b.BrokenBand(axis, tops, {bottom, radius}, bay, Material::Soffit);
      return;
    }
    const float next = radius * (k + 1 < storeys ? 0.93f : 0.86f);
    Storey(b, axis, bottom, Cornice(b, axis, top, radius, next), radius, bay);
    bottom = top;
    radius = next;
  }
  AddCrown(b, axis, bottom, radius, plan.crown == Crown::Lantern, random);
}

// A free-standing arch across x = centreX - span .. centreX + span at depth z: square
// piers from the water up to the springing, and a ring of `stones` arch stones, those
// from gapStart to gapEnd (indices, left to right) fallen, their neighbours broken slant.
struct ArchPlan {
  float centreX, z;
  float span;       // inner radius of the ring
  float springY;    // where the ring starts on the piers
  float ring;       // depth of the ring stones, centre outward
  float thickness;  // along z
  int stones;
  int gapStart = 0, gapEnd = 0;  // no gap when equal
  bool piers = true;
};

void Arch(StoneBuilder& b, const ArchPlan& plan) {
  const float front = plan.z - plan.thickness / 2, back = plan.z + plan.thickness / 2;
  if (plan.piers) {
    for (const float side : {-1.0f, 1.0f}) {
      const float inner = plan.centreX + side * plan.span, outer = inner + side * plan.ring * 1.2f;
      const float low = std::min(inner, outer), high = std::max(inner, outer);
      const float width = high - low;
      const int rows = std::max(1, static_cast<int>(std::lround((kFooting - plan.springY) / (width * 3))));
      b.Box({low, plan.springY, front}, {high, kFooting, back}, Material::PlainBay, rows, Material::Ledge,
            Material::Soffit);
    }
  }
  const float step = kPi / plan.stones;
  for (int k = 0; k < plan.stones; ++k) {
    if (k >= plan.gapStart && k < plan.gapEnd) continue;
    const bool openStart = plan.gapEnd > plan.gapStart && k == plan.gapEnd;
    const bool openEnd = plan.gapEnd > plan.gapStart && k + 1 == plan.gapStart;
    const float start = kPi - step * k, end = kPi - step * (k + 1);
    // A broken end is cut slant: the outer edge falls short of the inner one.
    ArchStone stone{plan.centreX, plan.springY, front, back, plan.span, plan.span + plan.ring, start, start, end, end,
                    openStart, openEnd, k % 2 == 1};
    if (openStart) stone.startOuter = start - 0.5f * step;
    if (openEnd) stone.endOuter = end + 0.5f * step;
    scene1::AddArchStone(b, stone);
  }
}

// A ruined arcade along x at depth z, `bays` bays from fromX on: most bays whole walls,
// some only a broken ring on bare piers, some fallen to a single stump.
void Arcade(StoneBuilder& b, float z, float fromX, int bays, uint32_t seed) {
  ContentRandom random(seed);
  const scene1::ArcadeShape& a = scene1::kArcade;
  const float thickness = 180.0f, front = z - thickness / 2, back = z + thickness / 2;
  for (int k = 0; k < bays; ++k) {
    const float centre = fromX + (2 * k + 1) * a.halfWidth;
    const double fate = random.Uniform();
    if (fate < 0.65) {
      std::vector<Vec2> outline = ArchOutline(a.halfWidth, a.ground, a.top, a.span, a.springY, 10);
      for (Vec2& p : outline) p.x += centre;
      b.Prism(outline, front, back, Material::ArcadeBay, Material::Intrados);
    } else if (fate < 0.85) {
      const int gap = 2 + random.Below(4);
      Arch(b, {centre, z, a.span, a.springY, a.ring, thickness, 9, gap, gap + 2 + random.Below(2)});
    } else {
      const float pier = a.halfWidth - a.span, height = static_cast<float>(random.Between(300.0, 800.0));
      b.Box({centre - a.halfWidth, -height, front}, {centre - a.halfWidth + pier, a.ground, back}, Material::PlainBay,
            2, Material::Ledge, Material::Soffit);
    }
  }
}

// The mere: a grid of tiles at y = 0, each showing the water cell.
void Water(StoneBuilder& b) {
  constexpr float kTile = 1200.0f;
  for (float z = -4200; z < 12000; z += kTile)
    for (float x = -10800; x < 10800; x += kTile) {
      const Vec3 c[4] = {{x, 0, z + kTile}, {x + kTile, 0, z + kTile}, {x + kTile, 0, z}, {x, 0, z}};
      b.Quad(c, Material::Water, {0, -1, 0});
    }
}

// Towers that flank the path close enough to loom past the camera.
constexpr TowerPlan kNearTowers[] = {
    {-950, -3150, 230, 2500, Crown::Spire, 11},   {1250, -2950, 280, 2000, Crown::Broken, 12},
    {-1350, -1950, 320, 3000, Crown::Lantern, 13}, {1000, -1600, 250, 2600, Crown::Spire, 14},
    {-1000, -300, 260, 2300, Crown::Broken, 15},  {1500, -100, 340, 3400, Crown::Spire, 16},
};

// Towers of the middle distance, half in the fog, the tallest straight ahead.
constexpr TowerPlan kMiddleTowers[] = {
    {250, 2600, 480, 4200, Crown::Spire, 21},      {-2300, 400, 380, 3600, Crown::Lantern, 22},
    {2600, 900, 350, 3000, Crown::Broken, 23},     {-3400, 1800, 300, 2800, Crown::Spire, 24},
    {3600, 2400, 400, 3800, Crown::Spire, 25},     {-1200, 3600, 300, 3300, Crown::Broken, 26},
    {1800, 4300, 320, 3000, Crown::Lantern, 27},
};

// Far towers scattered beyond, drawn with fewer sides: the fog leaves only their outlines.
std::vector<TowerPlan> FarTowers() {
  ContentRandom random(31);
  std::vector<TowerPlan> towers;
  for (int k = 0; k < 18; ++k) {
    const float z = static_cast<float>(random.Between(4800.0, 11000.0));
    const float x = static_cast<float>(random.Between(-1.0, 1.0)) * (2000.0f + 0.8f * z);
    const float radius = static_cast<float>(random.Between(260.0, 520.0));
    const float height = static_cast<float>(random.Between(2200.0, 5200.0));
    const Crown crown = static_cast<Crown>(random.Below(3));
    towers.push_back({x, z, radius, height, crown, 100u + static_cast<uint32_t>(k), 6});
  }
  return towers;
}

}  // namespace

std::vector<engine::TMeshFace> Scene1Faces() {
  StoneBuilder b;
  Water(b);
  for (const TowerPlan& plan : kNearTowers) Tower(b, plan);
  for (const TowerPlan& plan : kMiddleTowers) Tower(b, plan);
  for (const TowerPlan& plan : FarTowers()) Tower(b, plan);
  // The gate the camera passes under, and the broken arch it rises towards.
  Arch(b, {0, -2450, 620, -1000, 150, 260, 13});
  Arch(b, {0, -900, 800, -1500, 170, 300, 15, 8, 11});
  Arcade(b, 1800, -5400, 12, 41);
  return b.SeenFaces();
}

}  // namespace hm::content
