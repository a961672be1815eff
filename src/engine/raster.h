// The three screen-space triangle fillers. Each takes corners already projected to whole
// pixels, in any order and either winding, walks the triangle row by row from the top and
// fills each row as one horizontal span, clipped to the 640x352 WorkBuffer and to the rows
// it is asked to paint. A row's span is the same whichever rows are asked for, so a
// triangle painted in bands of rows gives the pixels it gives in one piece.
#pragma once

#include <cstdint>

#include "engine/frame_buffers.h"
#include "engine/texture_map.h"

namespace hm::engine {

// A projected corner. Each filler reads only the fields it names.
struct TScreenCorner {
  int32_t X, Y;            // pixel column and row; may lie far outside the picture
  float W;                 // 1/z of the corner (textured and depth-only fillers)
  int32_t TexelU, TexelV;  // texture column and row (textured and affine fillers)
};

// The rows a filler may paint for these corners (a flat top or bottom is moved by a row).
RowBand TriangleRows(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2);

// Perspective-correct texture (u·w, v·w and w linear along spans, divided per pixel),
// strict depth test against DepthBuffer (drawn only where the stored value < w), depth
// write. Writes WorkBuffer and DepthBuffer.
void FillTexturedTriangle(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2,
                          const TTextureMap& map, RowBand rows = AllWorkRows);

// The same walk and depth test, writing only DepthBuffer (invisible occluders).
void FillDepthTriangle(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2,
                       RowBand rows = AllWorkRows);

// The pixels the affine filler paints: all of its own, or only those still empty
// (DepthBuffer at EmptyDepth, as ClearDepthBuffer left them), for a backdrop painted after
// what stands in front of it.
enum class AffineCover { AllPixels, EmptyPixels };

// Texture coordinates linear in screen space, no depth write (the sky backdrop), and no
// depth test but the empty pixels' with AffineCover::EmptyPixels. Nothing is drawn when all
// three X are below 0 or all are above 639.
void FillAffineTriangle(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2,
                        const TTextureMap& map, RowBand rows = AllWorkRows,
                        AffineCover cover = AffineCover::AllPixels);

}  // namespace hm::engine
