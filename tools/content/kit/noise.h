// Gradient noise and fractal sums (fBm): the raw material of stone, water, cloud and mist.
// The 2D kind tiles with an integer period, so textures repeat without seams; the 3D kind
// is sampled on directions (sky) or in space. Values lie roughly in -1..1.
#pragma once

#include <cstdint>

#include "kit/grey_image.h"

namespace hm::content {

// The repeat of tileable noise, in lattice cells across and down.
struct Period {
  int across = 1;
  int down = 1;
};

// Gradient noise at (x, y) in lattice cells, repeating every period.across cells along x
// and period.down cells along y.
float TileableNoise(float x, float y, Period period, uint32_t seed);

// Gradient noise in space, lattice cells of size 1.
float Noise3(float x, float y, float z, uint32_t seed);

struct FbmShape {
  int octaves = 5;
  float gain = 0.5f;        // amplitude factor from one octave to the next
  float lacunarity = 2.0f;  // frequency factor (kept at 2 for tileable sums)
};

// Tileable fBm: octave k has twice the frequency and twice the period of octave k - 1
// (the lacunarity is always 2 here); the sum is scaled back to about -1..1.
float TileableFbm(float x, float y, Period period, uint32_t seed, const FbmShape& shape);
float Fbm3(float x, float y, float z, uint32_t seed, const FbmShape& shape);

// A width x height picture of tileable fBm with `cells` lattice cells across its width
// (height / width * cells down, rounded), levels -1..1 unscaled.
GreyImage FbmImage(int width, int height, int cells, uint32_t seed, const FbmShape& shape);

// A 32-bit hash of lattice coordinates and a seed, for per-cell random choices.
uint32_t HashCell(int32_t x, int32_t y, uint32_t seed);

}  // namespace hm::content
