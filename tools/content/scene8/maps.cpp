// Scene 8's maps. Every texel of a cell is baked from the surface point it shows: the low
// sun behind the lighthouse (the harbour is seen against it, so the faces turned to the
// camera lie in shade and take their light from the evening sky), the lamp's pool of light
// round the head of the mole, a wet dark band at the water line, then the material itself.
#include <algorithm>
#include <cmath>

#include "kit/smooth_step.h"
#include "kit/noise.h"
#include "kit/surface_noise.h"
#include "scene8/layout.h"

namespace hm::content::scene8 {

namespace {

float Fract(float x) { return x - std::floor(x); }
float Hash01(int a, int b, uint32_t seed) { return static_cast<float>(HashCell(a, b, seed) % 1024) / 1023.0f; }

// The harbour's noise: grain every 1/1.5 unit, mottling 12 units a texel, runs 2 by 50.
SurfaceNoise HarbourNoise() { return SurfaceNoise(8101, 8102, {1.5f, 12, 2, 50}); }

// Light reaching a point that faces n: the evening sky (brighter overhead and towards the
// sun), the sun itself, light thrown up by the water, and the lighthouse's lamp.
float LightAt(Vec3 p, Vec3 n) {
  const float sun = std::max(0.0f, Dot(n, kTowardSun));
  const float sky = 0.34f + 0.16f * -n.y + 0.14f * n.x;
  const float water = 0.1f * std::max(0.0f, n.y);
  const Vec3 toLamp = kLamp - p;
  const float distance = Length(toLamp);
  const float facing = std::max(0.0f, Dot(n, toLamp) / distance);
  const float lamp = 0.7f * facing / (1 + (distance / 380) * (distance / 380));
  return sky + 0.9f * sun + water + lamp;
}

// Stone near the water: a dark wet band and a green-black slime line at the water.
float WetStone(float y, float wobble) {
  const float wet = SmoothStep(kWaterY - 70, kWaterY - 20, y + wobble);
  return 1 - 0.45f * wet;
}

// What a texel shows: albedo (0..1, multiplied by light) and a glow added as is (lit glass).
struct Paint {
  float albedo;
  float glow = 0;
};

// Where a texel lies: its surface point and its place in world units across and down.
struct Texel {
  SurfacePoint at;
  float across, down;
  Vec2 extent;  // of the whole cell
};

// Courses of blocks with dark joints, a tone per block. Returns an albedo factor near 1.
float Blocks(float across, float down, float course, float length, uint32_t seed, const SurfaceNoise& grain) {
  const int row = static_cast<int>(std::floor(down / course));
  const float shifted = across + (row % 2 != 0 ? 0.5f * length : 0) + 7 * Hash01(row, 0, seed);
  const int column = static_cast<int>(std::floor(shifted / length));
  const float x = shifted - column * length, y = down - row * course;
  const float edge = std::min({x, length - x, y, course - y}) + 1.5f * grain.Grain(across * 2, down * 2);
  const float joint = 0.5f + 0.5f * SmoothStep(0.4f, 2.5f, edge);
  return joint * (0.84f + 0.32f * Hash01(column, row, seed));
}

Paint Ashlar(const Texel& x, const SurfaceNoise& g) {
  const float stone = 0.5f * Blocks(x.across, x.down, 34, 78, 8201, g) * (1 + 0.15f * g.Grain(x.across, x.down));
  const float runs = SmoothStep(0.0f, 0.5f, g.Runs(x.across, x.at.position.y));
  const float mottle = 1 + 0.2f * g.Mottle(x.across, x.at.position.y);
  return {stone * mottle * (1 - 0.3f * runs) * WetStone(x.at.position.y, 8 * g.Mottle(x.across, 0))};
}

Paint Paving(const Texel& x, const SurfaceNoise& g) {
  const float slabs = Blocks(x.across, x.down, 70, 95, 8202, g);
  return {0.5f * slabs * (1 + 0.12f * g.Grain(x.across, x.down) + 0.18f * g.Mottle(x.across, x.down))};
}

// Big rough blocks half in the water, dark and wet.
Paint Rubble(const Texel& x, const SurfaceNoise& g) {
  const float blocks = Blocks(x.across + 20 * g.Mottle(x.down, x.across), x.down, 40, 65, 8206, g);
  return {0.36f * blocks * blocks * (1 + 0.3f * g.Grain(x.across * 0.5f, x.down * 0.5f)) *
          WetStone(x.at.position.y, 10 * g.Mottle(x.across, 3))};
}

// Far cliffs: dark strata half lost in the evening haze, which thickens towards the water.
Paint Cliff(const Texel& x, const SurfaceNoise& g) {
  const float depth = x.down / x.extent.y;
  const float strata = 0.7f + 0.3f * g.Runs(x.at.position.y * 0.3f, x.across * 0.01f);
  return {0.16f * strata * (1 + 0.3f * g.Mottle(x.across * 0.05f, x.down * 0.05f)), 58 + 38 * depth * depth};
}

// The tower: whitewash streaked by the weather, with two dark bands.
Paint Whitewash(const Texel& x, const SurfaceNoise& g) {
  const float y = x.at.position.y;
  const bool band = (y > 560 && y < 620) || (y > 720 && y < 780);
  const float streaks = 1 - 0.25f * SmoothStep(0.1f, 0.6f, g.Runs(x.across, y));
  return {(band ? 0.2f : 0.78f) * streaks * (1 + 0.08f * g.Grain(x.across, x.down))};
}

// Lit glass between dark glazing bars.
Paint Lantern(const Texel& x, const SurfaceNoise&) {
  const float bar = std::min(Fract(x.across / 40), 1 - Fract(x.across / 40)) * 40;
  const float rail = std::abs(x.at.position.y - 372);
  const bool glass = bar > 3 && rail > 3;
  return glass ? Paint{0.2f, 175} : Paint{0.15f};
}

Paint Metal(const Texel& x, const SurfaceNoise& g) {
  return {0.22f * (1 + 0.2f * g.Grain(x.across, x.down) + 0.25f * g.Mottle(x.across, x.down))};
}

// Brick walls with rows of windows, some of them lit.
Paint Brick(const Texel& x, const SurfaceNoise& g) {
  const float brick = 0.36f * Blocks(x.across, x.down, 9, 22, 8203, g);
  const float column = x.across / 110, row = (x.down - 50) / 105;
  const float wx = Fract(column), wy = Fract(row);
  const bool window = row >= 0 && wx > 0.35f && wx < 0.65f && wy > 0.2f && wy < 0.8f && x.at.position.y < kQuayTopY - 40;
  if (!window) return {brick * WetStone(x.at.position.y, 0)};
  const bool lit = Hash01(static_cast<int>(column), static_cast<int>(row) + 17 * static_cast<int>(x.at.position.x / 500), 8204) > 0.72f;
  return lit ? Paint{0.1f, 120 + 40 * g.Grain(x.across, x.down)} : Paint{0.08f};
}

Paint Roof(const Texel& x, const SurfaceNoise& g) {
  const float slate = Blocks(x.across, x.down, 16, 28, 8205, g);
  return {0.28f * slate * (1 + 0.25f * g.Mottle(x.across, x.down))};
}

// Tarred planks along the hull, paler above the water line.
Paint Hull(const Texel& x, const SurfaceNoise& g) {
  const float plank = 0.8f + 0.2f * SmoothStep(0.0f, 0.15f, std::min(Fract(x.down / 14), 1 - Fract(x.down / 14)));
  const float y = x.at.position.y;
  const float paint = y < kWaterY - 30 ? 0.3f : 0.14f;
  return {paint * plank * (1 + 0.2f * g.Grain(x.across * 2, x.down))};
}

Paint Deck(const Texel& x, const SurfaceNoise& g) {
  const float plank = 0.75f + 0.25f * SmoothStep(0.0f, 0.12f, std::min(Fract(x.down / 12), 1 - Fract(x.down / 12)));
  return {0.42f * plank * (1 + 0.2f * g.Grain(x.across, x.down * 3))};
}

Paint PaintOf(Material material, const Texel& x, const SurfaceNoise& g) {
  switch (material) {
    case Material::Ashlar: return Ashlar(x, g);
    case Material::Paving: return Paving(x, g);
    case Material::Rubble: return Rubble(x, g);
    case Material::Cliff: return Cliff(x, g);
    case Material::Whitewash: return Whitewash(x, g);
    case Material::Lantern: return Lantern(x, g);
    case Material::Metal: return Metal(x, g);
    case Material::Brick: return Brick(x, g);
    case Material::Roof: return Roof(x, g);
    case Material::Hull: return Hull(x, g);
    case Material::Deck: return Deck(x, g);
  }
  return {0};
}

void BakeCell(GreyImage& map, const BakedCell& baked, const SurfaceNoise& grain) {
  const Cell& cell = baked.cell;
  const AtlasRect rect = cell.Rect();
  for (int row = cell.top; row < cell.top + cell.height; ++row) {
    const float t = Clamp01((row - rect.top) / (rect.bottom - rect.top));
    for (int column = cell.left; column < cell.left + cell.width; ++column) {
      const float s = Clamp01((column - rect.left) / (rect.right - rect.left));
      const Texel texel{baked.surface(s, t), s * baked.extent.x, t * baked.extent.y, baked.extent};
      const Paint paint = PaintOf(baked.material, texel, grain);
      map.At(column, row) = std::clamp(255 * paint.albedo * LightAt(texel.at.position, texel.at.normal) + paint.glow,
                                       0.0f, 255.0f);
    }
  }
}

}  // namespace

GreyImage BakeMap(const Model& model) {
  const SurfaceNoise grain = HarbourNoise();
  GreyImage map(kAtlasSize, kAtlasSize);
  for (const BakedCell& cell : model.cells) BakeCell(map, cell, grain);
  return map;
}

}  // namespace hm::content::scene8
