// The sky dome: a unit sphere whose vertices address the map texels that show their own
// direction, divided finely enough that dropping faces near the camera plane never opens
// a hole in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "show/sky_dome.h"

namespace hm::content {
namespace {

Vec3 World(const SkyVertex& v) { return {v.x, -v.y, v.z}; }  // the reader negates y

TEST(SkyDome, VerticesShowTheTexelsTheyAddress) {
  const SkyObject dome = SkyDome();
  for (const SkyVertex& v : dome.vertices) {
    ASSERT_NEAR(Length(World(v)), 1.0f, 1e-5f);
    // The reader's texel pair: Round(2048 * u), Round(2048 * v), ties to even.
    const float column = std::nearbyint(2048.0f * v.u), row = std::nearbyint(2048.0f * v.v);
    ASSERT_GE(column, 0);
    ASSERT_LE(column, 2047);
    ASSERT_GE(row, 0);
    ASSERT_LE(row, 2047);
    const Vec3 shown = SkyDirection(column, row);
    EXPECT_NEAR(Length(shown - World(v)), 0.0f, 1e-5f);
  }
}

TEST(SkyDome, MapRowsRunFromZenithToNadirAndTheMiddleColumnLooksAlongZ) {
  EXPECT_NEAR(SkyDirection(100, 0).y, -1.0f, 1e-6f);     // up is -y
  EXPECT_NEAR(SkyDirection(100, 2047).y, 1.0f, 1e-6f);
  const Vec3 ahead = SkyDirection(1023.5f, 1023.5f);
  EXPECT_NEAR(ahead.z, 1.0f, 1e-6f);
  const Vec3 right = SkyDirection(1023.5f + 2047.0f / 4, 1023.5f);
  EXPECT_NEAR(right.x, 1.0f, 1e-6f);
}

TEST(SkyDome, FacesAreIndexedWithinTheObject) {
  const SkyObject dome = SkyDome();
  EXPECT_EQ(dome.faces.size(), static_cast<size_t>(2 * kSkySegments * (kSkyRings - 1)));
  EXPECT_LE(dome.faces.size(), 13000u);
  EXPECT_LE(dome.vertices.size(), 13000u);
  for (const auto& face : dome.faces)
    for (int index : face) {
      ASSERT_GE(index, 0);
      ASSERT_LT(index, static_cast<int>(dome.vertices.size()));
    }
}

// The sky pass drops a face whole when a corner has camera-space z <= 4, that is (at the
// show's scale of 1000) when the corner lies within 0.23 degrees of the camera plane. At
// the widest zoom that draws a sky (0.65) the view reaches about 66.6 degrees from its
// axis, so any face narrower than the gap between the two is never dropped in view.
TEST(SkyDome, DroppedFacesLieOutsideTheWidestView) {
  const double focal = 730.41357421875 / 3 * 0.65;
  const double widestView = std::atan(std::hypot(320.0, 176.0) / focal);
  const double dropLimit = std::acos(4.0 / 1000.0);
  const SkyObject dome = SkyDome();
  double widestFace = 0;
  for (const auto& face : dome.faces)
    for (int i = 0; i < 3; ++i) {
      const Vec3 a = World(dome.vertices[face[i]]), b = World(dome.vertices[face[(i + 1) % 3]]);
      widestFace = std::max(widestFace, std::acos(std::clamp(static_cast<double>(Dot(a, b)), -1.0, 1.0)));
    }
  EXPECT_LT(widestFace, dropLimit - widestView);
}

}  // namespace
}  // namespace hm::content
