// Scene 2, "skyport": scenery along the chrome object's track, from (0, -300, 0) to
// (-2100, -800, -10800), the object itself as a two-block text model (positions and corner
// normals), and the camera path. Placeholders: buildings as boxes on both sides of the
// track, a faceted orb, and a path that follows the object.
#include <cmath>

#include "kit/camera_poses.h"
#include "kit/captions.h"
#include "content_table.h"
#include "kit/placeholders.h"
#include "kit/text_formats.h"

namespace hm::content {

namespace {

Vec3 ObjectAt(float f) { return {-2100 * f, -300 - 500 * f, -10800 * f}; }

std::vector<Box> Buildings() {
  std::vector<Box> boxes;
  for (int k = 0; k < 8; ++k) {
    const Vec3 at = ObjectAt(k / 7.0f);
    for (const float side : {-1.0f, 1.0f}) {
      const float x = at.x + side * 900;
      boxes.push_back({{x - 250, -1600 + 150.0f * (k % 3), at.z - 400}, {x + 250, 300, at.z + 400}});
    }
  }
  return boxes;
}

// A sphere of radius 120 from a subdivided octahedron: positions and, for the same faces,
// the unit normals at the corners.
Bytes FacetedOrb() {
  VectorBlock positions, normals;
  const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  constexpr int kSteps = 6;
  for (const int sx : {0, 1})
    for (const int sy : {2, 3})
      for (const int sz : {4, 5}) {
        const Vec3 a = axes[sx], b = axes[sy], c = axes[sz];
        // Outward winding: (b - a) x (c - a) must point away from the centre.
        const bool flip = Dot(Cross(b - a, c - a), a + b + c) < 0;
        auto point = [&](int i, int j) {
          const float u = static_cast<float>(i) / kSteps, v = static_cast<float>(j) / kSteps;
          return Normalized(a * (1 - u - v) + b * u + c * v);
        };
        auto add = [&](Vec3 p, Vec3 q, Vec3 r) {
          if (flip) std::swap(q, r);
          const int base = static_cast<int>(positions.vectors.size());
          for (const Vec3 n : {p, q, r}) {
            positions.vectors.push_back(n * 120.0f);
            normals.vectors.push_back(n);
          }
          positions.faces.push_back({base, base + 1, base + 2});
          normals.faces.push_back({base, base + 1, base + 2});
        };
        for (int i = 0; i < kSteps; ++i)
          for (int j = 0; i + j < kSteps; ++j) {
            add(point(i, j), point(i + 1, j), point(i, j + 1));
            if (i + j + 1 < kSteps) add(point(i + 1, j), point(i + 1, j + 1), point(i, j + 1));
          }
      }
  return TextBytes(FormatTwoBlockModel(positions, normals));
}

std::vector<engine::TCameraPose> FollowPath() {
  std::vector<PathKey> keys;
  constexpr int kKeys = 12;
  for (int k = 0; k < kKeys; ++k) {
    const float f = static_cast<float>(k) / (kKeys - 2);
    const Vec3 object = ObjectAt(f);
    keys.push_back({object + Vec3{350, -250, 1300}, object + Vec3{0, 0, -400}});
  }
  return LookAtPath(keys);
}

}  // namespace

void AddScene2Content(ContentTable& table) {
  table.Entry("scene2.geometry", [] { return PlaceholderBoxes(Buildings()); });
  table.Entry("scene2-map.frm", [] { return PlaceholderMap(201); });
  table.Entry("scene2-skyport.frm", [] { return CaptionStrip("skyport", {}); });
  table.File("data/scene2add.obj", FacetedOrb);
  table.File("data/scene2.camera", [] { return TextBytes(FormatCameraPath(FollowPath())); });
}

}  // namespace hm::content
