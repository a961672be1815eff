// Baked light: height-field shading, cavity occlusion and edge darkening.
#include "kit/shading.h"

#include <algorithm>
#include <cmath>

namespace hm::content {

GreyImage ShadeHeightField(const GreyImage& height, float relief, Vec3 light, Edge edge) {
  const Vec3 l = Normalized(light);
  GreyImage shade(height.width, height.height);
  for (int y = 0; y < height.height; ++y) {
    for (int x = 0; x < height.width; ++x) {
      // A central difference: half the step between the two neighbours, so levels 100 and 120 at
      // relief 0.08 give a slope of 0.8. The edge rule supplies the neighbour that lies outside
      // the picture.
      const float sx = (height.AtEdge(x + 1, y, edge) - height.AtEdge(x - 1, y, edge)) * 0.5f * relief;
      const float sy = (height.AtEdge(x, y + 1, edge) - height.AtEdge(x, y - 1, edge)) * 0.5f * relief;
      const Vec3 normal = Normalized({-sx, -sy, 1.0f});
      // Slopes turned away from the light give a negative product, which is held at 0.
      shade.At(x, y) = std::max(0.0f, Dot(normal, l));
    }
  }
  return shade;
}

GreyImage CavityOcclusion(const GreyImage& height, float radius, float strength, Edge edge) {
  GreyImage around = Blur(height, radius, edge);
  GreyImage occlusion(height.width, height.height);
  for (size_t i = 0; i < occlusion.pixels.size(); ++i) {
    // Pixels above their surroundings count as depth 0, so ridges are not brightened.
    const float depth = std::max(0.0f, around.pixels[i] - height.pixels[i]) / 255.0f;
    // The full strength is reached about 64 levels below the surroundings (255 / 4).
    occlusion.pixels[i] = 1.0f - strength * std::min(1.0f, depth * 4.0f);
  }
  return occlusion;
}

float EdgeOcclusion(float x, float y, float w, float h, float width, float strength) {
  // Distance to the nearest side; a position outside the rectangle is held at 0 and gets the full
  // darkening.
  const float d = std::max(0.0f, std::min({x, y, w - x, h - y}));
  const float t = std::min(1.0f, d / width);
  const float smooth = t * t * (3 - 2 * t);
  return 1.0f - strength * (1.0f - smooth);
}

void Multiply(GreyImage& image, const GreyImage& factor) {
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] *= factor.pixels[i];
}

}  // namespace hm::content
