// Baked light for greyscale maps. The engine has no lighting, so every texture carries its
// own: shading of a height field under a fixed light, cavity occlusion (creases darker),
// and the darkening of a surface towards the edges of its atlas cell (corners of blocks).
#pragma once

#include "kit/grey_image.h"
#include "kit/vec3.h"

namespace hm::content {

// Lambert light on a height field: the normal comes from the slopes of height * relief
// (height levels per pixel); light points from the surface towards the light in picture
// axes (x right, y down, z out of the picture). Result: 0..1 per pixel.
GreyImage ShadeHeightField(const GreyImage& height, float relief, Vec3 light, Edge edge);

// Cavity occlusion: how far each pixel lies below the blurred height around it, mapped to
// 1 (open) .. 1 - strength (deep crease). height in levels, radius in pixels.
GreyImage CavityOcclusion(const GreyImage& height, float radius, float strength, Edge edge);

// Darkening near the border of a rectangle: 1 inside, falling smoothly to 1 - strength at
// the border over `width` pixels. x, y are positions inside a w x h rectangle.
float EdgeOcclusion(float x, float y, float w, float h, float width, float strength);

// Multiplies image by factor pixel by pixel (same sizes).
void Multiply(GreyImage& image, const GreyImage& factor);

}  // namespace hm::content
