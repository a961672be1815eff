// Small pictures of the generator: flare images fall to exactly 0 before their border (the
// square is added onto the picture), and captions are transparent around their type and
// stay under the ceiling at which the show adds them.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/captions.h"
#include "kit/flare_image.h"

namespace hm::content {
namespace {

TEST(FlareImage, BrightestInTheMiddleAndZeroAtTheBorder) {
  for (const FlareStyle& style : {FlareStyle{}, FlareStyle{.rays = 12}}) {
    const Bytes image = FlareImage(style);
    ASSERT_EQ(image.size(), 65536u);
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(image[i], 0);                // top row
      EXPECT_EQ(image[255 * 256 + i], 0);    // bottom row
      EXPECT_EQ(image[i * 256], 0);          // left column
      EXPECT_EQ(image[i * 256 + 255], 0);    // right column
    }
    EXPECT_EQ(*std::max_element(image.begin(), image.end()), image[128 * 256 + 128]);
  }
}

TEST(CaptionStrip, TypeOnATransparentStrip) {
  const Bytes strip = CaptionStrip("hollow sky", {});
  ASSERT_EQ(strip.size(), 640u * 64u);
  EXPECT_LE(*std::max_element(strip.begin(), strip.end()), 253);
  EXPECT_GT(std::count_if(strip.begin(), strip.end(), [](uint8_t v) { return v > 150; }), 100);
  for (int x = 0; x < 640; ++x) EXPECT_EQ(strip[x], 0);                 // clear above the type
  for (int y = 0; y < 64; ++y) EXPECT_EQ(strip[y * 640], 0);            // and at its sides
}

TEST(StripSet, TenPicturesOneAfterAnother) {
  std::vector<GreyImage> pictures;
  for (int k = 0; k < 10; ++k) pictures.emplace_back(640, 64, static_cast<float>(k));
  const Bytes set = StripSet(pictures);
  ASSERT_EQ(set.size(), 409600u);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(set[40960 * k + 1234], k);
}

}  // namespace
}  // namespace hm::content
