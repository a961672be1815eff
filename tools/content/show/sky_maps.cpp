// Painting the sky maps: gradients, clouds on a plane above the camera, light and water.
#include "show/sky_maps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/noise.h"
#include "show/sky_dome.h"
#include "kit/vec3.h"
#include "kit/smooth_step.h"

namespace hm::content {

namespace {

constexpr int kMapSize = 2048;
constexpr int kHorizonRow = kMapSize / 2;  // rows from here on look below the horizon

float Mix(float a, float b, float t) { return a + (b - a) * t; }

float AngleBetween(Vec3 a, Vec3 b) { return std::acos(std::clamp(Dot(a, b), -1.0f, 1.0f)); }

// Where a ray from the camera meets a cloud layer above it: horizontal plane coordinates,
// growing towards the horizon (lift keeps them finite there).
Vec2 CloudPlane(Vec3 d, float lift) {
  const float up = std::max(0.0f, -d.y) + lift;
  return {d.x / up, d.z / up};
}

// How the water below the horizon looks: its depth tone, how much of the sky it mirrors,
// and how strongly ripples shift the mirrored picture.
struct WaterLook {
  float deep;         // level towards the nadir
  float reflectance;  // share of the mirrored sky near the horizon
  float ripple;       // sideways shift of the reflection, texels
  uint32_t seed;
};

// Paints a sky map: the upper half (row < 1024) from above(direction); the lower half is
// water that mirrors the upper half, stirred by ripples and darkening towards the nadir,
// plus extra(direction) for light on the water.
template <typename Above, typename Extra>
GreyImage PaintSky(Above above, const WaterLook& water, Extra extra) {
  GreyImage map(kMapSize, kMapSize);
  for (int row = 0; row < kHorizonRow; ++row)
    for (int column = 0; column < kMapSize; ++column)
      map.At(column, row) = above(SkyDirection(static_cast<float>(column), static_cast<float>(row)));
  for (int row = kHorizonRow; row < kMapSize; ++row) {
    for (int column = 0; column < kMapSize; ++column) {
      const Vec3 d = SkyDirection(static_cast<float>(column), static_cast<float>(row));
      const float depth = std::max(0.0f, d.y);  // sine of the angle below the horizon
      const Vec2 p = CloudPlane({d.x, -d.y, d.z}, 0.01f);
      const float shift = water.ripple * Fbm3(p.x * 3.0f, p.y * 24.0f, 0.5f, water.seed, {.octaves = 3});
      const float mirrored = std::min(static_cast<float>(kHorizonRow - 1), (kMapSize - 1 - row) + std::fabs(shift) * 0.3f);
      const float reflection = map.Sample(column + shift, mirrored, Edge::Wrap) * water.reflectance;
      map.At(column, row) = Mix(reflection, water.deep, SmoothStep(0.0f, 0.5f, depth)) + extra(d);
    }
  }
  return map;
}

// Scene 1: the overcast above the towers, broken by a rift that sends rays down.
float HollowSkyAbove(Vec3 d) {
  const Vec3 rift = Normalized({0.05f, -0.74f, 0.67f});
  const float up = std::max(0.0f, -d.y);
  const float toRift = AngleBetween(d, rift);
  const float glow = std::exp(-(toRift * toRift) / (2 * 0.26f * 0.26f));
  const float wideGlow = std::exp(-toRift * 1.6f);

  // Rays: brightness streaks around the rift's centre, fading with distance from it.
  const Vec3 side = Normalized(Cross(rift, {0, 1, 0}));
  const Vec3 other = Cross(rift, side);
  const float around = std::atan2(Dot(d, other), Dot(d, side)) / (2 * std::numbers::pi_v<float>) + 0.5f;
  const float streak = TileableFbm(around * 56.0f, 0.5f, {56, 1}, 7001u, {.octaves = 3});
  const float rays = 1.0f + 0.5f * streak * SmoothStep(0.04f, 0.4f, toRift) * wideGlow;

  const float sky = (48.0f + 30.0f * up + 70.0f * wideGlow + 110.0f * glow) * rays;

  // Heavy clouds, thinning towards the rift; near it their bellies and edges catch light.
  const Vec2 p = CloudPlane(d, 0.12f);
  const float n = Fbm3(p.x * 0.8f, p.y * 0.8f, 3.7f, 7002u, {.octaves = 6, .gain = 0.55f});
  const float detail = Fbm3(p.x * 5.0f, p.y * 5.0f, 1.1f, 7004u, {.octaves = 3});
  const float cover = SmoothStep(-0.25f, 0.3f, n + 0.2f - 0.95f * glow);
  const float rim = 4.0f * cover * (1.0f - cover);
  const float body = 30.0f + 22.0f * (0.5f + 0.5f * n) + 8.0f * detail;
  const float cloud = body + 70.0f * wideGlow * (0.6f + 0.4f * detail) + 110.0f * rim * std::sqrt(glow);
  const float lit = Mix(sky, cloud, cover);

  // Haze where the sky meets the mere: the fog's own dark grey.
  const float haze = std::exp(-up / 0.09f);
  return std::min(236.0f, Mix(lit, 44.0f, 0.85f * haze));
}

// Scene 2: evening haze with a low sun towards +x and a broken deck of long clouds.
const Vec3 kSun = Normalized({1.0f, -0.05f, 0.0f});

float SkyportSkyAbove(Vec3 d) {
  const float up = std::max(0.0f, -d.y);
  const float toSun = AngleBetween(d, kSun);
  const float base = Mix(168.0f, 72.0f, std::pow(up, 0.55f));
  const float glow = 70.0f * std::exp(-(toSun * toSun) / (2 * 0.2f * 0.2f)) + 50.0f * std::exp(-toSun * 1.2f);
  const float disc = 250.0f * SmoothStep(0.022f, 0.016f, toSun);
  const float sky = std::max(base + glow, disc);

  // Clouds stretched along x, lit on the side that faces the sun.
  const Vec2 p = CloudPlane(d, 0.06f);
  const FbmShape shape{.octaves = 6, .gain = 0.52f};
  const float n = Fbm3(p.x * 0.35f, p.y * 1.1f, 1.3f, 8002u, shape);
  const float towardSun = Fbm3((p.x + 0.12f) * 0.35f, p.y * 1.1f, 1.3f, 8002u, shape);
  const float cover = SmoothStep(-0.1f, 0.35f, n) * SmoothStep(0.0f, 0.1f, up);
  const float lighting = std::clamp((n - towardSun) * 4.0f, -1.0f, 1.0f);
  const float sunSide = std::exp(-toSun * 0.9f);
  const float cloud = 88.0f + 30.0f * lighting + (60.0f + 70.0f * lighting) * sunSide - 22.0f * cover;
  return std::min(250.0f, Mix(sky, cloud, cover * 0.9f));
}

// A path of glitter on the water below the sun.
float Glitter(Vec3 d) {
  const Vec2 p = CloudPlane({d.x, -d.y, d.z}, 0.01f);
  const float sparkle = std::pow(0.5f + 0.5f * Fbm3(p.x * 9.0f, p.y * 60.0f, 2.1f, 8004u, {.octaves = 3}), 6.0f);
  const float heading = std::atan2(d.z, d.x);
  return 240.0f * sparkle * std::exp(-(heading * heading) / (2 * 0.07f * 0.07f)) * std::exp(-std::max(0.0f, d.y) * 3.0f);
}

}  // namespace

GreyImage Scene1SkyPicture() {
  return PaintSky(HollowSkyAbove, {.deep = 20.0f, .reflectance = 0.5f, .ripple = 6.0f, .seed = 7003u},
                  [](Vec3) { return 0.0f; });
}

GreyImage Scene2SkyPicture() {
  return PaintSky(SkyportSkyAbove, {.deep = 38.0f, .reflectance = 0.62f, .ripple = 8.0f, .seed = 8003u}, Glitter);
}

}  // namespace hm::content
