// Depth fog, z-tested points and flares against the depth buffer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/flares.h"
#include "engine/fog.h"
#include "engine/points.h"
#include "engine_test_support.h"

namespace hm::engine::testing {
namespace {

using namespace common::extended_literals;
using FogTest = EngineTest;

TEST_F(FogTest, ShareGrowsWithDepthAndClampsAt256) {
  struct Case {
    float depth;      // stored 1/z
    uint8_t pixel;
    uint8_t result;   // with colour 40 and density 0.005 (complete at z = 200)
  };
  const Case cases[] = {
      {1.0f / 100, 200, 120},  // k = 128: the mean, rounded down
      {1.0f / 300, 200, 40},   // k = 384 clamps to 256: exactly the fog colour
      {-1.0f, 200, 200},       // background
      {0.0f, 200, 200},
  };
  for (const Case& c : cases) {
    Depth(5, 5) = c.depth;
    Pixel(5, 5) = c.pixel;
    ApplyDepthFog(40, 0.005f);
    EXPECT_EQ(Pixel(5, 5), c.result) << c.depth;
  }
}

TEST_F(FogTest, AllBackgroundChangesNothing) {
  for (int i = 0; i < WorkPixels; ++i) WorkBuffer[i] = static_cast<uint8_t>(i);
  const auto before = WorkBuffer;
  ApplyDepthFog(0, 0.005f);
  EXPECT_EQ(WorkBuffer, before);
}

using PointsTest = EngineTest;

TEST_F(PointsTest, PlotStaysOnThePictureAndTestsDepthStrictly) {
  struct Case {
    int x, y;
    float stored, w;
    bool drawn;
  };
  const Case cases[] = {
      {640, 0, -1, 0.5f, false}, {0, 352, -1, 0.5f, false}, {-1, 5, -1, 0.5f, false},
      {639, 351, -1, 0.5f, true}, {10, 10, 0.5f, 0.5f, false}, {10, 11, 0.25f, 0.5f, true},
  };
  for (const Case& c : cases) {
    WorkBuffer.fill(0);
    if (c.x >= 0 && c.x < 640 && c.y >= 0 && c.y < 352) Depth(c.x, c.y) = c.stored;
    PlotDepthPixel(c.x, c.y, 99, c.w);
    EXPECT_EQ(DrawnPixelCount(), c.drawn ? 1 : 0) << c.x << "," << c.y;
  }
}

TEST_F(PointsTest, CornersBeyondTheNearLimitTakeShadeTimesBrightness) {
  auto mesh = std::make_unique<TMesh>();
  mesh->Count = 1;
  mesh->Faces[0].Shade = 255;
  TransformedMesh.Count = 1;
  TransformedMesh.Faces[0].Corner[0] = {0, 0, 4.0f, 0, 0, 0, 0};      // at the limit: skipped
  TransformedMesh.Faces[0].Corner[1] = {0, 0, 4.001f, 0, 0, 0, 0};    // the axis: pixel (320, 176)
  TransformedMesh.Faces[0].Corner[2] = {100, 0, 100.0f, 0, 0, 0, 0};  // 243.47 to the right
  DrawMeshPoints(*mesh, 255);
  EXPECT_EQ(DrawnPixelCount(), 2);
  EXPECT_EQ(Pixel(320, 176), 254);
  EXPECT_EQ(Pixel(563, 176), 254);
  WorkBuffer.fill(0);
  DrawMeshPoints(*mesh, 0);
  EXPECT_EQ(DrawnPixelCount(), 0);
}

class FlareTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (int r = 0; r < 256; ++r) {
      for (int c = 0; c < 256; ++c) flare->Image[r * 256 + c] = static_cast<uint8_t>(c);
    }
    BuildViewMatrix();  // identity: the camera at the origin looks along +z
  }
  // Places the flare so its centre projects at column `column` and its half-width is
  // `halfWidth` pixels, at depth z.
  void Place(common::Extended column, common::Extended halfWidth, float z) {
    flare->X = static_cast<float>((column - 320) * z / (common::Extended(730) / 3));
    flare->Y = 0;
    flare->Z = z;
    flare->Size = static_cast<float>(halfWidth * z / (common::Extended(730) / 3));
  }
  std::unique_ptr<TFlare> flare = std::make_unique<TFlare>();
};

TEST_F(FlareTest, HalfWidthOneIsThreeByThree) {
  Place(320, 1.02_ext, 100);
  DrawFlare(*flare);
  EXPECT_EQ(DrawnPixelCount(), 6);  // image column 0 adds nothing
  EXPECT_EQ(DrawnColumns(175), std::make_pair(320, 321));
  EXPECT_EQ(Pixel(320, 177), 127);
  EXPECT_EQ(Pixel(321, 177), 255);
  EXPECT_EQ(DrawnColumns(174).first, -1);
}

TEST_F(FlareTest, ClippedAtTheLeftEdgeIsCroppedNotSqueezed) {
  Place(-10, 20.01_ext, 100);
  DrawFlare(*flare);
  EXPECT_EQ(DrawnColumns(176), std::make_pair(0, 10));
  EXPECT_EQ(Pixel(0, 176), (30 * 255) / 40);
  EXPECT_EQ(Pixel(10, 176), 255);
}

TEST_F(FlareTest, NearLimitAndSaturation) {
  Place(320, 5, 30.0f);
  DrawFlare(*flare);
  EXPECT_EQ(DrawnPixelCount(), 0);  // cz = 30 is too near
  Place(320, 5, 30.01f);
  WorkBuffer.fill(200);
  DrawFlare(*flare);
  EXPECT_EQ(Pixel(325, 176), 255);
  EXPECT_EQ(Pixel(315, 176), 200);  // image column 0 leaves its pixel alone
}

TEST_F(FlareTest, DepthTestIsStrict) {
  Place(320, 5, 64.0f);  // 1/64 is exact in a single
  DrawFlareDepthTested(*flare);
  const auto drawnOverBackground = WorkBuffer;
  WorkBuffer.fill(0);
  DrawFlare(*flare);
  EXPECT_EQ(WorkBuffer, drawnOverBackground);  // over a cleared depth buffer both are alike

  WorkBuffer.fill(0);
  DepthBuffer.fill(1.0f / 64);
  DrawFlareDepthTested(*flare);
  EXPECT_EQ(DrawnPixelCount(), 0);  // a surface at the same depth hides it
}

}  // namespace
}  // namespace hm::engine::testing
