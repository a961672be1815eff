// The three screen-space triangle fillers. Each takes corners already projected to whole
// pixels, in any order and either winding, walks the triangle row by row from the top and
// fills each row as one horizontal span, clipped to the 640x352 WorkBuffer.
#pragma once

#include <cstdint>

#include "engine/texture_map.h"

namespace hm::engine {

// A projected corner. Each filler reads only the fields it names.
struct TScreenCorner {
  int32_t X, Y;            // pixel column and row; may lie far outside the picture
  float W;                 // 1/z of the corner (textured and depth-only fillers)
  int32_t TexelU, TexelV;  // texture column and row (textured and affine fillers)
};

// Perspective-correct texture (u·w, v·w and w linear along spans, divided per pixel),
// strict depth test against DepthBuffer (drawn only where the stored value < w), depth
// write. Writes WorkBuffer and DepthBuffer.
void FillTexturedTriangle(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2,
                          const TTextureMap& map);

// The same walk and depth test, writing only DepthBuffer (invisible occluders).
void FillDepthTriangle(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2);

// Texture coordinates linear in screen space, no depth test or write (the sky backdrop).
// Nothing is drawn when all three X are below 0 or all are above 639.
void FillAffineTriangle(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2,
                        const TTextureMap& map);

}  // namespace hm::engine
