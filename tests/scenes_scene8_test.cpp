// Scene 8: the glow's three swells and the light drawn over everything.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "scenes/scene8.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"
#include "scenes_test_support.h"

namespace hm::scenes {
namespace {

using Scene8 = testing::SceneTest;

TEST(Scene8Glow, SwellsThreeTimes) {
  struct Case {
    int32_t t, strength;
  };
  for (const Case& c : {Case{0, 0}, Case{1708, 0}, Case{7262, 225}, Case{14523, 0}, Case{21785, 225},
                        Case{36308, 225}, Case{43569, 0}}) {
    EXPECT_EQ(Scene8GlowStrength(c.t), c.strength) << c.t;
  }
  EXPECT_GT(Scene8GlowStrength(1709), 0);
}

TEST_F(Scene8, LightShowsOverNearerScenery) {
  // The camera at the origin looks along +z at the light (188, 376, 3006); a wall at z = 500
  // stands between them, nearer than the light.
  Scene8Path.Count = 1;
  Scene8Path.Keys[0] = {188, 376, 0, 0, 0, 0};
  Scene8Mesh.Count = 1;
  Scene8Mesh.Faces[0] = testing::FacingTriangle(188, 376, 500, 400);
  for (int row = 120; row < 136; ++row)
    for (int column = 120; column < 136; ++column) Scene7Flare.Image[row * 256 + column] = 200;
  Scene8Frame(14523);  // no glow
  EXPECT_EQ(engine::WorkBuffer[176 * 640 + 320], 200);
  EXPECT_GT(engine::DepthBuffer[176 * 640 + 320], 1.0f / 3006);  // the wall is there, nearer
  EXPECT_EQ(engine::Zoom, 0.65f);
  EXPECT_EQ(AfterimageWeight, 750);
}

}  // namespace
}  // namespace hm::scenes
