// The mesh drawing passes and the per-triangle stages: culling, the near limit and its
// split, the sky pass, environment mapping, zoom, face selection and absurd corners.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <limits>

#include "engine/passes.h"
#include "engine/transform.h"
#include "engine/triangles.h"
#include "engine_test_support.h"

namespace hm::engine {
namespace {

using testing::DrawnPixelCount;
using testing::FlatMap;
using testing::PatternMap;
using testing::Pixel;
using testing::WrittenDepthCount;

using PassesTest = testing::EngineTest;

struct Point {
  float x, y, z;
};

TMesh Faces;  // the test's mesh, transformed with the camera at the origin (identity)

// Sets Faces to one face per corner triple, with texture data that covers the map, and
// transforms it with the camera at the origin, so TransformedMesh holds the same corners.
void SetFaces(std::initializer_list<std::array<Point, 3>> faces) {
  std::memset(&Faces, 0, sizeof Faces);
  for (const auto& corners : faces) {
    TMeshFace& face = Faces.Faces[Faces.Count++];
    const float u[3] = {0.1f, 0.9f, 0.5f}, v[3] = {0.1f, 0.2f, 0.9f};
    for (int k = 0; k < 3; ++k) {
      face.Corner[k] = {corners[k].x, corners[k].y, corners[k].z, u[k], v[k], int32_t(u[k] * 2047),
                        int32_t(v[k] * 2047)};
    }
  }
  SetCamera(0, 0, 0, 0, 0, 0);
  TransformMesh(Faces);
}

enum class Pass { Textured, EnvMapped, Sky, DepthOnly };
constexpr Pass AllPasses[] = {Pass::Textured, Pass::EnvMapped, Pass::Sky, Pass::DepthOnly};

void Draw(Pass pass, const TTextureMap& map = PatternMap) {
  switch (pass) {
    case Pass::Textured: DrawMeshTextured(Faces, map); break;
    case Pass::EnvMapped: DrawMeshEnvMapped(Faces, map); break;
    case Pass::Sky: DrawSkyMesh(Faces, map); break;
    case Pass::DepthOnly: DrawMeshDepthOnly(); break;
  }
}

bool Drew(Pass pass) { return pass == Pass::DepthOnly ? WrittenDepthCount() > 0 : DrawnPixelCount() > 0; }

TEST_F(PassesTest, BackFacesAreCulledExceptByTheSkyPass) {
  struct Case {
    const char* what;
    std::array<Point, 3> corners;
    bool drawnByCullingPasses, drawnBySky;
  };
  const Case cases[] = {
      {"det -10", {{{0, 0, 10}, {1, 0, 10}, {0, 1, 10}}}, false, true},
      {"det 10", {{{0, 0, 10}, {0, 1, 10}, {1, 0, 10}}}, true, true},
      {"edge-on, det 0", {{{0, 0, 10}, {0, 0, 20}, {0, 1, 15}}}, false, false},
  };
  for (const Case& c : cases) {
    for (Pass pass : AllPasses) {
      SetUp();
      SetFaces({c.corners});
      Draw(pass, FlatMap(1));
      EXPECT_EQ(Drew(pass), pass == Pass::Sky ? c.drawnBySky : c.drawnByCullingPasses)
          << c.what << ", pass " << static_cast<int>(pass);
    }
  }
}

// A face in front of the viewer whose corners lie at z = 2, 10 and 10.
const std::array<Point, 3> AcrossNearLimit = {{{0, 0, 2}, {-5, 5, 10}, {5, 5, 10}}};

TEST_F(PassesTest, NearLimitAndSubdivisionLimit) {
  struct Case {
    const char* what;
    std::array<Point, 3> corners;
    uint8_t limit;
    bool drawn;
  };
  const Case cases[] = {
      {"z 2/10/10, limit 0: halves at level 1 dropped", AcrossNearLimit, 0, false},
      {"z 2/10/10, limit 10", AcrossNearLimit, 10, true},
      {"z 4/10/10, limit 0", {{{0, 0, 4}, {-5, 5, 10}, {5, 5, 10}}}, 0, false},
      {"z 4.001/10/10, limit 0: drawn whole", {{{0, 0, 4.001f}, {-5, 5, 10}, {5, 5, 10}}}, 0, true},
      {"wholly at z 4, limit 17", {{{0, 0, 4}, {-5, 5, 4}, {5, 5, 4}}}, 17, false},
  };
  for (const Case& c : cases) {
    for (Pass pass : {Pass::Textured, Pass::DepthOnly}) {
      SetUp();
      SubdivisionLimit = c.limit;
      SetFaces({c.corners});
      Draw(pass);
      EXPECT_EQ(Drew(pass), c.drawn) << c.what << ", pass " << static_cast<int>(pass);
      for (float w : DepthBuffer) ASSERT_TRUE(w == -1.0f || (w > 0 && w < 0.25f)) << c.what;  // only z > 4
    }
  }
}

// With limit 1 the face z = 2/10/10 is split once: edges 0-1 and 0-2 are equally long and
// 0-1 goes first, giving (P0, M, P2), which still crosses z = 4 and is dropped, and
// (P1, M, P2) with M = (-2.5, 2.5, 6), which is drawn as if it were a face of its own.
TEST_F(PassesTest, SplitHalvesTheFirstOfTheLongestEdges) {
  SubdivisionLimit = 1;
  SetFaces({AcrossNearLimit});
  DrawMeshTextured(Faces, PatternMap);
  const auto split = WorkBuffer;
  const auto splitDepth = DepthBuffer;
  ASSERT_GT(DrawnPixelCount(), 0);

  SetUp();
  const TCameraCorner p1{-5, 5, 10, 0.9f, 0.2f}, p2{5, 5, 10, 0.5f, 0.9f}, m{-2.5f, 2.5f, 6, 0.5f, 0.15f};
  testing::DrawTriangle(&PatternMap, p1, m, p2);
  EXPECT_EQ(WorkBuffer, split);
  EXPECT_EQ(DepthBuffer, splitDepth);
}

TEST_F(PassesTest, SkyDrawsOnlyFacesWhollyBeyondTheNearLimitAndIgnoresDepth) {
  struct Case {
    float nearestZ;
    bool drawn;
  };
  for (const Case& c : {Case{3.9f, false}, Case{4.0f, false}, Case{4.001f, true}}) {
    SetUp();
    SetFaces({{{{0, 0, 50}, {30, 0, c.nearestZ}, {0, 30, 50}}}});
    DrawSkyMesh(Faces, FlatMap(1));
    EXPECT_EQ(DrawnPixelCount() > 0, c.drawn) << c.nearestZ;
    EXPECT_EQ(WrittenDepthCount(), 0);
  }
}

TEST_F(PassesTest, EnvironmentMapSamplesTheTexelOfTheNormal) {
  struct Case {
    float normalX, normalY;
    int column, row;
  };
  // (c + 1.2) / 2.75 as a single, times 2047, rounded: 0 gives 893, 1 gives 1638, -1 gives 149.
  for (const Case& c : {Case{0, 0, 893, 893}, Case{1, -1, 1638, 149}}) {
    SetUp();
    static TMesh normals;
    normals.Count = 1;
    for (TMeshVertex& corner : normals.Faces[0].Corner) corner = {c.normalX, c.normalY, 0, 0, 0, 0, 0};
    TTextureMap& map = FlatMap(1);
    map[c.row * MapSide + c.column] = 200;
    SetFaces({{{{-50, -50, 100}, {-50, 50, 100}, {50, -50, 100}}}});
    DrawMeshEnvMapped(normals, map);
    EXPECT_GT(DrawnPixelCount(), 1000);
    EXPECT_EQ(DrawnPixelCount(200), WorkPixels - DrawnPixelCount()) << c.normalX;  // only texel 200
  }
}

TEST_F(PassesTest, ZoomScalesTheProjectedFace) {
  struct Case {
    float zoom;
    int lastColumnOfTopRow, lastRow;
  };
  // Corners 300 units right of and below the axis at z = 730 lie 100 * Zoom pixels away.
  for (const Case& c : {Case{1.0f, 420, 275}, Case{0.5f, 370, 225}, Case{0.75f, 395, 250}}) {
    SetUp();
    Zoom = c.zoom;
    SetFaces({{{{0, 0, 730}, {0, 300, 730}, {300, 0, 730}}}});
    DrawMeshTextured(Faces, FlatMap(1));
    EXPECT_EQ(testing::DrawnColumns(176), std::make_pair(320, c.lastColumnOfTopRow)) << c.zoom;
    EXPECT_EQ(testing::DrawnColumns(175).first, -1);
    EXPECT_EQ(testing::DrawnColumns(c.lastRow).first, 320) << c.zoom;
    EXPECT_EQ(testing::DrawnColumns(c.lastRow + 1).first, -1) << c.zoom;
  }
}

TEST_F(PassesTest, NoPassDrawsFacesLeftOutByTheSelectionOrBeyondTheCount) {
  const std::array<Point, 3> visible = {{{-50, -50, 100}, {-50, 50, 100}, {50, -50, 100}}};
  struct Case {
    const char* what;
    uint8_t faceSelect, flag;
    bool empty;
    bool drawn;
  };
  const Case cases[] = {
      {"selection off", 0, 0, false, true},
      {"face selected", 1, 1, false, true},
      {"stale face left out", 1, 0, false, false},
      {"count 0", 0, 0, true, false},
  };
  for (const Case& c : cases) {
    for (Pass pass : AllPasses) {
      SetUp();
      SetFaces({visible});  // the store now holds a drawable face 0
      FaceSelect = c.faceSelect;
      FaceFlags[0] = c.flag;
      if (c.empty) {
        SetFaces({});
      } else {
        TransformMesh(Faces);
      }
      Draw(pass, FlatMap(1));
      EXPECT_EQ(Drew(pass), c.drawn) << c.what << ", pass " << static_cast<int>(pass);
    }
  }
}

// NaN, infinite, huge and zero depths must neither crash nor hang any pass, even at the
// deepest subdivision limit the scenes use.
TEST_F(PassesTest, AbsurdCornersStayInBoundsAndFinish) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  SubdivisionLimit = 17;
  SetFaces({
      {{{nan, 0, 10}, {0, 1, 10}, {1, 0, 10}}},
      {{{0, 0, infinity}, {0, 1, 1}, {1, 0, 1}}},
      {{{0, 0, 1}, {0, 1e30f, 10}, {1e30f, 0, 10}}},
      {{{0, 0, 0}, {0, 1, 10}, {1, 0, 10}}},
      {{{-1e6f, -1e6f, 1e-30f}, {0, 1e6f, 5}, {1e6f, 0, 3}}},
      {{{0, 0, -infinity}, {0, 1, 100}, {1, 0, 100}}},
  });
  for (TMeshFace& face : Faces.Faces) {
    for (TMeshVertex& corner : face.Corner) {
      corner.U = nan;
      corner.TexelU = std::numeric_limits<int32_t>::max();
      corner.TexelV = std::numeric_limits<int32_t>::min();
    }
  }
  for (Pass pass : AllPasses) Draw(pass);
  const TCameraCorner bad{nan, infinity, 5, nan, -infinity};
  const TCameraCorner far{1e38f, -1e38f, 1e38f, 1e30f, -1e30f};
  const TCameraCorner near{0, 0, 1, 0, 0};
  testing::DrawTriangle(&PatternMap, bad, far, near);
  testing::DrawTriangle(&PatternMap, far, near, {-1e38f, 1e38f, 1e38f, 0, 0});
  testing::DrawTriangle(nullptr, bad, near, far);
  SUCCEED();
}

}  // namespace
}  // namespace hm::engine
