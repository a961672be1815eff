// Scene 1: the contrast ramp, the shake windows and the glow's peak.
#include <gtest/gtest.h>

#include "assets/catalogue.h"
#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "scenes/random.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"
#include "scenes/show_state.h"

namespace hm::scenes {
namespace {

// Scene1Frame reports its results through globals (palette, camera, random seed, work buffer), so
// every test starts by resetting them, calls the frame for one time at a time and reads the
// globals back.
class Scene1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    assets::ClearCatalogueBuffers();  // empty meshes, black maps: only the frame tools show
    engine::ResetEngineView();
    ResetShowState();
    ResetRandom();
  }
  void TearDown() override { ResetShowState(); }
};

TEST_F(Scene1Test, ContrastBlowsOutAtTheStartAndSettles) {
  struct Case {
    int32_t t;
    float scale, offset;
  };
  // The offset pairs with the scale as 127.5 * (1 - scale): a scale of 5 gives 127.5 * -4 = -510,
  // and a scale of 1 gives 0.
  const Case cases[] = {
      {0, 5.0f, -510.0f},
      {2724, 1.0f, 0.0f},
      {19061, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    Scene1Frame(c.t);
    EXPECT_EQ(PaletteScale, c.scale) << c.t;
    EXPECT_EQ(PaletteOffset, c.offset) << c.t;
  }
  // One millisecond before the settled value at 2724 the scale must still be just above 1, so the
  // ramp ends without a jump.
  Scene1Frame(2723);
  EXPECT_GT(PaletteScale, 1.0f);
  EXPECT_LT(PaletteScale, 1.001f);
  Scene1Frame(21784);
  EXPECT_GT(PaletteScale, 4.99f);
  EXPECT_EQ(AfterimageWeight, 900);
}

TEST_F(Scene1Test, ShakesDrawOnlyInTheirWindows) {
  struct Case {
    int32_t t;
    bool shaking;
  };
  // Both ends of a window shake: 5447 to 6127 is 681 frame times, as is 0 to 680.
  const Case cases[] = {{0, true},      {680, true},     {681, false},   {5446, false}, {5447, true},
                        {6127, true},   {6128, false},   {10893, true},  {16339, true}, {17019, true},
                        {17020, false}, {21784, false}};
  for (const Case& c : cases) {
    const uint32_t seedBefore = RandomSeed();
    Scene1Frame(c.t);
    // A changed seed shows that the frame drew random numbers; comparing with the seed just before
    // the call lets the cases run on without a reset.
    EXPECT_EQ(RandomSeed() != seedBefore, c.shaking) << c.t;
    if (!c.shaking) {
      EXPECT_EQ(engine::EngineCamera.PosX, 0.0f) << c.t;
    }
    EXPECT_GE(engine::EngineCamera.PosX, -25.0f);
    EXPECT_LE(engine::EngineCamera.PosX, 24.0f);
  }
}

TEST_F(Scene1Test, GlowPeaksAt220InTheMiddle) {
  // One pair carries pixel 0 into pixel 1; every other pair adds black pixel 2 to itself.
  GlowTable.fill({2, 2});
  // The pair names the destination first, then the source.
  GlowTable[0] = {1, 0};
  struct Case {
    int32_t t;
    uint8_t carried;  // 255 * strength / 256
  };
  // At strength 220 the carried value is 255 * 220 / 256 = 219.14, cut to 219.
  for (const Case& c : {Case{0, 0}, Case{10892, 219}}) {
    engine::WorkBuffer.fill(0);
    engine::WorkBuffer[0] = 255;
    Scene1Frame(c.t);
    EXPECT_EQ(engine::WorkBuffer[1], c.carried) << c.t;
  }
}

}  // namespace
}  // namespace hm::scenes
