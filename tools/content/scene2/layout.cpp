// Scene 2's plan: where the blocks of houses stand, the atlas cells, the tones faces take
// under the low sun, and the outlines of the bridges and the gate.
#include "scene2/layout.h"

#include <algorithm>
#include <iterator>

#include "kit/content_random.h"

namespace hm::content::scene2 {

namespace {

// The sun of the sky map (world (1, -0.05, 0)) in the design frame.
const Vec3 kSunDirection = ToDesign(Normalized({1.0f, -0.05f, 0.0f}));

// How a row of blocks is drawn up: where it runs along the canal, how far out from the
// track its fronts stand and how deep, wide, tall and far apart its blocks are.
struct RowPlan {
  float from, to;
  float near;
  float minDepth, maxDepth;
  float minWidth, maxWidth;
  float minGap, maxGap;
  int minTiles, maxTiles;  // height in facade tiles (two storeys each)
  float towerChance;
  bool hazy;
  uint64_t seed;
};

// Whether a gap from `start` to `end` along the canal would open under a bridge's end.
bool UnderBridge(float start, float end) {
  constexpr float kAbutment = 320;  // the houses stand unbroken this far either side
  return std::any_of(std::begin(kBridgeAlong), std::end(kBridgeAlong),
                     [&](float b) { return end > b - kAbutment && start < b + kAbutment; });
}

void AddRow(std::vector<Block>& blocks, const RowPlan& plan, int side) {
  ContentRandom random(plan.seed);
  float at = plan.from;
  while (at < plan.to) {
    float width = static_cast<float>(random.Between(plan.minWidth, plan.maxWidth));
    float gap = static_cast<float>(random.Between(plan.minGap, plan.maxGap));
    // Snap widths to whole bays so the facade tiles fit; grow a block over a bridge's end.
    while (!plan.hazy && UnderBridge(at + width, at + width + gap)) width += kTileWidth;
    width = std::max(kTileWidth, std::round(width / kTileWidth) * kTileWidth);
    const float end = std::min(at + width, plan.to);
    if (end - at < kTileWidth) break;  // no slivers at the row's end
    const float depth = static_cast<float>(random.Between(plan.minDepth, plan.maxDepth));
    const int tiles = plan.minTiles + random.Below(plan.maxTiles - plan.minTiles + 1);
    const double kind = random.Uniform();
    const bool terrace = !plan.hazy && tiles > 3 && kind > 0.7;
    const Roof roof = kind < 0.45 ? Roof::Gable : (terrace ? Roof::Terrace : Roof::Flat);
    const bool tower = random.Uniform() < plan.towerChance && !terrace;
    blocks.push_back(
        {at, end, plan.near, plan.near + depth, side, tiles * kTileHeight, roof, tower, random.Below(2), plan.hazy});
    at = end + gap;
  }
}

}  // namespace

std::vector<Block> Blocks() {
  std::vector<Block> blocks;
  for (const int side : {-1, 1}) {
    const uint64_t s = side < 0 ? 0 : 100;
    AddRow(blocks,
           {kHallFront, kGateFront - 120, kCanalHalfWidth, 520, 820, 640, 1300, 140, 260, 3, 5, 0.3f, false, 2001 + s},
           side);
    AddRow(blocks,
           {kHallFront - 600, kGateFront + 400, 1900, 600, 900, 700, 1400, 300, 1100, 6, 9, 0.4f, true, 2002 + s},
           side);
    AddRow(blocks, {kHallFront, kGateFront + 2000, 3800, 700, 1000, 600, 1200, 600, 1800, 7, 11, 0.5f, true, 2003 + s},
           side);
  }
  // The far skyline over the open mere, past the gate: towers scattered wide and deep.
  ContentRandom random(2010);
  for (int k = 0; k < 11; ++k) {
    const float z = static_cast<float>(random.Between(16000.0, 40000.0));
    const float x = static_cast<float>(random.Between(-1.0, 1.0)) * (3000.0f + 0.6f * (z - 16000.0f));
    const float size = static_cast<float>(random.Between(500.0, 1400.0));
    const int side = x < 0 ? -1 : 1;
    const float near = std::abs(x);
    blocks.push_back({z, z + size, near, near + size, side, (4 + random.Below(10)) * kTileHeight,
                      random.Uniform() < 0.5 ? Roof::Gable : Roof::Flat, random.Uniform() < 0.8, random.Below(2),
                      true});
  }
  return blocks;
}

MaterialCells CellsOf(Material material) {
  // In the order of Material: left, top, width, height of the first tone's cell, tones.
  constexpr MaterialCells kCells[] = {
      {0, 0, 256, 352, kTones},    {0, 352, 256, 352, kTones},    {0, 704, 256, 352, kTones},
      {0, 1056, 256, 256, kTones}, {0, 1312, 256, 64, kTones},    {0, 1376, 256, 256, kTones},
      {0, 1632, 256, 256, kTones}, {768, 1024, 256, 352, kTones}, {768, 1376, 768, 512, 1},
      {1536, 0, 512, 1024, 1},     {768, 0, 512, 512, 1},         {768, 512, 512, 512, 1},
  };
  static_assert(std::size(kCells) == std::size(kAllMaterials));
  return kCells[static_cast<int>(material)];
}

AtlasRect ToneRect(Material material, int tone) {
  const MaterialCells c = CellsOf(material);
  const float left = static_cast<float>(c.left + tone * c.width);
  return {left + 4, c.top + 4.0f, left + c.width - 5, c.top + c.height - 5.0f};
}

int ToneFor(Vec3 outward) {
  const float light = Dot(Normalized(outward), kSunDirection);
  if (light > 0.45f) return 2;
  return light < -0.45f ? 0 : 1;
}

float ToneLevel(int tone) {
  constexpr float kLevels[kTones] = {0.5f, 0.7f, 1.0f};
  return kLevels[std::clamp(tone, 0, kTones - 1)];
}

std::vector<Vec2> BridgeOutline() {
  return ArchOutline(kCanalHalfWidth + 60, kBridgeSpring + 60, kBridgeTop, kCanalHalfWidth, kBridgeSpring, 16);
}

std::vector<Vec2> GateOutline() { return ArchOutline(kGateHalfWidth, 40, kGateWallTop, kGateOpening, kGateSpring, 20); }

}  // namespace hm::content::scene2
