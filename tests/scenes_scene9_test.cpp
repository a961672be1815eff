// Scene 9: the credit pictures on their wave, and the glow's climb.
#include <gtest/gtest.h>

#include "engine/frame_buffers.h"
#include "scenes/scene9.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"
#include "scenes_test_support.h"

namespace hm::scenes {
namespace {

using Scene9 = testing::SceneTest;

TEST(Scene9Pictures, EachEntersOnAWaveThatSettles) {
  struct Case {
    int32_t t;
    int picture;
    float low, high;  // bounds of the wave height
  };
  const Case cases[] = {
      {0, 0, 7.0f, 7.0f},
      {2178, 0, 0.0f, 1e-6f},
      {2179, 1, 6.98f, 7.0f},
      {21784, 9, 0.0f, 1e-6f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Scene9PictureIndex(c.t), c.picture) << c.t;
    EXPECT_GE(Scene9WaveHeight(c.t), c.low) << c.t;
    EXPECT_LE(Scene9WaveHeight(c.t), c.high) << c.t;
  }
}

TEST_F(Scene9, PictureBytesReplaceExceptZero) {
  // Picture 9 shows at 21784 with its wave settled: row i of the picture lands on row i + 80.
  TCaptionStrip& picture = Scene9Strips[9];
  picture[30 * 640 + 100] = 17;  // replaces whatever lies below
  picture[30 * 640 + 2] = 99;    // column 2 lies outside the band
  Scene9Frame(21784);
  EXPECT_EQ(engine::WorkBuffer[110 * 640 + 100], 17);
  EXPECT_EQ(engine::WorkBuffer[110 * 640 + 101], 0);  // zero bytes leave the black picture
  EXPECT_EQ(engine::WorkBuffer[110 * 640 + 2], 0);
  Scene9Frame(21785);  // the second half shows no picture
  EXPECT_EQ(engine::WorkBuffer[110 * 640 + 100], 0);
}

TEST_F(Scene9, OnlyTheCaptionsLowest22RowsShow) {
  Scene9Caption[41 * 640 + 10] = 100;
  Scene9Caption[42 * 640 + 10] = 100;
  Scene9Frame(0);
  EXPECT_EQ(engine::WorkBuffer[(288 + 41) * 640 + 10], 0);
  EXPECT_EQ(engine::WorkBuffer[(288 + 42) * 640 + 10], 100);  // no bottom fade in this scene
  EXPECT_EQ(AfterimageWeight, 850);
}

TEST(Scene9Glow, ClimbsToFullStrength) {
  EXPECT_EQ(Scene9GlowStrength(0), 0);
  EXPECT_EQ(Scene9GlowStrength(21785), 128);
  EXPECT_EQ(Scene9GlowStrength(43569), 256);
}

}  // namespace
}  // namespace hm::scenes
