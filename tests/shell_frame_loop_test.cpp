// The frame procedure's arithmetic: weight rescale, blend, palette ramp; and a whole frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/frame_buffers.h"
#include "platform/null_platform.h"
#include "scenes/show_state.h"
#include "shell/frame_loop.h"

namespace hm::shell {
namespace {

using engine::VisibleFrame;
using engine::WorkBuffer;

// Checks the last stage of a frame: how much of the old picture stays, how the work buffer is
// mixed into the visible frame, and how scale and offset become a palette. The buffers and show
// state are globals, so tests that use them reset them first. Weights are parts of 1024, and a
// slow frame scales its weight by 40 / elapsed, rounded: 750 * 40 / 41 = 731.7 gives 732.
TEST(FrameLoop, WeightRescalesSlowFrames) {
  struct Case {
    double elapsed;
    int32_t weight;
  };
  for (const Case& c : {Case{40.0, 750}, Case{80.0, 375}, Case{41.0, 732}, Case{2000.0, 15}}) {
    EXPECT_EQ(FrameWeight(750, c.elapsed), c.weight) << c.elapsed;
  }
}

class BlendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetFrameBuffers();
    for (int i = 0; i < engine::WorkPixels; ++i) WorkBuffer[i] = static_cast<uint8_t>(i * 7);
    // Repeats every 251 pixels, unlike the work pattern's 256, so the two pictures differ in most
    // places and a mix-up shows.
    for (int i = 0; i < engine::FramePixels; ++i) VisibleFrame[i] = static_cast<uint8_t>(255 - i % 251);
  }
  // The work buffer is as wide as the frame, so skipping the top band's rows is the whole
  // conversion.
  static uint8_t Visible(int workIndex) { return VisibleFrame[engine::WorkTopRow * engine::FrameWidth + workIndex]; }
};

TEST_F(BlendTest, WeightZeroCopiesTheWorkBuffer) {
  BlendWorkIntoVisible(0);
  for (int i = 0; i < engine::WorkPixels; ++i) ASSERT_EQ(Visible(i), WorkBuffer[i]) << i;
}

TEST_F(BlendTest, FullWeightKeepsTheOldPictureAndTheBandsNeverChange) {
  // A copy, since blending changes VisibleFrame in place.
  const auto before = VisibleFrame;
  BlendWorkIntoVisible(1024);
  EXPECT_EQ(VisibleFrame, before);
  // Half weight really changes the middle, so untouched bands now mean something.
  BlendWorkIntoVisible(512);
  const int bandBottom = (engine::WorkTopRow + engine::WorkHeight) * engine::FrameWidth;
  for (int i = 0; i < engine::WorkTopRow * engine::FrameWidth; ++i) ASSERT_EQ(VisibleFrame[i], before[i]);
  for (int i = bandBottom; i < engine::FramePixels; ++i) ASSERT_EQ(VisibleFrame[i], before[i]);
}

TEST(PaletteRamp, IdentityAtStart) {
  const platform::Palette palette = BuildPaletteRamp(1.0f, 0.0f);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(palette[i].red, i);
    EXPECT_EQ(palette[i].green, i);
    EXPECT_EQ(palette[i].blue, i);
    EXPECT_EQ(palette[i].flags, 0);
  }
}

TEST(PaletteRamp, TiesClampsAndNaN) {
  struct Case {
    float scale, offset;
    int entry;
    int brightness;
  };
  // An entry is index * scale + offset, rounded to the nearest whole number with ties to even,
  // then held within 0 to 255. Infinity is tried on entry 10 because 0 * infinity would be NaN.
  const Case cases[] = {
      {1.0f, 0.5f, 127, 128},      // 127.5 rounds to even 128
      {1.0f, 0.5f, 126, 126},      // 126.5 rounds to even 126
      {2.0f, -127.5f, 63, 0},      // below 0
      {2.0f, -127.5f, 64, 0},      // 0.5 rounds to even 0
      {2.0f, -127.5f, 192, 255},   // 256.5 clamps
      {5.0f, -510.0f, 102, 0},     // scene 1's opening ramp
      {5.0f, -510.0f, 153, 255},
      {1.0f, NAN, 200, 0},         // not a number
      {INFINITY, 0.0f, 10, 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildPaletteRamp(c.scale, c.offset)[c.entry].red, c.brightness) << c.scale << " " << c.offset << " " << c.entry;
  }
}

TEST(FrameLoop, LastFrameStillBlendsAndPresents) {
  engine::ResetFrameBuffers();
  scenes::ResetShowState();
  WorkBuffer.fill(200);
  // Weight 0 keeps nothing of the old picture, so the 200 must arrive unchanged.
  scenes::AfterimageWeight = 0;
  // The first millisecond past the show: Render returns false but must still present this frame.
  OfflineClock clock(392130);
  platform::NullDisplay display;
  EXPECT_FALSE(Render(clock, display));
  ASSERT_EQ(display.presentedTimes.size(), 1u);
  EXPECT_EQ(display.presentedTimes[0], 392130);
  EXPECT_EQ(VisibleFrame[engine::WorkTopRow * engine::FrameWidth], 200);
  // Leaves the shared state as later tests expect it.
  scenes::ResetShowState();
}

}  // namespace
}  // namespace hm::shell
