// Scene 7: the sideways jumps in their windows, the row along -z and the widening view.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "scenes/random.h"
#include "scenes/scene7.h"
#include "scenes/scenes.h"
#include "scenes_test_support.h"

namespace hm::scenes {
namespace {

using Scene7 = testing::SceneTest;

TEST_F(Scene7, SegmentsJumpOnlyInTheirWindows) {
  struct Case {
    int32_t t;
    bool jumping;
  };
  const Case cases[] = {{0, true},      {340, true},     {341, false}, {2723, false},
                        {2724, true},   {3063, true},    {3064, false}, {40847, true},
                        {41187, true},  {41188, false},  {43569, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Scene7Jumping(c.t), c.jumping) << c.t;
    const uint32_t seedBefore = RandomSeed();
    Scene7Frame(c.t);
    // The last segment placed is segment 17, 17 * 1020 further along -z.
    EXPECT_EQ(engine::EngineCamera.PosZ, CamZ + 17 * 1020) << c.t;
    if (c.jumping) {
      EXPECT_NE(RandomSeed(), seedBefore) << c.t;  // eighteen new offsets
      EXPECT_GE(engine::EngineCamera.PosX, -100.0f);
      EXPECT_LE(engine::EngineCamera.PosX, 99.0f);
    } else {
      EXPECT_EQ(RandomSeed(), seedBefore) << c.t;
      EXPECT_EQ(engine::EngineCamera.PosX, CamX) << c.t;
    }
  }
}

TEST_F(Scene7, EighteenDrawsPerWindowFrame) {
  Scene7Frame(0);
  const uint32_t afterFrame = RandomSeed();
  ResetRandom();
  for (int j = 0; j < Scene7Segments; ++j) Random(200);
  EXPECT_EQ(afterFrame, RandomSeed());
}

TEST_F(Scene7, ViewWidensAndSettingsAreLeftAsPlanned) {
  Scene7Frame(0);
  EXPECT_EQ(engine::Zoom, 1.0f);
  Scene7Frame(43569);
  EXPECT_GT(engine::Zoom, 0.65f);
  EXPECT_LT(engine::Zoom, 0.6501f);
  EXPECT_EQ(engine::SubdivisionLimit, 10);
  EXPECT_EQ(AfterimageWeight, 650);
  EXPECT_EQ(engine::WorkBuffer[100 * 640 + 320], 55);  // the empty hall is the fog grey
}

}  // namespace
}  // namespace hm::scenes
