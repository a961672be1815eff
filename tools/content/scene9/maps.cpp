// Scene 9's map. Every cell is baked from the surface it is stretched over: the light of
// the lanterns (shadowed by the stair's own stone), a little grey daylight from far above
// that dies away down the shaft, darkening where surfaces meet, then the stone itself:
// coursed blocks streaked with damp on the wall, worn treads, rough soffits, soot above the
// lanterns. Levels stay low (the brightest lit stone about 125): the show's glow doubles
// the picture's brightness by the end of the slot.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "kit/noise.h"
#include "kit/smooth_step.h"
#include "scene9/layout.h"
#include "scene9/scene9.h"

namespace hm::content::scene9 {

namespace {

// A unit-range hash of a cell and a seed.
float Hash01(int x, int y, uint32_t seed) { return static_cast<float>(HashCell(x, y, seed) % 10007) / 10006.0f; }

// Darkening near a meeting line (distance in world units).
float Contact(float distance, float reach, float strength) {
  return 1 - strength * std::exp(-std::max(0.0f, distance) / reach);
}

// Arc length once round the wall.
constexpr float kWallAround = static_cast<float>(2 * std::numbers::pi * kWallRadius);

// Tileable noise pictures sampled in world units. Across, a turn of the wall holds a whole
// number of repeats of each picture, so the wall's seam at angle 0 does not show.
class StoneNoise {
 public:
  // Fine grain.
  float Grain(float across, float down) const { return Sampled(grain_, across, down, 4, 2.3f); }
  // Broad patches.
  float Mottle(float across, float down) const { return Sampled(mottle_, across, down, 1, 0.25f); }
  // Runs of damp: broad noise stretched down the wall.
  float Runs(float across, float down) const { return Sampled(mottle_, across, down, 2, 1 / 30.0f); }

 private:
  // repeatsRound: repeats of the picture per turn of the wall; perUnit: pixels per unit down.
  static float Sampled(const GreyImage& picture, float across, float down, int repeatsRound, float perUnit) {
    return picture.Sample(across * picture.width * repeatsRound / kWallAround, down * perUnit, Edge::Wrap);
  }
  GreyImage grain_ = FbmImage(512, 512, 64, 9201, {.octaves = 4, .gain = 0.55f});
  GreyImage mottle_ = FbmImage(256, 256, 6, 9202, {.octaves = 5, .gain = 0.6f});
};

// The light that reaches a point: the lanterns, each shadowed by the stair, and daylight
// from the top of the shaft. 1 is a lantern's light on a face turned to it 90 units away.
class ShaftLight {
 public:
  float At(Vec3 p, Vec3 n) const { return Lanterns(p, n) + Daylight(p, n); }

 private:
  static constexpr float kReach = 300;    // lanterns further away add nothing worth the cost
  static constexpr float kSoftening = 24;  // a lantern is a glowing box, not a point
  static constexpr float kShadowStep = 4;  // world units between the shadow ray's samples

  static float Lanterns(Vec3 p, Vec3 n) {
    const float power = 110 * 110 + kSoftening * kSoftening;
    float sum = 0;
    for (int lantern = 0; lantern < LanternCount(); ++lantern) {
      const Vec3 toLight = LanternCentre(lantern) - p;
      const float distance = Length(toLight);
      if (distance > kReach) continue;
      const float cosine = (Dot(n, toLight) / std::max(distance, 1.0f) + 0.15f) / 1.15f;
      if (cosine <= 0) continue;
      const float fade = 1 - SmoothStep(0.7f * kReach, kReach, distance);
      sum += fade * power * cosine / (distance * distance + kSoftening * kSoftening) * Unshadowed(p + n * 1.5f, toLight);
    }
    return sum;
  }

  // The share of a ray from p along toLight (stopping short of the lantern) that no stone
  // blocks; the last samples near p count less, which softens the shadows' edges.
  static float Unshadowed(Vec3 p, Vec3 toLight) {
    const int samples = std::max(4, static_cast<int>(Length(toLight) / kShadowStep));
    for (int k = 1; k < samples; ++k)
      if (InsideStair(p + toLight * (static_cast<float>(k) / samples))) return k < 3 ? 0.5f : 0.0f;
    return 1.0f;
  }

  // Grey light from far above: weaker down the shaft, on faces turned up (none on the soffits).
  static float Daylight(Vec3 p, Vec3 n) {
    const float depth = p.y - kShaftTopY;
    const float facingUp = 0.5f - 0.5f * n.y;
    return (0.1f + 0.55f * std::exp(-depth / 400)) * facingUp * std::sqrt(facingUp);
  }
};

// Light as the eye sees it, compressed so that stone beside a lantern does not burn out.
float Exposure(float light) { return 1 - std::exp(-1.4f * light); }
float Level(float albedo, float light) { return 215 * albedo * Exposure(light); }

// One texel of a cell: where it lies (s, t over the cell, the surface point) and the light there.
struct Texel {
  float s, t;
  SurfacePoint at;
  float light;
};
using Shader = std::function<float(const Texel&)>;

// Paints every texel of a cell (its margin included) from the surface point it shows. The
// light, smooth but costly, is found on a grid every kLightSpacing texels and blended.
void Bake(GreyImage& map, const Cell& cell, const Surface& surface, const ShaftLight& light, const Shader& shade) {
  constexpr int kLightSpacing = 4;
  const AtlasRect rect = cell.Rect();
  const int columns = cell.width / kLightSpacing + 1, rows = cell.height / kLightSpacing + 1;
  GreyImage grid(columns, rows);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      const SurfacePoint at = surface(static_cast<float>(i) / (columns - 1), static_cast<float>(j) / (rows - 1));
      grid.At(i, j) = light.At(at.position, at.normal);
    }
  for (int y = cell.top; y < cell.top + cell.height; ++y) {
    const float t = Clamp01((y - rect.top) / (rect.bottom - rect.top));
    for (int x = cell.left; x < cell.left + cell.width; ++x) {
      const float s = Clamp01((x - rect.left) / (rect.right - rect.left));
      const float lit = grid.Sample(s * (columns - 1), t * (rows - 1), Edge::Clamp);
      map.At(x, y) = std::clamp(shade({s, t, surface(s, t), lit}), 0.0f, 255.0f);
    }
  }
}

// Coursed blocks round the wall: a dark, ragged joint and a tone per block, as an albedo
// factor (about 0.5 in the joints, 0.85..1.1 on the faces).
float WallBlocks(float around, float y, const StoneNoise& noise) {
  constexpr float kCourse = 22;
  const int course = static_cast<int>(std::floor((y - kShaftTopY) / kCourse));
  // A whole number of blocks round each course, so they meet at the seam; more or fewer
  // from course to course.
  const int blocksRound = 15 + static_cast<int>(HashCell(course, 1, 9301) % 10);
  const float length = kWallAround / blocksRound;
  const float shifted = around + length * Hash01(course, 0, 9301);
  const int block = static_cast<int>(std::floor(shifted / length));
  const float x = shifted - block * length, down = y - kShaftTopY - course * kCourse;
  const float edge = std::min({x, length - x, down, kCourse - down}) + 1.8f * noise.Grain(around * 2, y * 2);
  const float joint = 0.5f + 0.5f * SmoothStep(0.4f, 2.6f, edge);
  return joint * (0.85f + 0.25f * Hash01(block % blocksRound, course, 9302));
}

// How the stair meets the wall at a point of the wall: darker just above a tread and just
// below the soffit; black inside the stone (never seen).
float StairContact(Vec3 p) {
  const StairStone stone = StairStoneNear(std::atan2(p.x, p.z), p.y);
  if (p.y < stone.top) return Contact(stone.top - p.y, 10, 0.55f);
  if (p.y > stone.bottom) return Contact(p.y - stone.bottom, 7, 0.35f);
  return 0;
}

// Soot above each lantern: a dark plume up the wall.
float Soot(Vec3 p) {
  float clean = 1;
  for (int lantern = 0; lantern < LanternCount(); ++lantern) {
    const Vec3 c = LanternCentre(lantern);
    const Vec3 foot = AroundAxis(kWallRadius, c.y, LanternAngle(lantern));
    const float up = c.y - p.y, side = Length(Vec3{p.x - foot.x, 0, p.z - foot.z});
    if (up < -10 || up > 150) continue;
    const float width = 7 + 0.25f * std::max(0.0f, up);
    clean *= 1 - 0.4f * std::exp(-side * side / (width * width)) * (1 - SmoothStep(20, 150, up)) * SmoothStep(-10, 6, up);
  }
  return clean;
}

// A slit window at a point of the wall: the opening's grey daylight (a level), or the
// darkening of the splayed reveal round it (an albedo factor), or nothing.
struct WindowLook {
  float opening = 0;  // level of the daylight seen through the slit; 0 outside it
  float reveal = 1;   // albedo factor of the stone round it
};
WindowLook WindowAt(float angle, float y, const StoneNoise& noise) {
  constexpr float kSplay = 8;  // world units of reveal round the opening
  for (int window = 0; window < WindowCount(); ++window) {
    const double turn = std::remainder(angle - WindowAngle(window), 2 * std::numbers::pi);
    const float across = std::abs(static_cast<float>(turn) * kWallRadius) - kWindowHalfSize.x;
    const float down = std::abs(y - WindowCentreY(window)) - kWindowHalfSize.y;
    const float outside = std::hypot(std::max(across, 0.0f), std::max(down, 0.0f)) + std::min(std::max(across, down), 0.0f);
    if (outside > kSplay) continue;
    if (outside <= 0) return {100 + 14 * noise.Mottle(angle * 40, y) - 25 * SmoothStep(-3, 0, outside), 1};
    return {0, 0.25f + 0.75f * SmoothStep(0, kSplay, outside)};
  }
  return {};
}

Shader WallShader(const StoneNoise& noise) {
  return [&noise](const Texel& p) {
    const float around = p.s * kWallAround, y = p.at.position.y;
    const WindowLook window = WindowAt(p.s * 2 * std::numbers::pi_v<float>, y, noise);
    if (window.opening > 0) return window.opening;
    float albedo = 0.4f * (1 + 0.14f * noise.Grain(around, y) + 0.2f * noise.Mottle(around, y));
    albedo *= WallBlocks(around, y, noise);
    albedo *= 1 - 0.35f * SmoothStep(0.0f, 0.5f, noise.Runs(around, y));
    albedo *= StairContact(p.at.position) * Soot(p.at.position) * window.reveal;
    return Level(albedo, p.light);
  };
}

// The stone of the steps: pale treads and open edges, darker risers and soffits, so the
// stair stands out from the wall; per face kind, wear and the darkening where faces meet.
constexpr float kStepAlbedo[] = {0.56f, 0.4f, 0.56f, 0.34f};  // by StepFace
Shader StepShader(StepFace face, const StoneNoise& noise) {
  return [&noise, face](const Texel& p) {
    const Vec2 extent = StepFaceExtent(face);
    const float across = p.s * extent.x, down = p.t * extent.y;
    float albedo = kStepAlbedo[static_cast<int>(face)] *
                   (1 + 0.16f * noise.Grain(across + 311, down) + 0.18f * noise.Mottle(across, down + 97));
    switch (face) {
      case StepFace::Tread: {
        // Feet wear a paler, smoother hollow along the walking line, two thirds of the way out.
        const float walked = std::exp(-std::pow((p.t - 0.55f) / 0.22f, 2.0f)) * std::exp(-std::pow((p.s - 0.45f) / 0.4f, 2.0f));
        albedo *= (1 + 0.2f * walked) * Contact((1 - p.t) * extent.y, 10, 0.5f) * Contact((1 - p.s) * extent.x, 6, 0.45f);
        albedo *= 0.92f + 0.12f * SmoothStep(0.04f, 0.0f, p.s);  // the worn nosing catches the light
        break;
      }
      case StepFace::Riser: albedo *= Contact((1 - p.t) * extent.y, 5, 0.4f) * Contact((1 - p.s) * extent.x, 8, 0.4f); break;
      case StepFace::Inner: albedo *= Contact(p.s * extent.x, 1.2f, 0.6f); break;  // the joint between steps
      case StepFace::Soffit: {
        const float drips = SmoothStep(0.0f, 0.6f, noise.Runs(across * 3, down * 3));
        albedo *= (1 - 0.3f * drips) * Contact((1 - p.t) * extent.y, 9, 0.45f) * Contact(p.s * extent.x, 1.5f, 0.5f);
        break;
      }
    }
    return Level(albedo, p.light);
  };
}

// Wrought iron: dark, a little rough, with a faint sheen along each side's middle.
void PaintIron(GreyImage& map, const StoneNoise& noise) {
  const Cell& cell = kIronCell;
  for (int y = cell.top; y < cell.top + cell.height; ++y)
    for (int x = cell.left; x < cell.left + cell.width; ++x) {
      const float side = std::fmod(static_cast<float>(y - cell.top) / cell.height * 4, 1.0f);
      const float sheen = std::exp(-std::pow((side - 0.5f) / 0.25f, 2.0f));
      map.At(x, y) = 20 + 16 * sheen + 8 * noise.Grain(x * 0.4f, y * 0.4f);
    }
}

// The lantern's glazing: four panes glowing round a bright flame, in a dark iron frame.
void PaintLantern(GreyImage& map) {
  const Cell& cell = kLanternCell;
  const AtlasRect rect = cell.Rect();
  for (int y = cell.top; y < cell.top + cell.height; ++y)
    for (int x = cell.left; x < cell.left + cell.width; ++x) {
      const float s = Clamp01((x - rect.left) / (rect.right - rect.left)) * 2 - 1;
      const float t = Clamp01((y - rect.top) / (rect.bottom - rect.top)) * 2 - 1;
      const float bar = std::min({1 - std::abs(s), 1 - std::abs(t), std::abs(s), std::abs(t)});
      const float glass = SmoothStep(0.06f, 0.12f, bar);
      const float flame = std::exp(-(s * s * 6 + (t - 0.2f) * (t - 0.2f) * 3));
      map.At(x, y) = 24 + glass * (120 + 90 * flame);
    }
}

}  // namespace

GreyImage ShaftMap() {
  const StoneNoise noise;
  const ShaftLight light;
  GreyImage map(kAtlasSize, kAtlasSize);
  Bake(map, kWallCell, WallSurface(), light, WallShader(noise));
  // Each set of step cells is baked on a step half way up the stair with that variant.
  constexpr int kMiddle = kStepCount / 2 - (kStepCount / 2) % kStepVariants;
  for (int variant = 0; variant < kStepVariants; ++variant)
    for (const StepFace face : kStepFaces)
      Bake(map, StepCell(face, variant), StepSurface(face, kMiddle + variant), light, StepShader(face, noise));
  PaintIron(map, noise);
  PaintLantern(map);
  return map;
}

}  // namespace hm::content::scene9
