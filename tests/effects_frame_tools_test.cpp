// The bottom fade's factors; the glow's saturation, self-reference and chains, and its
// painting in bands.
#include <gtest/gtest.h>

#include <memory>

#include "effects/bottom_fade.h"
#include "effects/glow.h"
#include "engine/frame_buffers.h"
#include "engine/painting.h"

namespace hm::effects {
namespace {

using engine::WorkBuffer;

TEST(BottomFade, FactorsAndRows) {
  struct Case {
    int i, factor;
  };
  for (const Case& c : {Case{0, 255}, Case{10, 253}, Case{32, 235}, Case{64, 179}, Case{96, 95}, Case{120, 22},
                        Case{126, 3}, Case{127, 0}}) {
    EXPECT_EQ(FadeFactor(c.i), c.factor) << c.i;
  }
  WorkBuffer.fill(255);
  FadeBottom();
  EXPECT_EQ(WorkBuffer[223 * 640], 255);  // above the fade
  EXPECT_EQ(WorkBuffer[224 * 640], 254);  // even the first faded row loses 1/256
  for (int x = 0; x < 640; ++x) ASSERT_EQ(WorkBuffer[351 * 640 + x], 0);
}

class GlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkBuffer.fill(0);
    // By default every pair brightens pixel 100 from pixel 100 with strength applied to a black pixel.
    table->fill({100, 100});
  }
  std::unique_ptr<GlowTable> table = std::make_unique<GlowTable>();
};

TEST_F(GlowTest, StrengthZeroChangesNothing) {
  for (int i = 0; i < engine::WorkPixels; ++i) WorkBuffer[i] = static_cast<uint8_t>(i);
  for (int k = 0; k < GlowPairCount; ++k) (*table)[k] = {k, (k * 7) % engine::WorkPixels};
  const auto before = WorkBuffer;
  ApplyGlow(*table, GlowSources{}, 0);
  EXPECT_EQ(WorkBuffer, before);
}

TEST_F(GlowTest, SaturatesAt255) {
  struct Case {
    uint8_t destination, source;
    int32_t strength;
    uint8_t result;
  };
  const Case cases[] = {
      {255, 200, 256, 255},  // stays 255
      {55, 200, 256, 255},   // sum exactly 255
      {56, 200, 256, 255},   // sum 256 clamps
      {10, 100, 128, 60},    // half the source
      {10, 255, 1, 10},      // 255 / 256 rounds down to 0
  };
  for (const Case& c : cases) {
    WorkBuffer[1] = c.destination;
    WorkBuffer[2] = c.source;
    (*table)[0] = {1, 2};
    ApplyGlow(*table, GlowSources{}, c.strength);
    EXPECT_EQ(WorkBuffer[1], c.result) << int(c.destination) << "+" << int(c.source) << "*" << c.strength;
  }
}

TEST_F(GlowTest, SelfPairAddsItsOwnShare) {
  WorkBuffer[5] = 100;
  (*table)[0] = {5, 5};
  ApplyGlow(*table, GlowSources{}, 64);
  EXPECT_EQ(WorkBuffer[5], 125);
}

TEST_F(GlowTest, ChainsCarryBrightnessInTableOrder) {
  WorkBuffer[10] = 200;
  (*table)[0] = {11, 10};  // 11 gets 100
  (*table)[1] = {12, 11};  // 12 reads the brightened 11: 50
  (*table)[2] = {13, 12};  // 25
  ApplyGlow(*table, GlowSources{}, 128);
  EXPECT_EQ(WorkBuffer[11], 100);
  EXPECT_EQ(WorkBuffer[12], 50);
  EXPECT_EQ(WorkBuffer[13], 25);
}

TEST_F(GlowTest, PairsOutsideThePictureAreSkipped) {
  WorkBuffer[0] = 100;
  (*table)[0] = {-1, 0};
  (*table)[1] = {0, engine::WorkPixels};
  (*table)[2] = {INT32_MAX, INT32_MIN};
  ApplyGlow(*table, GlowSources{}, 256);
  EXPECT_EQ(WorkBuffer[0], 100);
}

// Pairs from the bottom right corner to the top left, each reading a pixel at half its
// offset: a source is always brightened later than it is read, as in the show's table.
void FillSourcesReadFirst(GlowTable& table) {
  for (int k = 0; k < GlowPairCount; ++k) {
    const int destination = engine::WorkPixels - 1 - k;
    table[k] = {destination, destination / 2};
  }
}

TEST_F(GlowTest, TablesWhoseSourcesAreReadFirstArePaintedFromTheirSourcesAlike) {
  FillSourcesReadFirst(*table);
  (*table)[7] = {-5, 3};  // skipped: its pixel is brightened by no pair and keeps its level
  const GlowSources sources = GlowSourcesOf(*table);
  ASSERT_EQ(sources.sourceOf.size(), std::size_t{engine::WorkPixels});
  for (int i = 0; i < engine::WorkPixels; ++i) WorkBuffer[i] = static_cast<uint8_t>(i * 37 / 11);
  const auto picture = WorkBuffer;
  ApplyGlow(*table, GlowSources{}, 200);
  const auto inOrder = WorkBuffer;
  ASSERT_NE(inOrder, picture);
  for (int threads : {1, 2, 3, 8}) {
    engine::SetPaintingThreads(threads);
    WorkBuffer = picture;
    ApplyGlow(*table, sources, 200);
    engine::FinishPainting();
    EXPECT_EQ(WorkBuffer, inOrder) << threads << " threads";
  }
  engine::SetPaintingThreads(1);
}

TEST_F(GlowTest, OnlyTablesWhoseSourcesAreReadFirstAndPixelsBrightenedOnceGetSources) {
  struct Case {
    const char* what;
    GlowPair first, second;  // the table's only pairs inside the picture
    bool sources;
  };
  const Case cases[] = {
      {"a source read, then brightened", {5, 6}, {6, 7}, true},
      {"a pixel read by its own pair", {20, 20}, {21, 9}, true},
      {"a chain", {11, 10}, {12, 11}, false},
      {"a pixel read after its own pair", {20, 20}, {21, 20}, false},
      {"a source brightened across the picture", {225000, 5}, {3, 225000}, false},
      {"the same pairs the other way round", {3, 225000}, {225000, 5}, true},
      {"a pixel brightened twice", {30, 5}, {30, 6}, false},
  };
  for (const Case& c : cases) {
    table->fill({-1, -1});
    (*table)[100] = c.first;
    (*table)[200] = c.second;
    EXPECT_EQ(GlowSourcesOf(*table).sourceOf.empty(), !c.sources) << c.what;
  }
}

}  // namespace
}  // namespace hm::effects
