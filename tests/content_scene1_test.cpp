// Scene 1's drowned city: the mesh fits its record, leaves the camera's path clear (the
// camera at height 400 moving from z = -4000 to -1700, shaking by up to 25 to the sides),
// and every face reads its texture from inside one cell of the atlas, so no face shows a
// neighbouring material along its edges.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene1/scene1.h"
#include "scene1/atlas.h"

namespace hm::content {
namespace {

TEST(Scene1Geometry, FitsTheRecordAndLeavesThePathClear) {
  const std::vector<engine::TMeshFace> faces = Scene1Faces();
  EXPECT_GT(faces.size(), 1000u);
  EXPECT_LE(faces.size(), static_cast<size_t>(engine::MaxFaces));
  // The camera's swept room with a margin on every side.
  const Vec3 low{-200, -650, -4200}, high{200, -150, -1500};
  for (const engine::TMeshFace& face : faces) {
    Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    for (const engine::TMeshVertex& v : face.Corner) {
      min = {std::min(min.x, v.X), std::min(min.y, v.Y), std::min(min.z, v.Z)};
      max = {std::max(max.x, v.X), std::max(max.y, v.Y), std::max(max.z, v.Z)};
    }
    const bool apart = max.x < low.x || min.x > high.x || max.y < low.y || min.y > high.y || max.z < low.z ||
                       min.z > high.z;
    ASSERT_TRUE(apart) << "a face reaches into the camera's path near (" << min.x << ", " << min.y << ", " << min.z
                       << ")";
  }
}

TEST(Scene1Geometry, EveryFaceReadsInsideOneAtlasCell) {
  auto cellOf = [](float u, float v) -> int {
    const float x = u * (kAtlasSize - 1), y = v * (kAtlasSize - 1);
    int index = 0;
    for (const scene1::Material material : scene1::kAllMaterials) {
      for (int tone = 0; tone < scene1::CellsOf(material).tones; ++tone, ++index) {
        const AtlasRect r = scene1::ToneRect(material, tone);
        if (x >= r.left - 0.01f && x <= r.right + 0.01f && y >= r.top - 0.01f && y <= r.bottom + 0.01f) return index;
      }
    }
    return -1;
  };
  for (const engine::TMeshFace& face : Scene1Faces()) {
    const int cell = cellOf(face.Corner[0].U, face.Corner[0].V);
    ASSERT_GE(cell, 0);
    EXPECT_EQ(cellOf(face.Corner[1].U, face.Corner[1].V), cell);
    EXPECT_EQ(cellOf(face.Corner[2].U, face.Corner[2].V), cell);
  }
}

// The cells of the atlas must not overlap one another or leave the map.
TEST(Scene1Atlas, CellsLieApartInsideTheMap) {
  std::vector<scene1::MaterialCells> all;
  for (const scene1::Material material : scene1::kAllMaterials) all.push_back(scene1::CellsOf(material));
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& a = all[i];
    EXPECT_GE(a.left, 0);
    EXPECT_GE(a.top, 0);
    EXPECT_LE(a.left + a.tones * a.width, kAtlasSize);
    EXPECT_LE(a.top + a.height, kAtlasSize);
    for (size_t j = i + 1; j < all.size(); ++j) {
      const auto& b = all[j];
      const bool apart = a.left + a.tones * a.width <= b.left || b.left + b.tones * b.width <= a.left ||
                         a.top + a.height <= b.top || b.top + b.height <= a.top;
      EXPECT_TRUE(apart) << "cells " << i << " and " << j << " overlap";
    }
  }
}

}  // namespace
}  // namespace hm::content
