// Scene b: the flash, the file of gliding copies and the invisible occluder.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/frame_buffers.h"
#include "scenes/sceneb.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"
#include "scenes_test_support.h"

namespace hm::scenes {
namespace {

using SceneB = testing::SceneTest;

// Sets the show time by hand, draws scene b into the engine's global buffers and checks the
// palette, the glider offsets and the pixels and depths left there. The fixture empties those
// globals around the tests that draw. This helper copies just the first count offsets, so unused
// array slots never enter a comparison.
std::vector<float> Offsets(int32_t t) {
  const GliderFile file = SceneBGliders(t);
  return {file.offset.begin(), file.offset.begin() + file.count};
}

TEST_F(SceneB, FlashFadesWithinTheFirst2178Ms) {
  SceneBFrame(0);
  EXPECT_EQ(PaletteOffset, 255.0f);
  SceneBFrame(2178);
  EXPECT_GT(PaletteOffset, 0.05f);
  EXPECT_LT(PaletteOffset, 0.07f);
  SceneBFrame(2179);
  EXPECT_EQ(PaletteOffset, 0.0f);
  EXPECT_EQ(PaletteScale, 1.0f);
  EXPECT_EQ(AfterimageWeight, 650);
}

TEST(SceneBGliders, OneMoreCopyEvery900MsUpToTen) {
  struct Case {
    int32_t t;
    std::vector<float> offsets;
  };
  // Offsets grow by one unit per 3 ms, cut to whole numbers, and the newest copy comes first. At
  // 43569, 21784 ms have passed: 21784 % 900 = 184, and 184 / 3 gives 61.
  const Case cases[] = {
      {21784, {}},
      {21785, {0}},
      {22684, {299}},
      {22685, {0, 300}},
      {21785 + 8100, {0, 300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700}},
      {21785 + 8099, {299, 599, 899, 1199, 1499, 1799, 2099, 2399, 2699}},
      {43569, {61, 361, 661, 961, 1261, 1561, 1861, 2161, 2461, 2761}},
  };
  for (const Case& c : cases) EXPECT_EQ(Offsets(c.t), c.offsets) << c.t;
  for (int32_t t = 21785 + 8100; t < 43570; t += 7) ASSERT_EQ(SceneBGliders(t).count, 10) << t;
}

TEST_F(SceneB, OccluderChangesNoPixelByItself) {
  // A wall right in front of the camera; no scenery, no copies, no light image.
  SceneBOccluderMesh.Count = 1;
  SceneBOccluderMesh.Faces[0] = testing::FacingTriangle(0, 0, 200, 400);
  engine::WorkBuffer.fill(77);
  SceneBFrame(30000);
  const auto withOccluder = engine::WorkBuffer;
  // Read before the second frame, which overwrites the depth buffer.
  const float occluderDepth = engine::DepthBuffer[176 * 640 + 320];

  SceneBOccluderMesh.Count = 0;
  // The same fill as before the first run, so pixels the scene leaves alone compare equal.
  engine::WorkBuffer.fill(77);
  SceneBFrame(30000);
  EXPECT_EQ(engine::WorkBuffer, withOccluder);
  EXPECT_GT(occluderDepth, 0.0f);  // it did write its depth
  EXPECT_EQ(engine::DepthBuffer[176 * 640 + 320], -1.0f);
}

}  // namespace
}  // namespace hm::scenes
