// The glow table: one pair per pixel, offsets inside the work buffer, and light-ray chains
// (each source one step nearer the centre, brightened earlier in the same pass).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "glow_table.h"

namespace hm::content {
namespace {

constexpr int kPixels = kWorkWidth * kWorkHeight;

float DistanceFromCentre(int32_t offset) {
  return std::hypot(offset % kWorkWidth - 319.5f, offset / kWorkWidth - 175.5f);
}

TEST(GlowTable, EveryPixelIsBrightenedOnceFromANeighbourNearerTheCentre) {
  const std::vector<GlowPair> pairs = GlowPairs();
  ASSERT_EQ(pairs.size(), static_cast<size_t>(kPixels));
  std::vector<int> timesDestination(kPixels, 0);
  for (const GlowPair& pair : pairs) {
    ASSERT_GE(pair.destination, 0);
    ASSERT_LT(pair.destination, kPixels);
    ASSERT_GE(pair.source, 0);
    ASSERT_LT(pair.source, kPixels);
    ++timesDestination[pair.destination];
    const int dx = pair.destination % kWorkWidth - pair.source % kWorkWidth;
    const int dy = pair.destination / kWorkWidth - pair.source / kWorkWidth;
    EXPECT_LE(std::abs(dx), 1);
    EXPECT_LE(std::abs(dy), 1);
    EXPECT_LE(DistanceFromCentre(pair.source), DistanceFromCentre(pair.destination));
  }
  for (int count : timesDestination) EXPECT_EQ(count, 1);
}

TEST(GlowTable, SourcesAreBrightenedBeforeTheyAreRead) {
  const std::vector<GlowPair> pairs = GlowPairs();
  std::vector<int> position(kPixels, -1);
  for (size_t k = 0; k < pairs.size(); ++k) position[pairs[k].destination] = static_cast<int>(k);
  int chained = 0;
  for (size_t k = 0; k < pairs.size(); ++k)
    if (pairs[k].source != pairs[k].destination && position[pairs[k].source] < static_cast<int>(k)) ++chained;
  // All but the four middle pixels, which take light from one another.
  EXPECT_GE(chained, kPixels - 4);
}

// A single bright pixel leaves a trail outward, fading by the strength at each step.
TEST(GlowTable, ABrightPixelLeavesAFadingTrailOutward) {
  std::vector<uint8_t> picture(kPixels, 0);
  const int x = 500, y = 176;  // on the horizontal through the centre, to its right
  picture[y * kWorkWidth + x] = 200;
  for (const GlowPair& pair : GlowPairs()) {
    const int sum = picture[pair.destination] + (picture[pair.source] * 128) / 256;
    picture[pair.destination] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
  }
  EXPECT_EQ(picture[y * kWorkWidth + x], 200);
  EXPECT_EQ(picture[y * kWorkWidth + x + 1], 100);
  EXPECT_EQ(picture[y * kWorkWidth + x + 2], 50);
  EXPECT_EQ(picture[y * kWorkWidth + x - 1], 0);  // nothing travels inward
}

TEST(GlowTable, BytesAreLittleEndianDestinationThenSource) {
  const Bytes bytes = GlowTableBytes({{0x01020304, 0x0A0B0C0D}});
  ASSERT_EQ(bytes.size(), 8u);
  const uint8_t expected[8] = {0x04, 0x03, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A};
  EXPECT_EQ(std::memcmp(bytes.data(), expected, 8), 0);
}

}  // namespace
}  // namespace hm::content
