// Gradient noise (quintic-faded lattice gradients from an integer hash) and fBm sums.
#include "kit/noise.h"

#include <algorithm>
#include <cmath>

namespace hm::content {

namespace {

// Noise at a point comes from hashing the surrounding lattice corners, letting each hash pick a
// gradient, and blending the corner values along a smooth curve. The 2D form wraps corner numbers
// before hashing and so repeats; the 3D form does not. The fractal sums add octaves of either, and
// FbmImage chooses scales so that its picture spans whole periods. Nothing is stored between
// calls, so equal arguments give equal results.
uint32_t Mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// Unsigned arithmetic lets negative coordinates wrap in a defined way, and a separate multiplier
// for each axis keeps swapped coordinates from cancelling to the same input.
uint32_t Hash3(int32_t x, int32_t y, int32_t z, uint32_t seed) {
  return Mix(seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du ^
             static_cast<uint32_t>(z) * 0x27D4EB2Fu);
}

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// a visible crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// One of 16 evenly spread unit gradients, dotted with the offset (dx, dy).
float Gradient2(uint32_t h, float dx, float dy) {
  static const float kDirections[16][2] = {
      {1.0f, 0.0f},   {0.9239f, 0.3827f},   {0.7071f, 0.7071f},   {0.3827f, 0.9239f},
      {0.0f, 1.0f},   {-0.3827f, 0.9239f},  {-0.7071f, 0.7071f},  {-0.9239f, 0.3827f},
      {-1.0f, 0.0f},  {-0.9239f, -0.3827f}, {-0.7071f, -0.7071f}, {-0.3827f, -0.9239f},
      {0.0f, -1.0f},  {0.3827f, -0.9239f},  {0.7071f, -0.7071f},  {0.9239f, -0.3827f}};
  const float* g = kDirections[h & 15];
  return g[0] * dx + g[1] * dy;
}

// The twelve edge directions of a cube (improved Perlin noise), dotted with the offset.
float Gradient3(uint32_t h, float x, float y, float z) {
  switch (h % 12) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x + z;
    case 5: return -x + z;
    case 6: return x - z;
    case 7: return -x - z;
    case 8: return y + z;
    case 9: return -y + z;
    case 10: return y - z;
    default: return -y - z;
  }
}

int Wrap(int i, int period) {
  const int r = i % period;
  return r < 0 ? r + period : r;
}

}  // namespace

// The fixed third coordinate differs from the 0 used by TileableNoise, so choices per cell do not
// simply repeat its gradient hashes under the same seed.
uint32_t HashCell(int32_t x, int32_t y, uint32_t seed) { return Hash3(x, y, 0x51ED27u, seed); }

float TileableNoise(float x, float y, Period period, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float dx = x - fx, dy = y - fy;
  // Only the corner numbers wrap; the offsets come from the unwrapped position. With a period of
  // 4, x = 3.5 and x = -0.5 both use corners 3 and 0 with dx = 0.5.
  const int x0 = Wrap(ix, period.across), x1 = Wrap(ix + 1, period.across);
  const int y0 = Wrap(iy, period.down), y1 = Wrap(iy + 1, period.down);
  const float n00 = Gradient2(Hash3(x0, y0, 0, seed), dx, dy);
  const float n10 = Gradient2(Hash3(x1, y0, 0, seed), dx - 1, dy);
  const float n01 = Gradient2(Hash3(x0, y1, 0, seed), dx, dy - 1);
  const float n11 = Gradient2(Hash3(x1, y1, 0, seed), dx - 1, dy - 1);
  const float u = Fade(dx), v = Fade(dy);
  // At a cell centre each corner offset has length 0.7071, so gradients all aligned with them
  // blend to 0.7071; the factor brings that to about 1.
  return 1.4142f * Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), v);
}

float Noise3(float x, float y, float z, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
  const float dx = x - fx, dy = y - fy, dz = z - fz;
  float corners[8];
  for (int k = 0; k < 8; ++k) {
    // The bits of k select the corner, so k = 5 is (1, 0, 1). The blends below rely on this order:
    // x pairs first, then y, then z.
    const int cx = k & 1, cy = (k >> 1) & 1, cz = (k >> 2) & 1;
    corners[k] = Gradient3(Hash3(ix + cx, iy + cy, iz + cz, seed), dx - cx, dy - cy, dz - cz);
  }
  const float u = Fade(dx), v = Fade(dy), w = Fade(dz);
  const float y0 = Lerp(Lerp(corners[0], corners[1], u), Lerp(corners[2], corners[3], u), v);
  const float y1 = Lerp(Lerp(corners[4], corners[5], u), Lerp(corners[6], corners[7], u), v);
  return Lerp(y0, y1, w);
}

float TileableFbm(float x, float y, Period period, uint32_t seed, const FbmShape& shape) {
  float sum = 0, amplitude = 1, norm = 0;
  for (int k = 0; k < shape.octaves; ++k) {
    // With one seed for all octaves, each would be a scaled copy of the same pattern.
    sum += amplitude * TileableNoise(x, y, period, seed + 101u * k);
    norm += amplitude;
    amplitude *= shape.gain;
    x *= 2;
    y *= 2;
    // The period grows with the coordinates, so every octave closes at the same place: 4 cells
    // become 8 over the same width.
    period.across *= 2;
    period.down *= 2;
  }
  // Dividing by norm, 1.9375 for five octaves at gain 0.5, gives a weighted mean. The factor then
  // widens it, so the bound is about 1.6, not 1.
  return sum / norm * 1.6f;
}

float Fbm3(float x, float y, float z, uint32_t seed, const FbmShape& shape) {
  float sum = 0, amplitude = 1, norm = 0;
  for (int k = 0; k < shape.octaves; ++k) {
    sum += amplitude * Noise3(x, y, z, seed + 101u * k);
    norm += amplitude;
    amplitude *= shape.gain;
    x *= shape.lacunarity;
    y *= shape.lacunarity;
    z *= shape.lacunarity;
  }
  return sum / norm * 1.6f;
}

GreyImage FbmImage(int width, int height, int cells, uint32_t seed, const FbmShape& shape) {
  GreyImage image(width, height);
  // Tiling needs a whole number of cells, at least one: 512 x 128 with 8 cells across gets 2 down.
  const int cellsDown = std::max(1, static_cast<int>(std::lround(static_cast<double>(cells) * height / width)));
  const float sx = static_cast<float>(cells) / width, sy = static_cast<float>(cellsDown) / height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.At(x, y) = TileableFbm(x * sx, y * sy, {cells, cellsDown}, seed, shape);
  return image;
}

}  // namespace hm::content
