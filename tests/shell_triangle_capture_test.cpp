// The triangle recorder: what the triangle stages hand to the fillers is recorded
// completely, so that filling the record again rebuilds the same picture and depth.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "engine/triangles.h"
#include "engine_test_support.h"
#include "scenes/show_assets.h"
#include "scenes_test_support.h"
#include "shell/triangle_capture.h"

namespace hm::shell {
namespace {

using engine::testing::PatternMap;

using TriangleRecorderTest = engine::testing::EngineTest;

// Textured faces that cross the near limit (and so are split), a depth-only occluder over
// part of them, and a face wholly left of the picture: the replay gives the same bytes.
TEST_F(TriangleRecorderTest, ReplayRebuildsWorkAndDepthBuffers) {
  TriangleList recorded;
  {
    const TriangleRecorder recorder(&recorded);
    engine::testing::DrawTriangle(&PatternMap, {-300, -200, 2, 0, 0}, {300, -150, 400, 1, 0}, {0, 250, 60, 0.5f, 1});
    engine::testing::DrawTriangle(nullptr, {-50, -50, 30, 0, 0}, {80, -40, 30, 0, 0}, {0, 90, 30, 0, 0});
    engine::testing::DrawTriangle(&PatternMap, {-90, -90, 80, 0.1f, 0.2f}, {120, -60, 200, 0.9f, 0.1f},
                                 {10, 140, 90, 0.3f, 0.8f});
    engine::testing::DrawTriangle(&PatternMap, {-9000, 0, 10, 0, 0}, {-8000, 10, 10, 1, 0}, {-8500, 50, 10, 0, 1});
  }
  EXPECT_EQ(engine::TriangleTap, nullptr);
  ASSERT_GT(recorded.size(), 4u);  // the first face became several pieces
  int depthOnly = 0;
  for (const engine::ScreenTriangle& t : recorded) {
    if (t.map == nullptr) {
      ++depthOnly;
    } else {
      EXPECT_EQ(t.map, &PatternMap);
    }
  }
  EXPECT_EQ(depthOnly, 1);

  const auto drawnPicture = engine::WorkBuffer;
  const auto drawnDepth = engine::DepthBuffer;
  ASSERT_GT(engine::testing::DrawnPixelCount(), 1000);
  engine::WorkBuffer.fill(0);
  engine::DepthBuffer.fill(0.5f);  // the replay clears it first
  ReplayTriangles(recorded);
  EXPECT_EQ(engine::WorkBuffer, drawnPicture);
  EXPECT_EQ(engine::DepthBuffer, drawnDepth);
}

using FrameCaptureTest = scenes::testing::SceneTest;

// A frame of scene 1 from the default content: the frames before it are not recorded, every
// triangle carries the scene's map, and the replay rebuilds the frame's depth exactly (the
// fog after the meshes reads the depth but leaves it).
TEST_F(FrameCaptureTest, ChosenFrameOfTheShowIsRecordedWhole) {
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(HOLLOWMERE_CONTENT_DIR);
  const std::vector<TriangleList> lists = CaptureFrameTriangles({22030, 22040});  // 22030 is no frame's time
  std::filesystem::current_path(start);

  ASSERT_EQ(lists.size(), 2u);
  EXPECT_TRUE(lists[0].empty());
  ASSERT_GT(lists[1].size(), 100u);
  for (const engine::ScreenTriangle& t : lists[1]) ASSERT_EQ(t.map, &scenes::Scene1Map);
  EXPECT_EQ(engine::TriangleTap, nullptr);

  const auto frameDepth = engine::DepthBuffer;
  ReplayTriangles(lists[1]);
  EXPECT_EQ(engine::DepthBuffer, frameDepth);
}

}  // namespace
}  // namespace hm::shell
