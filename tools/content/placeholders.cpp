// Placeholder maps, meshes and pictures.
#include "placeholders.h"

#include <algorithm>

#include "grey_image.h"
#include "mesh_builder.h"
#include "noise.h"

namespace hm::content {

Bytes PlaceholderMap(uint32_t seed) {
  constexpr int kBlockWidth = 256, kBlockHeight = 128, kJoint = 6;
  const GreyImage grain = FbmImage(256, 256, 8, seed, {.octaves = 4});
  GreyImage map(kAtlasSize, kAtlasSize);
  for (int y = 0; y < kAtlasSize; ++y) {
    const int course = y / kBlockHeight;
    // Odd courses move by half a block, 128 pixels, so upright joints do not line up between
    // neighbouring courses.
    const int shift = (course % 2) * kBlockWidth / 2;
    for (int x = 0; x < kAtlasSize; ++x) {
      const int block = (x + shift) / kBlockWidth;
      const int bx = (x + shift) % kBlockWidth, by = y % kBlockHeight;
      // Hashed from block and course, so all pixels of a block share one tone.
      const float base = 95.0f + static_cast<float>(HashCell(block, course, seed) % 60);
      // Joints are drawn at the left and top only; the next block's joint closes the other two
      // sides.
      const bool joint = bx < kJoint || by < kJoint;
      // Faces brighten over 12 pixels from the nearest side: bx = 12, by = 64 gives 6 / 12 = 0.5
      // and a shade of 0.875.
      const float edge = std::min({bx - kJoint, kBlockWidth - bx, by - kJoint, kBlockHeight - by}) / 12.0f;
      const float shade = joint ? 0.35f : 0.75f + 0.25f * std::clamp(edge, 0.0f, 1.0f);
      map.At(x, y) = (base + 28.0f * grain.At(x % 256, y % 256)) * shade;
    }
  }
  return ToBytes(map);
}

Bytes PlaceholderBoxes(const std::vector<Box>& boxes) {
  MeshBuilder mesh;
  // Box 5 takes cell (1, 1), and box 16 starts again at (0, 0).
  for (size_t k = 0; k < boxes.size(); ++k)
    mesh.AddBox(boxes[k].low, boxes[k].high, AtlasCell(4, 4, static_cast<int>(k % 4), static_cast<int>(k / 4 % 4)));
  return EncodeGeometry(mesh.Faces());
}

Bytes PlaceholderPicture(int width, int height) {
  GreyImage picture(width, height);
  // Rows run from 30 to just under 130.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.At(x, y) = 30.0f + 100.0f * y / height;
  return ToBytes(picture);
}

}  // namespace hm::content
