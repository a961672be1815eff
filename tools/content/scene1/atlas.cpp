// Scene 1's atlas cells and the choice of tone by a face's direction.
#include "scene1/atlas.h"

#include <algorithm>
#include <cmath>

namespace hm::content::scene1 {

namespace {

constexpr float kInset = 2.0f;  // texels kept clear at every cell edge

// From a surface towards the light: the rift in the clouds (ahead and above, as the sky
// map paints it) and the open sky on the left.
const Vec3 kRift = Normalized({0.05f, -0.74f, 0.67f});
const Vec3 kFill = Normalized({-0.85f, -0.25f, -0.45f});

}  // namespace

AtlasRect ToneRect(Material material, int tone) {
  const MaterialCells cells = CellsOf(material);
  const int k = std::clamp(tone, 0, cells.tones - 1);
  const float left = static_cast<float>(cells.left + k * cells.width), top = static_cast<float>(cells.top);
  return {left + kInset, top + kInset, left + cells.width - 1 - kInset, top + cells.height - 1 - kInset};
}

float ToneLevel(int tone) { return 0.3f + 0.68f * static_cast<float>(tone) / (kTones - 1); }

int ToneFor(Vec3 outward) {
  const Vec3 n = Normalized(outward);
  const float light = 0.55f * std::max(0.0f, Dot(n, kRift)) + 0.6f * std::max(0.0f, Dot(n, kFill));
  return std::clamp(static_cast<int>(std::lround(light / 0.6f * (kTones - 1))), 0, kTones - 1);
}

}  // namespace hm::content::scene1
