// Scene b's two maps. The ruin's cells are painted from the world points their projections
// show: coursed stone on the sea face, lit only by the dawn sky since the light rises
// behind the wall, with a rim of light round every broken edge and opening, a wet, weedy
// band above the sea; bright tops, grazing light on the flanks, dark arch soffits. The
// headland is lit by the low light from +x. The boat: tarred planks and a glowing sail.
#include <algorithm>
#include <cmath>

#include "kit/noise.h"
#include "kit/smooth_step.h"
#include "sceneb/layout.h"
#include "sceneb/sceneb.h"

namespace hm::content::sceneb {

namespace {

// Noise over world units: fine grain and broad blotches (stains, weed, moss).
struct Grain {
  GreyImage fine = FbmImage(512, 512, 40, 2501, {.octaves = 4, .gain = 0.55f});
  GreyImage broad = FbmImage(256, 256, 5, 2502, {.octaves = 5, .gain = 0.55f});
  float Fine(float a, float b) const { return fine.Sample(a * 0.9f, b * 0.9f, Edge::Wrap); }
  float Broad(float a, float b) const { return broad.Sample(a / 6, b / 6, Edge::Wrap); }
};

// Coursed blocks: an albedo factor, dark in the joints, a tone of its own per block.
float Coursed(float along, float down, float course, float length, uint32_t seed, const Grain& grain) {
  const int row = static_cast<int>(std::floor(down / course));
  const float shifted = along + (HashCell(row, 1, seed) % 100) * 0.01f * length;
  const int column = static_cast<int>(std::floor(shifted / length));
  const float x = shifted - column * length, y = down - row * course;
  const float edge = std::min({x, length - x, y, course - y}) + 2 * grain.Fine(along * 2, down * 2);
  const float tone = 0.82f + 0.36f * (HashCell(column, row, seed) % 1000) / 1000.0f;
  return (0.4f + 0.6f * SmoothStep(0.5f, 3.0f, edge)) * tone;
}

// The world point a texel of a projection's cell shows (the third coordinate left at 0).
struct TexelPoint {
  float across, down;  // world coordinates along the projection's two axes
};

template <typename Shade>
void Paint(GreyImage& map, const Projection& p, Shade shade) {
  const AtlasRect rect = p.cell.Rect();
  for (int y = p.cell.top; y < p.cell.top + p.cell.height; ++y) {
    const float t = Clamp01((y - rect.top) / (rect.bottom - rect.top));
    for (int x = p.cell.left; x < p.cell.left + p.cell.width; ++x) {
      const float s = Clamp01((x - rect.left) / (rect.right - rect.left));
      const TexelPoint point{p.low.x + s * (p.high.x - p.low.x), p.low.y + t * (p.high.y - p.low.y)};
      map.At(x, y) = std::clamp(shade(point), 0.0f, 255.0f);
    }
  }
}

// Even-odd test of a point against a closed outline.
bool Inside(const Elevation& outline, float z, float y) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Vec2 a = outline[i], b = outline[j];
    if ((a.y > y) != (b.y > y) && z < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

// How much dawn sky each texel of an elevation cell sees past the masonry round it: 1 on
// open sky, about 0.5 on an edge, 0 deep inside the wall. Drives the rim light.
GreyImage Openness(const Projection& p) {
  std::vector<Elevation> outlines;
  for (int bay = 0; bay < kBayCount; ++bay) outlines.push_back(BayOutline(bay));
  for (const Tower& tower : kTowers) outlines.push_back(TowerOutline(tower));
  GreyImage open(p.cell.width, p.cell.height, 1.0f);
  for (int y = 0; y < open.height; ++y) {
    const float wy = p.low.y + (y + 0.5f) / open.height * (p.high.y - p.low.y);
    for (int x = 0; x < open.width; ++x) {
      const float wz = p.low.x + (x + 0.5f) / open.width * (p.high.x - p.low.x);
      const bool solid = std::any_of(outlines.begin(), outlines.end(), [&](const Elevation& o) { return Inside(o, wz, wy); });
      open.At(x, y) = solid ? 0.0f : 1.0f;
    }
  }
  return Blur(open, 5, Edge::Clamp);
}

void PaintElevation(GreyImage& map, const Projection& p, const Grain& grain) {
  const GreyImage open = Openness(p);
  Paint(map, p, [&](TexelPoint w) {
    const float z = w.across, y = w.down;
    const float sx = (z - p.low.x) / (p.high.x - p.low.x) * (open.width - 1);
    const float sy = (y - p.low.y) / (p.high.y - p.low.y) * (open.height - 1);
    const float rim = SmoothStep(0.0f, 0.5f, open.Sample(sx, sy, Edge::Clamp));
    const float wet = SmoothStep(-70, -30, y + 8 * grain.Broad(z, 0));
    const float weed = wet * SmoothStep(-0.2f, 0.4f, grain.Broad(z * 2, y * 2));
    float albedo = 0.55f * Coursed(z, y, 46, 110, 2503, grain) * (1 + 0.18f * grain.Fine(z, y) + 0.2f * grain.Broad(z, y));
    albedo *= (1 - 0.35f * wet) * (1 - 0.3f * weed);
    // The dawn sky lights the upper courses more than the foot; the edges catch the glow.
    const float sky = 0.4f + 0.3f * SmoothStep(0, -600, y);
    return 255 * albedo * sky + 70 * rim;
  });
}

void PaintTops(GreyImage& map, const Grain& grain) {
  Paint(map, kTops, [&](TexelPoint w) {
    const float moss = SmoothStep(-0.1f, 0.35f, grain.Broad(w.across, w.down));
    const float sunward = SmoothStep(kWallX - 40, kWallX + 80, w.down);
    return (170 + 40 * sunward) * (1 + 0.2f * grain.Fine(w.across, w.down)) * (1 - 0.35f * moss);
  });
}

void PaintFlanks(GreyImage& map, const Grain& grain) {
  Paint(map, kFlank, [&](TexelPoint w) {
    const float grazing = SmoothStep(kWallX - 150, kWallX + 150, w.across);
    const float albedo = 0.55f * Coursed(w.across, w.down, 46, 90, 2504, grain) * (1 + 0.18f * grain.Fine(w.across, w.down));
    return 255 * albedo * (0.45f + 0.35f * grazing);
  });
}

void PaintSoffits(GreyImage& map, const Grain& grain) {
  Paint(map, kSoffits, [&](TexelPoint w) { return 42 * (1 + 0.25f * grain.Fine(w.across, w.down)); });
}

// The headland under the low light from +x and the sky, wet sand and a line of foam at
// the sea's edge.
void PaintLand(GreyImage& map, const Grain& grain) {
  const Vec3 toLight = Normalized({1, -0.3f, 0});
  Paint(map, kLand, [&](TexelPoint w) {
    const float x = w.across, z = w.down, step = 15;
    const float y = LandY(x, z);
    const Vec3 n = Normalized(Cross({step, LandY(x + step, z) - y, 0}, {0, LandY(x, z + step) - y, step}));
    const float light = 0.35f * std::max(0.0f, -n.y) + 0.75f * std::max(0.0f, Dot(n, toLight));
    const float rock = SmoothStep(0.2f, 0.6f, 1 + n.y + 0.3f * grain.Broad(x, z));
    float albedo = (0.45f + 0.15f * rock) * (1 + 0.25f * grain.Fine(x * 0.5f, z * 0.5f) + 0.2f * grain.Broad(x, z));
    albedo *= 1 - 0.4f * SmoothStep(-25, -4, y);
    const float foam = std::exp(-std::pow((y + 2 + 3 * grain.Fine(x, z)) / 3, 2.0f));
    return 255 * albedo * (0.25f + light) + 90 * foam;
  });
}

}  // namespace

GreyImage SceneryMap() {
  GreyImage map(kAtlasSize, kAtlasSize, 0.0f);
  const Grain grain;
  PaintElevation(map, kElevationNear, grain);
  PaintElevation(map, kElevationFar, grain);
  PaintTops(map, grain);
  PaintFlanks(map, grain);
  PaintSoffits(map, grain);
  PaintLand(map, grain);
  return map;
}

GreyImage BoatMap() {
  GreyImage map(kAtlasSize, kAtlasSize, 0.0f);
  const Grain grain;
  // Cells are painted in unit coordinates: across and down from 0 to 1.
  auto paint = [&](const Cell& cell, auto shade) {
    Paint(map, {cell, 0, 1, {0, 0}, {1, 1}}, [&](TexelPoint w) { return shade(w.across, w.down); });
  };
  paint(kHullCell, [&](float s, float t) {
    const float strake = std::abs(std::fmod(t * 5, 1.0f) - 0.5f);
    const float rim = SmoothStep(0.12f, 0.0f, t);
    return (30 + 50 * rim) * (0.75f + 0.5f * strake) * (1 + 0.25f * grain.Fine(s * 300, t * 40));
  });
  paint(kDeckCell, [&](float s, float t) {
    const float plank = std::abs(std::fmod(t * 6, 1.0f) - 0.5f);
    return 85 * (0.8f + 0.4f * plank) * (1 + 0.2f * grain.Fine(s * 300, t * 60));
  });
  paint(kSailCell, [&](float s, float t) {
    const float seam = SmoothStep(0.02f, 0.0f, std::abs(std::fmod(s * 6, 1.0f) - 0.5f) - 0.46f);
    const float band = SmoothStep(0.36f, 0.4f, t) * SmoothStep(0.6f, 0.56f, t);
    return (240 - 90 * band) * (1 - 0.25f * seam) * (1 + 0.1f * grain.Broad(s * 30, t * 30)) * (0.85f + 0.15f * t);
  });
  paint(kMastCell, [&](float s, float t) { return 55 * (1 + 0.2f * grain.Fine(s * 50, t * 300)); });
  return map;
}

}  // namespace hm::content::sceneb
