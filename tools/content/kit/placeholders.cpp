// Placeholder maps, meshes and pictures.
#include "kit/placeholders.h"

#include <algorithm>

#include "kit/grey_image.h"
#include "kit/mesh_builder.h"
#include "kit/noise.h"
#include "kit/shading.h"

namespace hm::content {

Bytes PlaceholderMap(uint32_t seed) {
  // The courses repeat every 256 texels both ways, so light and creases are baked on one
  // 256x256 tile; each block then takes a tone of its own.
  constexpr int kTile = 256, kBlockWidth = 256, kBlockHeight = 128, kJoint = 5;
  auto blockAt = [](int x, int y, int& column, float& bx, float& by) {
    const int shift = (y / kBlockHeight % 2) * kBlockWidth / 2;
    column = (x + shift) / kBlockWidth;
    bx = static_cast<float>((x + shift) % kBlockWidth);
    by = static_cast<float>(y % kBlockHeight);
  };
  // Height: blocks stand proud of their joints, their faces roughened by noise.
  const GreyImage grain = FbmImage(kTile, kTile, 8, seed, {.octaves = 5});
  GreyImage height(kTile, kTile);
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      int column = 0;
      float bx = 0, by = 0;
      blockAt(x, y, column, bx, by);
      const float face = EdgeOcclusion(bx - kJoint, by - kJoint, kBlockWidth - kJoint, kBlockHeight - kJoint, 10, 1);
      height.At(x, y) = 180.0f * face + 30.0f * grain.At(x, y);
    }
  }
  // Baked light from the upper left, and darker creases.
  GreyImage light = ShadeHeightField(height, 0.08f, {-0.5f, -0.7f, 1.0f}, Edge::Wrap);
  ApplyLevels(light, 0.2f, 1.0f, 1.0f, 0.45f, 1.15f);
  Multiply(light, CavityOcclusion(height, 6.0f, 0.6f, Edge::Wrap));

  GreyImage map(kAtlasSize, kAtlasSize);
  for (int y = 0; y < kAtlasSize; ++y) {
    for (int x = 0; x < kAtlasSize; ++x) {
      int column = 0;
      float bx = 0, by = 0;
      blockAt(x, y, column, bx, by);
      const float tone = 100.0f + static_cast<float>(HashCell(column, y / kBlockHeight, seed) % 50);
      map.At(x, y) = tone * light.At(x % kTile, y % kTile);
    }
  }
  return ToBytes(map);
}

Bytes PlaceholderBoxes(const std::vector<Box>& boxes) {
  MeshBuilder mesh;
  for (size_t k = 0; k < boxes.size(); ++k)
    mesh.AddBox(boxes[k].low, boxes[k].high, AtlasCell(4, 4, static_cast<int>(k % 4), static_cast<int>(k / 4 % 4)));
  return EncodeGeometry(mesh.Faces());
}

Bytes PlaceholderPicture(int width, int height) {
  GreyImage picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.At(x, y) = 30.0f + 100.0f * y / height;
  return ToBytes(picture);
}

}  // namespace hm::content
