// The finale: the cuts and replay times, the closing picture's bands, the flat and
// darkening ramp.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/frame_buffers.h"
#include "scenes/scenec.h"
#include "shell/frame_loop.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"
#include "scenes_test_support.h"

namespace hm::scenes {
namespace {

using SceneC = testing::SceneTest;

// Checks the finale in three steps: which scene a moment replays and at what time, what the
// finished work buffer holds, and what ramp the palette state yields. Replay time is 7261 + t / 4
// in whole numbers, so 1980 and 1981 both give 7756 although the scene changes between them.
TEST(SceneCPieces, ReplayTimeRunsOnAcrossTheCuts) {
  struct Case {
    int32_t t;
    int scene;  // 0..4: scenes 1, 2, b, 7, 8
    int32_t replayTime;
  };
  for (const Case& c : {Case{0, 0, 7261}, Case{1980, 0, 7756}, Case{1981, 1, 7756}, Case{5942, 3, 8746},
                        Case{7922, 4, 9241}, Case{9903, 0, 9736}, Case{43569, 1, 18153}}) {
    const FinalePiece piece = SceneCPiece(c.t);
    EXPECT_EQ(piece.scene, c.scene) << c.t;
    EXPECT_EQ(piece.replayTime, c.replayTime) << c.t;
  }
}

TEST_F(SceneC, BandsAreTheClosingPictureInEveryFrame) {
  // Makes neighbouring rows differ, so a band copied one row off fails: row 0 starts with 0, row 1
  // with 4481 % 256 = 129.
  for (size_t i = 0; i < LastScreen.size(); ++i) LastScreen[i] = static_cast<uint8_t>(i * 7 + i / 640);
  for (uint8_t& byte : Scene7Caption) byte = 40;  // a caption the bottom band must cover
  for (int32_t t = 0; t < 43570; t += 40) {
    SceneCFrame(t);
    ASSERT_TRUE(std::equal(LastScreen.begin(), LastScreen.begin() + 64 * 640, engine::WorkBuffer.begin())) << t;
    ASSERT_TRUE(std::equal(LastScreen.begin() + 288 * 640, LastScreen.end(), engine::WorkBuffer.begin() + 288 * 640))
        << t;
    ASSERT_EQ(AfterimageWeight, 520) << t;
    ASSERT_EQ(PaletteScale, 0.6f) << t;
  }
}

TEST_F(SceneC, RampIsFlatAndDarkens) {
  // Reads the palette globals when called, so it reflects the latest SceneCFrame.
  const auto entry = [](int i) { return shell::BuildPaletteRamp(PaletteScale, PaletteOffset)[i].red; };
  SceneCFrame(0);
  EXPECT_FLOAT_EQ(PaletteOffset, 51.0f);
  EXPECT_EQ(entry(0), 51);
  EXPECT_EQ(entry(255), 204);
  SceneCFrame(43569);
  // With scale 0.6, entry 249 comes to 149.4 - 148.995 = 0.405, rounded to 0, and entry 250 to
  // 1.005, rounded to 1.
  EXPECT_NEAR(PaletteOffset, -148.995, 0.001);
  EXPECT_EQ(entry(249), 0);
  EXPECT_EQ(entry(250), 1);
  EXPECT_EQ(entry(255), 4);
}

}  // namespace
}  // namespace hm::scenes
