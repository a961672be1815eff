// The three triangle fillers: which rows and columns they cover, clipping, the values at
// the clip edge, the strict depth test and the spans it passes over, corners far outside
// the picture, and painting a triangle in bands of rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/raster.h"
#include "engine/texture_map.h"
#include "engine_test_support.h"

namespace hm::engine {
namespace {

using testing::DrawnColumns;
using testing::FlatMap;
using testing::PatternMap;
using testing::Pixel;
using testing::Depth;

using RasterTest = testing::EngineTest;

enum class Filler { Textured, Depth, Affine };
constexpr Filler AllFillers[] = {Filler::Textured, Filler::Depth, Filler::Affine};

void Fill(Filler filler, const TScreenCorner& a, const TScreenCorner& b, const TScreenCorner& c,
          const TTextureMap& map, RowBand rows = AllWorkRows) {
  switch (filler) {
    case Filler::Textured: FillTexturedTriangle(a, b, c, map, rows); break;
    case Filler::Depth: FillDepthTriangle(a, b, c, rows); break;
    case Filler::Affine: FillAffineTriangle(a, b, c, map, rows); break;
  }
}

// First and last covered column of row y, or (-1, -1); fails when the row has a gap.
std::pair<int, int> CoveredColumns(Filler filler, int y) {
  int first = -1, last = -1, count = 0;
  for (int x = 0; x < FrameWidth; ++x) {
    const bool covered = filler == Filler::Depth ? Depth(x, y) != -1.0f : Pixel(x, y) != 0;
    if (!covered) continue;
    if (first < 0) first = x;
    last = x;
    ++count;
  }
  EXPECT_EQ(count, first < 0 ? 0 : last - first + 1) << "row " << y << " has a gap";
  return {first, last};
}

TScreenCorner At(int32_t x, int32_t y, float w = 0.5f, int32_t u = 0, int32_t v = 0) { return {x, y, w, u, v}; }

TEST_F(RasterTest, RowsCoveredBySmallTriangles) {
  struct Case {
    const char* what;
    TScreenCorner a, b, c;
    int row, first, last;  // first = last = -1: the row draws nothing
  };
  const Case cases[] = {
      {"flat top, raised row", At(10, 10), At(20, 10), At(15, 20), 9, -1, -1},
      {"flat top, top row", At(10, 10), At(20, 10), At(15, 20), 10, 10, 20},
      {"flat top, last row", At(10, 10), At(20, 10), At(15, 20), 19, 14, 16},
      {"flat top, bottom apex", At(10, 10), At(20, 10), At(15, 20), 20, -1, -1},
      {"corners in another order", At(15, 20), At(20, 10), At(10, 10), 19, 14, 16},
      {"top apex", At(15, 10), At(10, 20), At(20, 20), 10, -1, -1},
      {"narrow below the apex", At(15, 10), At(10, 20), At(20, 20), 11, -1, -1},
      {"below the apex", At(15, 10), At(10, 20), At(20, 20), 12, 14, 15},
      {"flat bottom row", At(15, 10), At(10, 20), At(20, 20), 20, 10, 19},
      {"flat bottom, lowered row", At(15, 10), At(10, 20), At(20, 20), 21, -1, -1},
      {"single row", At(0, 5), At(100, 5), At(50, 5), 5, -1, -1},
      // Long edge (10, 0) to (3, 2): at row 1, t * dx = -7 and dy = 2 truncate to -3.
      {"truncating edge division", At(10, 0), At(20, 1), At(3, 2), 1, 7, 20},
  };
  for (Filler filler : AllFillers) {
    for (const Case& c : cases) {
      SetUp();
      Fill(filler, c.a, c.b, c.c, FlatMap(1));
      EXPECT_EQ(CoveredColumns(filler, c.row), std::make_pair(c.first, c.last))
          << c.what << ", filler " << static_cast<int>(filler);
    }
  }
}

TEST_F(RasterTest, TallTriangleDrawsOnlyThePictureRows) {
  for (Filler filler : AllFillers) {
    SetUp();
    Fill(filler, At(-10, -50), At(630, 175), At(-10, 400), FlatMap(1));
    EXPECT_EQ(CoveredColumns(filler, 0).first, 0);
    EXPECT_EQ(CoveredColumns(filler, 175).second, 630);
    EXPECT_EQ(CoveredColumns(filler, 351).first, 0);
  }
}

// Left edge at x = -100 (texel column 0), right corner (156, 0) at texel column 256: at
// row 50 the span runs from -100 to 106 with one texel per column, so column x shows
// texel column x + 100, not x.
TEST_F(RasterTest, ClippedSpanStartsWithTheValuesOfColumnZero) {
  for (Filler filler : {Filler::Textured, Filler::Affine}) {
    SetUp();
    Fill(filler, At(-100, 0, 1, 0), At(156, 0, 1, 256), At(-100, 256, 1, 0), PatternMap);
    for (int x = 0; x <= 106; ++x) ASSERT_EQ(Pixel(x, 50), x + 100) << "column " << x;
    EXPECT_EQ(Pixel(107, 50), 0);
  }
}

// The same triangle with w from 0.5 on the left edge to 0.75 at the right corner: at row 50
// w runs in exact steps of 1/1024, so column x holds 0.5 + (x + 100) / 1024.
TEST_F(RasterTest, ClippedSpanStartsWithTheDepthOfColumnZero) {
  for (Filler filler : {Filler::Textured, Filler::Depth}) {
    SetUp();
    Fill(filler, At(-100, 0, 0.5f), At(156, 0, 0.75f), At(-100, 256, 0.5f), PatternMap);
    EXPECT_EQ(Depth(0, 50), 0.59765625f);
    for (int x = 0; x <= 106; ++x) ASSERT_EQ(Depth(x, 50), 0.5f + (x + 100) / 1024.0f) << "column " << x;
  }
}

TEST_F(RasterTest, DepthTestIsStrict) {
  const TScreenCorner a = At(100, 50, 0.25f, 0, 0), b = At(300, 60, 0.125f, 2047, 0), c = At(150, 200, 0.2f, 0, 2047);
  FillTexturedTriangle(a, b, c, PatternMap);
  const auto pixels = WorkBuffer;
  const auto depths = DepthBuffer;
  FillTexturedTriangle(a, b, c, FlatMap(9));  // equal depth everywhere: nothing changes
  EXPECT_EQ(WorkBuffer, pixels);
  EXPECT_EQ(DepthBuffer, depths);
  FillDepthTriangle(a, b, c);
  EXPECT_EQ(DepthBuffer, depths);
  auto nearer = [](TScreenCorner corner) {
    corner.W = std::nextafter(corner.W, 1.0f);
    return corner;
  };
  FillTexturedTriangle(nearer(a), nearer(b), nearer(c), FlatMap(9));
  EXPECT_EQ(Pixel(150, 100), 9);
  EXPECT_GT(Depth(150, 100), depths[100 * FrameWidth + 150]);
}

TEST_F(RasterTest, HiddenPixelLeavesTheRestOfItsSpanUnchanged) {
  const TScreenCorner a = At(100, 50, 0.25f, 0, 0), b = At(300, 60, 0.125f, 2047, 0), c = At(150, 200, 0.2f, 0, 2047);
  FillTexturedTriangle(a, b, c, PatternMap);
  const auto pixels = WorkBuffer;
  const auto depths = DepthBuffer;
  SetUp();
  Depth(180, 100) = 1.0f;
  FillTexturedTriangle(a, b, c, PatternMap);
  for (int x = 0; x < FrameWidth; ++x) {
    if (x == 180) {
      EXPECT_EQ(Pixel(x, 100), 0);
      EXPECT_EQ(Depth(x, 100), 1.0f);
    } else {
      ASSERT_EQ(Pixel(x, 100), pixels[100 * FrameWidth + x]) << x;
      ASSERT_EQ(Depth(x, 100), depths[100 * FrameWidth + x]) << x;
    }
  }
}

// A span that is hidden everywhere but where its w is largest still draws there: the
// fillers pass over spans whose stored depths all reach a ceiling above the corners' w,
// and the steps' roundings must never carry a pixel past it. Long spans with w falling
// steeply across them, and spans clipped far left of the picture, drift the most.
TEST_F(RasterTest, SpansJustInFrontOfTheirDepthsAreDrawn) {
  struct Case {
    const char* what;
    TScreenCorner a, b, c;
  };
  const Case cases[] = {
      {"across the picture, near on the left", At(0, 10, 0.25f), At(639, 12, 1e-6f), At(320, 300, 0.001f)},
      {"across the picture, near on the right", At(0, 10, 3e-7f), At(639, 40, 0.2499f), At(5, 340, 0.07f)},
      {"clipped far left", At(-400000, 100, 0.24f), At(639, 101, 0.0003f), At(600, 250, 0.1f)},
      {"one row of nearly equal w", At(3, 200, 0.1f), At(630, 200, std::nextafter(0.1f, 1.0f)), At(300, 201, 0.1f)},
  };
  for (const Case& c : cases) {
    for (Filler filler : {Filler::Textured, Filler::Depth}) {
      SetUp();
      Fill(filler, c.a, c.b, c.c, PatternMap);
      const float nearest = *std::max_element(DepthBuffer.begin(), DepthBuffer.end());
      const float justBehind = std::nextafter(nearest, -1.0f);
      DepthBuffer.fill(justBehind);
      Fill(filler, c.a, c.b, c.c, PatternMap);
      EXPECT_GT(std::count_if(DepthBuffer.begin(), DepthBuffer.end(), [&](float w) { return w > justBehind; }), 0)
          << c.what << (filler == Filler::Depth ? ", depth filler" : ", textured filler");
    }
  }
}

TEST_F(RasterTest, AffineFillerRejectsTrianglesBesideThePicture) {
  struct Case {
    TScreenCorner a, b, c;
    bool drawn;
  };
  const Case cases[] = {
      {At(640, 0), At(700, 100), At(650, 200), false},
      {At(-1, 0), At(-70, 100), At(-5, 200), false},
      {At(639, 0), At(700, 100), At(650, 200), true},
  };
  for (const Case& c : cases) {
    SetUp();
    FillAffineTriangle(c.a, c.b, c.c, FlatMap(1));
    EXPECT_EQ(testing::DrawnPixelCount() > 0, c.drawn);
  }
}

TEST_F(RasterTest, DepthFillerNeverTouchesTheWorkBuffer) {
  for (int i = 0; i < WorkPixels; ++i) WorkBuffer[i] = static_cast<uint8_t>(i);
  const auto pixels = WorkBuffer;
  FillDepthTriangle(At(-20, -20, 0.1f), At(700, 10, 0.2f), At(30, 400, 0.3f));
  EXPECT_EQ(WorkBuffer, pixels);
  EXPECT_GT(testing::WrittenDepthCount(), 100000);
}

// Corners at the ends of the int32 range, texel coordinates far outside the map and
// non-finite depths: no out-of-range access, and the picture is covered or left alone
// (w differences of infinities are NaN, and a NaN depth never passes the test).
TEST_F(RasterTest, CornersFarOutsideThePictureStayInBounds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float w0;
    bool covers;
  };
  for (const Case& c : {Case{"finite", 0.5f, true}, Case{"NaN w", nan, false}, Case{"infinite w", infinity, false}}) {
    for (Filler filler : AllFillers) {
      SetUp();
      Fill(filler, At(INT_MIN, INT_MIN, c.w0, INT_MAX, INT_MIN), At(INT_MAX, 0, c.w0, INT_MIN, INT_MAX),
           At(INT_MIN, INT_MAX, c.w0, 5000, -5000), FlatMap(3));
      const bool covered = filler == Filler::Depth ? testing::WrittenDepthCount() == WorkPixels
                                                   : testing::DrawnPixelCount() == WorkPixels;
      const bool expected = c.covers || filler == Filler::Affine;  // the affine filler has no depth
      EXPECT_EQ(covered, expected) << c.what << ", filler " << static_cast<int>(filler);
    }
  }
}

// Texel coordinates held to 0..2047 and rounded to the nearest, ties to even, in every
// texel form: halfway points, the map's edges, far outside them, infinities and NaNs of
// either sign (held at 0), as a column and as a row, directly and as quotients.
TEST(TexelOffsets, AreHeldToTheMapAndRoundedTiesToEven) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const float huge = std::numeric_limits<float>::max();
  struct Case {
    float coordinate;
    int index;
  };
  const Case cases[] = {{0.0f, 0},        {-0.0f, 0},         {0.5f, 0},          {1.5f, 2},
                        {2.5f, 2},        {0.49999997f, 0},   {1023.5f, 1024},    {1022.5f, 1022},
                        {2046.5f, 2046},  {2046.5002f, 2047}, {2047.0f, 2047},    {2047.5f, 2047},
                        {2048.0f, 2047},  {-0.5f, 0},         {-0.50000006f, 0},  {-1.0f, 0},
                        {0x1p51f, 2047},  {0x1.8p52f, 2047},  {-0x1.8p52f, 0},    {-0x1p53f, 0},
                        {huge, 2047},     {-huge, 0},         {infinity, 2047},   {-infinity, 0},
                        {nan, 0},         {-nan, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(TexelOffset(c.coordinate, 5.0f), 5 * MapSide + c.index) << "column " << c.coordinate;
    EXPECT_EQ(TexelOffset(5.0f, c.coordinate), c.index * MapSide + 5) << "row " << c.coordinate;
    EXPECT_EQ(PerspectiveTexelOffset(c.coordinate * 0.25f, 1.25f, 0.25f), 5 * MapSide + c.index)
        << "column quotient " << c.coordinate;
  }
  // Quotients no single holds: 0/0, and past the singles' range.
  EXPECT_EQ(PerspectiveTexelOffset(0.0f, 0.0f, 0.0f), 0);
  EXPECT_EQ(PerspectiveTexelOffset(huge, -huge, 0x1p-149f), 2047);
}

// Overlapping triangles of every shape (flat tops and bottoms, slivers, corners off the
// picture) painted whole, then in bands of 1 to 50 rows: the same pixels and depths.
// Triangles with corners up to 130 pixels outside the picture, w from 0.001 to 0.9, every
// fifth with a flat top or bottom.
std::vector<std::array<TScreenCorner, 3>> RandomTriangles(int count, uint32_t seed) {
  const auto next = [&seed](int range, int offset) {
    seed = seed * 1664525 + 1013904223;
    return static_cast<int32_t>(seed >> 8) % range - offset;
  };
  std::vector<std::array<TScreenCorner, 3>> triangles;
  for (int i = 0; i < count; ++i) {
    std::array<TScreenCorner, 3> t;
    for (TScreenCorner& c : t) c = At(next(900, 130), next(600, 120), 0.001f * (1 + next(900, 0)), next(2048, 0), next(2048, 0));
    if (i % 5 == 0) t[1].Y = t[0].Y;
    triangles.push_back(t);
  }
  return triangles;
}

TEST_F(RasterTest, TrianglesPaintedInBandsGiveTheirWholePixels) {
  const auto triangles = RandomTriangles(300, 7);
  for (Filler filler : AllFillers) {
    SetUp();
    for (const auto& t : triangles) Fill(filler, t[0], t[1], t[2], PatternMap);
    const auto wholePixels = WorkBuffer;
    const auto wholeDepths = DepthBuffer;
    for (int bandRows : {1, 7, 29, 50}) {
      SetUp();
      for (int first = 0; first < WorkHeight; first += bandRows) {
        for (const auto& t : triangles) Fill(filler, t[0], t[1], t[2], PatternMap, {first, first + bandRows - 1});
      }
      EXPECT_EQ(WorkBuffer, wholePixels) << "filler " << static_cast<int>(filler) << ", bands of " << bandRows;
      EXPECT_EQ(DepthBuffer, wholeDepths) << "filler " << static_cast<int>(filler) << ", bands of " << bandRows;
    }
  }
}

// A backdrop painted after textured triangles, on the pixels they left empty, gives the
// picture it gives painted first with the triangles over it; where it shows, its spans
// start as they would (corners left of the picture included).
TEST_F(RasterTest, BackdropOnEmptyPixelsGivesTheBackdropFirstPicture) {
  const auto sky = RandomTriangles(40, 11), meshes = RandomTriangles(200, 12);
  for (const auto& t : sky) FillAffineTriangle(t[0], t[1], t[2], PatternMap);
  for (const auto& t : meshes) FillTexturedTriangle(t[0], t[1], t[2], FlatMap(200));
  const auto skyFirst = WorkBuffer;
  SetUp();
  for (const auto& t : meshes) FillTexturedTriangle(t[0], t[1], t[2], FlatMap(200));
  for (const auto& t : sky) FillAffineTriangle(t[0], t[1], t[2], PatternMap, AllWorkRows, AffineCover::EmptyPixels);
  EXPECT_EQ(WorkBuffer, skyFirst);
  EXPECT_GT(std::count(WorkBuffer.begin(), WorkBuffer.end(), 200), 10000) << "the triangles hide some of the sky";
}

}  // namespace
}  // namespace hm::engine
