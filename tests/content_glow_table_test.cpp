// The glow table: one pair per pixel, offsets inside the work buffer, each source further
// in along its pixel's ray from the centre and read before it is brightened, so a flat
// picture brightens evenly and a bright shape throws rays outward.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "show/glow_table.h"

namespace hm::content {
namespace {

constexpr int kPixels = kWorkWidth * kWorkHeight;

float DistanceFromCentre(int32_t offset) {
  return std::hypot(offset % kWorkWidth - 319.5f, offset / kWorkWidth - 175.5f);
}

// The show's glow: every pair in order, in place, saturating at 255.
void ApplyPairs(std::vector<uint8_t>& picture, const std::vector<GlowPair>& pairs, int strength) {
  for (const GlowPair& pair : pairs) {
    const int sum = picture[pair.destination] + (picture[pair.source] * strength) / 256;
    picture[pair.destination] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
  }
}

TEST(GlowTable, EveryPixelTakesLightFromFurtherInAlongItsRay) {
  const std::vector<GlowPair> pairs = GlowPairs();
  ASSERT_EQ(pairs.size(), static_cast<size_t>(kPixels));
  std::vector<int> timesDestination(kPixels, 0);
  for (const GlowPair& pair : pairs) {
    ASSERT_GE(pair.destination, 0);
    ASSERT_LT(pair.destination, kPixels);
    ASSERT_GE(pair.source, 0);
    ASSERT_LT(pair.source, kPixels);
    ++timesDestination[pair.destination];
    const float outer = DistanceFromCentre(pair.destination), inner = DistanceFromCentre(pair.source);
    EXPECT_LE(inner, outer + 0.75f);
    EXPECT_GE(inner, 0.78f * outer - 4.75f);
  }
  for (int count : timesDestination) EXPECT_EQ(count, 1);
}

TEST(GlowTable, AFlatPictureBrightensEvenly) {
  std::vector<uint8_t> picture(kPixels, 100);
  ApplyPairs(picture, GlowPairs(), 128);
  for (uint8_t v : picture) ASSERT_EQ(v, 150);  // 100 + 100 * 128 / 256, nothing accumulates
}

TEST(GlowTable, ABrightDiscThrowsRaysOutward) {
  std::vector<uint8_t> picture(kPixels, 0);
  for (int i = 0; i < kPixels; ++i)
    if (DistanceFromCentre(i) < 40) picture[i] = 200;
  ApplyPairs(picture, GlowPairs(), 256);
  int lit = 0;
  for (int i = 0; i < kPixels; ++i) {
    const float d = DistanceFromCentre(i);
    if (d >= 40) lit += picture[i] > 0;
    if (d < 40) {
      EXPECT_EQ(picture[i], 255);
    } else if (d > 40 / 0.78f + 5) {
      EXPECT_EQ(picture[i], 0);
    }
  }
  EXPECT_GT(lit, 500);
}

TEST(GlowTable, BytesAreLittleEndianDestinationThenSource) {
  const Bytes bytes = GlowTableBytes({{0x01020304, 0x0A0B0C0D}});
  ASSERT_EQ(bytes.size(), 8u);
  const uint8_t expected[8] = {0x04, 0x03, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A};
  EXPECT_EQ(std::memcmp(bytes.data(), expected, 8), 0);
}

}  // namespace
}  // namespace hm::content
