// The opening: black at the start, the mask strip's wrap, and the fade at the slot's end.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/frame_buffers.h"
#include "scenes/random.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"
#include "scenes/show_state.h"

namespace hm::scenes {
namespace {

using engine::WorkBuffer;

class Scene0Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRandom();
    ResetShowState();
    // Every glow pair brightens pixel 0 from itself; pixel 0 of the pictures is black, so
    // the flickering glow changes nothing and the pictures show as composed.
    GlowTable.fill({0, 0});
    Scene0Norm.fill(200);
    Scene0Norm[0] = 0;
    Scene0Fuzz.fill(0);
    Scene0Sharp.fill(255);
  }
  void TearDown() override { ResetShowState(); }
  static uint8_t Pixel(int row, int column) { return WorkBuffer[row * 640 + column]; }
};

TEST_F(Scene0Test, StartsBlack) {
  WorkBuffer.fill(77);
  Scene0Frame(0);
  EXPECT_TRUE(std::all_of(WorkBuffer.begin(), WorkBuffer.end(), [](uint8_t p) { return p == 0; }));
  EXPECT_EQ(AfterimageWeight, 900);
}

TEST_F(Scene0Test, MaskStripWrapsAfter5120Ms) {
  // Only strip column 0 lets light through: at t = 5120 the strip has scrolled by exactly
  // its width, so screen column 0 shows strip column 0 again; 4 ms later it has moved off.
  Scene0Sharp.fill(0);
  for (int r = 0; r < 176; ++r) Scene0Sharp[r * 1280] = 255;
  Scene0Frame(5120);
  EXPECT_GT(Pixel(88, 0), 0);
  EXPECT_EQ(Pixel(88, 1), 0);
  EXPECT_EQ(Pixel(263, 0), Pixel(88, 0));
  EXPECT_GT(Pixel(87, 1), 0);  // above the strip nothing is masked
  Scene0Frame(5124);
  EXPECT_EQ(Pixel(88, 0), 0);
}

TEST_F(Scene0Test, FadesToNearBlackAtTheSlotEnd) {
  Scene0Fuzz.fill(255);
  Scene0Frame(16338);  // no fade yet: the core is at full brightness
  EXPECT_EQ(*std::max_element(WorkBuffer.begin(), WorkBuffer.end()), 255);
  Scene0Frame(21784);  // factor Round(256 sqrt|sin(2 pi 21784 / 21785)|) = 4
  EXPECT_LE(*std::max_element(WorkBuffer.begin(), WorkBuffer.end()), 3);
}

}  // namespace
}  // namespace hm::scenes
