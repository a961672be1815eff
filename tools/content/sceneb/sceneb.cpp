// Scene b: scenery under the sky of scene 2, an invisible occluder that hides the light
// rising at (2000, -100, 0), and a small model that glides along +x in a file of up to ten
// copies, 300 apart. Placeholders: a wall as a box on a gently rolling shore, the wall's
// own box as the occluder, a small boat-sized box, and a path that looks towards the light.
#include "kit/camera_poses.h"
#include "content_table.h"
#include "kit/mesh_builder.h"
#include "kit/noise.h"
#include "kit/placeholders.h"
#include "kit/text_formats.h"

namespace hm::content {

namespace {

const Box kWall{{1200, -600, -1500}, {1320, 200, 1500}};

Bytes WallOnShore() {
  constexpr int kCells = 32;
  std::vector<std::vector<float>> heights(kCells + 1, std::vector<float>(kCells + 1));
  for (int r = 0; r <= kCells; ++r)
    for (int c = 0; c <= kCells; ++c) heights[r][c] = TileableFbm(c / 8.0f, r / 8.0f, {4, 4}, 1103u, {.octaves = 3});
  MeshBuilder mesh;
  mesh.AddHeightField(heights, {-3000, 220, -3200}, 200, 60, AtlasCell(2, 2, 0, 1));
  mesh.AddBox(kWall.low, kWall.high, AtlasCell(2, 2, 0, 0));
  return EncodeGeometry(mesh.Faces());
}

std::vector<engine::TCameraPose> ShorePath() {
  std::vector<PathKey> keys;
  for (int k = 0; k < 12; ++k) {
    const float f = k / 11.0f;
    keys.push_back({{-400 + 300 * f, -160 - 60 * f, -900 + 700 * f}, {2000, -100, 0}});
  }
  return LookAtPath(keys);
}

}  // namespace

void AddSceneBContent(ContentTable& table) {
  table.Entry("sceneb-map.frm", [] { return PlaceholderMap(1101); });
  table.Entry("sceneb.geometry", WallOnShore);
  table.Entry("sceneb-mapv.frm", [] { return PlaceholderMap(1102); });
  table.Entry("scenebv.geometry", [] { return PlaceholderBoxes({{{-1600, -40, 500}, {-1480, 0, 560}}}); });
  table.Entry("scenebc.geometry", [] { return PlaceholderBoxes({kWall}); });
  table.File("data/sceneb.camera", [] { return TextBytes(FormatCameraPath(ShorePath())); });
}

}  // namespace hm::content
