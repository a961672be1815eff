// Scene a: which segments are drawn as the row slides by, the zoom and the fade from black.
#include <gtest/gtest.h>

#include <vector>

#include "common/extended.h"
#include "engine/camera.h"
#include "scenes/scenea.h"
#include "scenes/scenes.h"
#include "scenes_test_support.h"

namespace hm::scenes {
namespace {

using SceneA = testing::SceneTest;

std::vector<int> DrawnSegments(int32_t t) {
  std::vector<int> drawn;
  for (int i = 0; i < SceneASegments; ++i) {
    if (SceneASegmentDrawn(i, t)) drawn.push_back(i);
  }
  return drawn;
}

TEST(SceneASegments, OnlyTheFiveNearestThatExist) {
  struct Case {
    int32_t t;
    int32_t c;
    std::vector<int> drawn;
  };
  const Case cases[] = {
      {0, 0, {0, 1, 2}},
      {2904, 0, {0, 1, 2}},
      {2905, 1, {0, 1, 2, 3}},
      {40666, 14, {12, 13, 14, 15}},
      {43569, 14, {12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SceneANearestSegment(c.t), c.c) << c.t;
    EXPECT_EQ(DrawnSegments(c.t), c.drawn) << c.t;
  }
  EXPECT_EQ(SceneANearestSegment(40665), 13);
}

TEST_F(SceneA, FadesUpFromBlackWhileTheViewOpens) {
  SceneAFrame(0);
  EXPECT_EQ(engine::Zoom, 4.0f);
  EXPECT_EQ(PaletteScale, 0.0f);  // every entry black
  EXPECT_EQ(engine::SubdivisionLimit, 6);
  // The last segment placed (2) seen turned half round and tilted down 0.4.
  EXPECT_EQ(engine::EngineCamera.PosZ, -1250.0f - 2 * 1620);
  EXPECT_EQ(engine::EngineCamera.RotX, -0.4f);
  EXPECT_EQ(engine::EngineCamera.RotY, -static_cast<float>(hm::common::ExtendedPi));
  SceneAFrame(43569);
  EXPECT_GT(engine::Zoom, 0.1f);
  EXPECT_LT(engine::Zoom, 0.1002f);
  EXPECT_GT(PaletteScale, 0.9999f);
  EXPECT_EQ(engine::SubdivisionLimit, 12);
  EXPECT_EQ(AfterimageWeight, 800);
}

}  // namespace
}  // namespace hm::scenes
