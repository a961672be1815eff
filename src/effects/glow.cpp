// The glow pass over the WorkBuffer: in bands of rows, or in table order for a table whose
// pairs must keep it.
#include "effects/glow.h"

#include <limits>

#include "engine/painting.h"

namespace hm::effects {
namespace {

// A table from a file may hold anything: pairs outside the picture are skipped.
bool InsidePicture(const GlowPair& pair) {
  return static_cast<uint32_t>(pair.destination) < static_cast<uint32_t>(engine::WorkPixels) &&
         static_cast<uint32_t>(pair.source) < static_cast<uint32_t>(engine::WorkPixels);
}

uint8_t Brightened(uint8_t destination, uint8_t source, int32_t strength) {
  const int32_t sum = destination + source * strength / 256;
  return static_cast<uint8_t>(sum > 255 ? 255 : sum);
}

// True when no pair reads a source that an earlier pair has brightened.
bool SourcesReadBeforeBrightened(const GlowTable& table) {
  constexpr int32_t never = std::numeric_limits<int32_t>::max();
  std::vector<int32_t> firstBrightened(engine::WorkPixels, never);
  for (int32_t i = 0; i < GlowPairCount; ++i) {
    const GlowPair& pair = table[i];
    if (InsidePicture(pair) && firstBrightened[pair.destination] == never) firstBrightened[pair.destination] = i;
  }
  for (int32_t i = 0; i < GlowPairCount; ++i) {
    if (InsidePicture(table[i]) && firstBrightened[table[i].source] < i) return false;
  }
  return true;
}

// The picture as it was before a glow painted in bands: where every pair reads its source.
std::array<uint8_t, engine::WorkPixels> PictureBeforeGlow;

void ApplyGlowInOrder(const GlowTable& table, int32_t strength) {
  uint8_t* pixels = engine::WorkBuffer.data();
  for (const GlowPair& pair : table) {
    if (InsidePicture(pair)) pixels[pair.destination] = Brightened(pixels[pair.destination], pixels[pair.source], strength);
  }
}

void ApplyGlowInBands(const GlowBands& bands, int32_t strength) {
  PictureBeforeGlow = engine::WorkBuffer;
  engine::PaintRows(engine::AllWorkRows, [bands = &bands, strength](engine::RowBand rows) {
    uint8_t* pixels = engine::WorkBuffer.data();
    for (int32_t i = bands->rowStart[rows.first]; i < bands->rowStart[rows.last + 1]; ++i) {
      const GlowPair& pair = bands->pairs[i];
      pixels[pair.destination] = Brightened(pixels[pair.destination], PictureBeforeGlow[pair.source], strength);
    }
  });
}

}  // namespace

GlowBands BandGlowTable(const GlowTable& table) {
  GlowBands bands;
  if (!SourcesReadBeforeBrightened(table)) return bands;
  // A counting sort by destination row, which keeps table order within a row.
  std::array<int32_t, engine::WorkHeight + 1> pairsBefore{};
  for (const GlowPair& pair : table) {
    if (InsidePicture(pair)) ++pairsBefore[pair.destination / engine::FrameWidth + 1];
  }
  for (int row = 0; row < engine::WorkHeight; ++row) pairsBefore[row + 1] += pairsBefore[row];
  bands.rowStart = pairsBefore;
  bands.pairs.resize(pairsBefore[engine::WorkHeight]);
  for (const GlowPair& pair : table) {
    if (InsidePicture(pair)) bands.pairs[pairsBefore[pair.destination / engine::FrameWidth]++] = pair;
  }
  return bands;
}

void ApplyGlow(const GlowTable& table, const GlowBands& bands, int32_t strength) {
  // Flush point: the glow reads pixels of every row of the finished picture.
  engine::FinishPainting();
  if (!bands.pairs.empty()) {
    ApplyGlowInBands(bands, strength);
  } else {
    ApplyGlowInOrder(table, strength);
  }
}

}  // namespace hm::effects
