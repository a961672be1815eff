// The glow pass over the WorkBuffer: pixel after pixel from each pixel's source, in bands of
// rows, or in table order for a table whose pairs must keep it.
#include "effects/glow.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/painting.h"

namespace hm::effects {
namespace {

// A table from a file may hold anything: pairs outside the picture are skipped.
bool InsidePicture(const GlowPair& pair) {
  return static_cast<uint32_t>(pair.destination) < static_cast<uint32_t>(engine::WorkPixels) &&
         static_cast<uint32_t>(pair.source) < static_cast<uint32_t>(engine::WorkPixels);
}

// What a source of each level adds at one strength: level * strength div 256.
using Shares = std::array<int32_t, 256>;

Shares SharesAt(int32_t strength) {
  Shares shares;
  for (int32_t level = 0; level < 256; ++level) shares[level] = level * strength / 256;
  return shares;
}

uint8_t Brightened(uint8_t destination, uint8_t source, const Shares& shares) {
  const int32_t sum = destination + shares[source];
  return static_cast<uint8_t>(sum > 255 ? 255 : sum);
}

// The table's sources by destination, or nothing when a pair reads a source that an
// earlier pair has brightened or a pixel is brightened twice.
std::vector<int32_t> SourcesByDestination(const GlowTable& table) {
  constexpr int32_t never = std::numeric_limits<int32_t>::max();
  std::vector<int32_t> brightenedBy(engine::WorkPixels, never);
  for (int32_t i = 0; i < GlowPairCount; ++i) {
    const GlowPair& pair = table[i];
    if (!InsidePicture(pair)) continue;
    if (brightenedBy[pair.destination] != never) return {};
    brightenedBy[pair.destination] = i;
  }
  for (int32_t i = 0; i < GlowPairCount; ++i) {
    if (InsidePicture(table[i]) && brightenedBy[table[i].source] < i) return {};
  }
  std::vector<int32_t> sourceOf(engine::WorkPixels, engine::WorkPixels);
  for (int32_t pixel = 0; pixel < engine::WorkPixels; ++pixel) {
    if (brightenedBy[pixel] != never) sourceOf[pixel] = table[brightenedBy[pixel]].source;
  }
  return sourceOf;
}

// The picture as it was before a glow painted from its sources, where every pair reads its
// source, and one black pixel past its end: the source of the pixels that no pair brightens,
// which adds nothing to them.
std::array<uint8_t, engine::WorkPixels + 1> PictureBeforeGlow;

void ApplyGlowInOrder(const GlowTable& table, const Shares& shares) {
  uint8_t* pixels = engine::WorkBuffer.data();
  for (const GlowPair& pair : table) {
    if (InsidePicture(pair)) pixels[pair.destination] = Brightened(pixels[pair.destination], pixels[pair.source], shares);
  }
}

void ApplyGlowFromSources(const GlowSources& sources, const Shares& shares) {
  std::copy(engine::WorkBuffer.begin(), engine::WorkBuffer.end(), PictureBeforeGlow.begin());
  PictureBeforeGlow[engine::WorkPixels] = 0;
  engine::PaintRows(engine::AllWorkRows, [sourceOf = sources.sourceOf.data(), shares](engine::RowBand rows) {
    uint8_t* pixels = engine::WorkBuffer.data();
    for (int32_t pixel = rows.first * engine::FrameWidth; pixel < (rows.last + 1) * engine::FrameWidth; ++pixel) {
      pixels[pixel] = Brightened(pixels[pixel], PictureBeforeGlow[sourceOf[pixel]], shares);
    }
  });
}

}  // namespace

GlowSources GlowSourcesOf(const GlowTable& table) { return {SourcesByDestination(table)}; }

void ApplyGlow(const GlowTable& table, const GlowSources& sources, int32_t strength) {
  // Flush point: the glow reads pixels of every row of the finished picture.
  engine::FinishPainting();
  const Shares shares = SharesAt(strength);
  if (!sources.sourceOf.empty()) {
    ApplyGlowFromSources(sources, shares);
  } else {
    ApplyGlowInOrder(table, shares);
  }
}

}  // namespace hm::effects
