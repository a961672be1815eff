// Building the light-ray glow table.
#include "show/glow_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/noise.h"

namespace hm::content {

namespace {

constexpr float kCentreX = 319.5f, kCentreY = 175.5f;

// How far in, in pixels, a pixel at this angle and distance from the centre takes its light:
// noise over (angle, distance) makes neighbouring rays differ and each ray change slowly.
float Reach(float angle, float distance) {
  constexpr int kRays = 160;  // noise cells round the centre
  const float turn = angle / (2 * std::numbers::pi_v<float>) + 0.5f;
  const float fbm = TileableFbm(turn * kRays, distance / 120.0f, {kRays, 1 << 16}, 9101u, {.octaves = 4});
  const float n = std::clamp(0.5f + 0.5f * fbm, 0.0f, 1.0f);
  return std::min(distance, 4.0f + 0.22f * distance * n * n);
}

int32_t Offset(int x, int y) { return y * kWorkWidth + x; }

}  // namespace

std::vector<GlowPair> GlowPairs() {
  struct Pixel {
    float distance;
    int32_t offset;
  };
  std::vector<Pixel> order;
  order.reserve(kWorkWidth * kWorkHeight);
  for (int y = 0; y < kWorkHeight; ++y)
    for (int x = 0; x < kWorkWidth; ++x) order.push_back({std::hypot(x - kCentreX, y - kCentreY), Offset(x, y)});
  // From the rim inward; equal distances keep their raster order.
  std::stable_sort(order.begin(), order.end(), [](const Pixel& a, const Pixel& b) { return a.distance > b.distance; });

  std::vector<GlowPair> pairs;
  pairs.reserve(order.size());
  for (const Pixel& pixel : order) {
    const int x = pixel.offset % kWorkWidth, y = pixel.offset / kWorkWidth;
    const float dx = x - kCentreX, dy = y - kCentreY;
    const float in = Reach(std::atan2(dy, dx), pixel.distance) / pixel.distance;
    const int sx = std::clamp(static_cast<int>(std::lround(x - dx * in)), 0, kWorkWidth - 1);
    const int sy = std::clamp(static_cast<int>(std::lround(y - dy * in)), 0, kWorkHeight - 1);
    pairs.push_back({pixel.offset, Offset(sx, sy)});
  }
  return pairs;
}

Bytes GlowTableBytes(const std::vector<GlowPair>& pairs) {
  Bytes bytes(pairs.size() * 8);
  for (size_t k = 0; k < pairs.size(); ++k) {
    for (int i = 0; i < 4; ++i) {
      bytes[8 * k + i] = static_cast<uint8_t>(static_cast<uint32_t>(pairs[k].destination) >> (8 * i));
      bytes[8 * k + 4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(pairs[k].source) >> (8 * i));
    }
  }
  return bytes;
}

}  // namespace hm::content
