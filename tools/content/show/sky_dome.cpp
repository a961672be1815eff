// The sky dome's vertices, faces and map positions.
#include "show/sky_dome.h"

#include <cmath>
#include <numbers>

namespace hm::content {

namespace {

constexpr float kLastTexel = 2047.0f;

// Map positions of the grid lines, on whole texels so the reader's Round(2048 * u) gives
// back exactly the texel the direction was computed for.
float GridColumn(int segment) { return std::nearbyint(kLastTexel * segment / kSkySegments); }
float GridRow(int ring) { return std::nearbyint(kLastTexel * ring / kSkyRings); }

}  // namespace

Vec3 SkyDirection(float column, float row) {
  const double azimuth = column / kLastTexel * 2 * std::numbers::pi - std::numbers::pi;
  const double polar = row / kLastTexel * std::numbers::pi;
  return {static_cast<float>(std::sin(polar) * std::sin(azimuth)), static_cast<float>(-std::cos(polar)),
          static_cast<float>(std::sin(polar) * std::cos(azimuth))};
}

SkyObject SkyDome() {
  SkyObject dome;
  dome.header = "sky dome";
  // Vertex (ring, segment) at index ring * (kSkySegments + 1) + segment; the first and last
  // column of the grid meet at -z with different map columns (0 and 2047).
  for (int ring = 0; ring <= kSkyRings; ++ring) {
    for (int segment = 0; segment <= kSkySegments; ++segment) {
      // At the poles every segment has its own vertex, placed in the middle of its
      // segment's columns so each pole triangle samples its own slice of row 0 or 2047.
      const bool pole = ring == 0 || ring == kSkyRings;
      const float column = pole && segment < kSkySegments
                               ? std::floor((GridColumn(segment) + GridColumn(segment + 1)) / 2)
                               : GridColumn(segment);
      const float row = GridRow(ring);
      const Vec3 d = SkyDirection(column, row);
      // File axes: the reader negates y, so up (world -y) is written as +y.
      dome.vertices.push_back({d.x, -d.y, d.z, column / 2048.0f, row / 2048.0f});
    }
  }
  auto index = [](int ring, int segment) { return ring * (kSkySegments + 1) + segment; };
  for (int ring = 0; ring < kSkyRings; ++ring) {
    for (int segment = 0; segment < kSkySegments; ++segment) {
      const int a = index(ring, segment), b = index(ring, segment + 1);
      const int c = index(ring + 1, segment + 1), d = index(ring + 1, segment);
      // A pole has one vertex per segment, at the segment's own index.
      if (ring == 0) {
        dome.faces.push_back({a, c, d});
      } else if (ring == kSkyRings - 1) {
        dome.faces.push_back({a, b, d});
      } else {
        dome.faces.push_back({a, b, c});
        dome.faces.push_back({a, c, d});
      }
    }
  }
  return dome;
}

}  // namespace hm::content
