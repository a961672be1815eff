// Painting the loading screen: bands, a misty mere with towers, the title.
#include "show/loading_screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/content_random.h"
#include "show/frame_bands.h"
#include "kit/noise.h"
#include "kit/text_render.h"
#include "kit/smooth_step.h"

namespace hm::content {

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kMiddleTop = 64, kMiddleHeight = 352;
constexpr int kHorizon = 236;  // row of the far shore within the middle part

// A skyline: for each column, how far above the horizon the towers reach (0: none).
std::vector<float> Skyline(uint64_t seed, int towers, float minHeight, float maxHeight, float maxWidth) {
  std::vector<float> heights(kWidth, 0.0f);
  ContentRandom random(seed);
  for (int k = 0; k < towers; ++k) {
    const float centre = static_cast<float>(random.Between(-20, kWidth + 20));
    const float halfWidth = static_cast<float>(random.Between(3, maxWidth / 2));
    const float height = static_cast<float>(random.Between(minHeight, maxHeight));
    const float spire = random.Uniform() < 0.5 ? static_cast<float>(random.Between(1.5, 4.0)) * halfWidth : 0.0f;
    const bool broken = random.Uniform() < 0.3;
    for (int x = 0; x < kWidth; ++x) {
      const float d = std::abs(x - centre);
      if (d > halfWidth + 1) continue;
      float top = height;
      if (spire > 0) top += spire * std::max(0.0f, 1 - d / halfWidth);
      if (broken) top -= 0.35f * height * std::max(0.0f, (x - centre) / halfWidth);  // a ragged, fallen top
      const float edge = std::clamp(halfWidth + 0.5f - d, 0.0f, 1.0f);       // anti-aliased sides
      heights[x] = std::max(heights[x], top * edge);
    }
  }
  return heights;
}

// The misty mere with its towers, width x 352, seen from the shore at dusk.
GreyImage Mere() {
  GreyImage mere(kWidth, kMiddleHeight);
  const std::vector<float> far = Skyline(31, 26, 20, 80, 26);
  const std::vector<float> near = Skyline(32, 9, 40, 150, 44);
  const GreyImage mist = FbmImage(kWidth, kMiddleHeight, 5, 33, {.octaves = 5});

  auto above = [&](int x, float y) {  // the scene above the water, y in rows of the middle part
    const float height = kHorizon - y;  // rows above the horizon
    const float t = std::clamp(y / kHorizon, 0.0f, 1.0f);
    float sky = 18.0f + 58.0f * t * t;
    const float moon = std::hypot(x - 548.0f, y - 58.0f);
    sky += 40.0f * std::exp(-moon / 80.0f) + 130.0f * SmoothStep(10.0f, 8.5f, moon);
    if (height <= far[x]) sky = 58.0f + 8.0f * SmoothStep(0.0f, 30.0f, height);  // far towers, paled by mist
    if (height <= near[x]) sky = 30.0f;
    return sky;
  };

  for (int y = 0; y < kMiddleHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      float v;
      if (y < kHorizon) {
        v = above(x, static_cast<float>(y));
      } else {
        // Reflection: mirrored about the horizon, shifted sideways by ripples, darkened.
        const float below = static_cast<float>(y - kHorizon);
        const float ripple = 3.0f * TileableNoise(x / 40.0f, below * below / 300.0f, {16, 1 << 20}, 34);
        const int rx = std::clamp(static_cast<int>(std::lround(x + ripple * (below / 40.0f))), 0, kWidth - 1);
        v = 0.55f * above(rx, kHorizon - 1 - below * 0.9f) + 6.0f;
        v *= 1.0f - 0.45f * SmoothStep(0.0f, 116.0f, below);
      }
      // Mist lying on the water, thickest at the far shore.
      const float band = std::exp(-std::pow((y - kHorizon + 6.0f) / 26.0f, 2.0f));
      v += (48.0f * band + 10.0f) * (0.5f + 0.5f * mist.At(x, y));
      mere.At(x, y) = v;
    }
  }
  return mere;
}

}  // namespace

GreyImage LoadingScreenPicture() {
  GreyImage screen(kWidth, kHeight);
  const GreyImage mere = Mere();
  for (int y = 0; y < kMiddleHeight; ++y)
    for (int x = 0; x < kWidth; ++x) screen.At(x, kMiddleTop + y) = mere.At(x, y);

  const Font garamond(kGaramondRegular), italic(kGaramondItalic);
  DrawText(screen, garamond.Set("hollowmere", 96.0f, 0.04f), kWidth / 2.0f, kMiddleTop + 152.0f, true, 228.0f,
           TextBlend::Over);
  DrawText(screen, italic.Set("tewsel team demo", 22.0f, 0.06f), kWidth / 2.0f, kMiddleTop + 190.0f, true, 150.0f,
           TextBlend::Over);
  DrawText(screen, italic.Set("loading\u2026", 18.0f, 0.08f), kWidth / 2.0f, kMiddleTop + 326.0f, true, 120.0f,
           TextBlend::Over);

  PaintBand(screen, 0, BandSide::Top, "tewsel team", {});
  PaintBand(screen, kHeight - kBandHeight, BandSide::Bottom, "hollowmere", {.text = 190.0f, .emPixels = 28.0f});
  return screen;
}

Palette256 LoadingPalette() {
  Palette256 palette;
  for (int i = 0; i < 256; ++i) {
    const double level = i / 255.0;
    palette[i] = {static_cast<uint8_t>(std::lround(255 * std::pow(level, 1.22))),
                  static_cast<uint8_t>(std::lround(255 * std::pow(level, 1.06))),
                  static_cast<uint8_t>(std::lround(255 * std::pow(level, 0.86)))};
  }
  return palette;
}

Bytes DemoBitmap() { return EncodePaletteBitmap(kWidth, kHeight, ToBytes(LoadingScreenPicture()), LoadingPalette()); }

}  // namespace hm::content
