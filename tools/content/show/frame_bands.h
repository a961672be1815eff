// The ruled frame and lettering of the picture's bands: the loading screen's top and bottom
// 64 rows (which stay on screen for the whole show) and the closing picture's bands.
#pragma once

#include <string_view>

#include "kit/grey_image.h"

namespace hm::content {

inline constexpr int kBandHeight = 64;

// Which edge of the framed picture a band lies on.
enum class BandSide { Top, Bottom };

struct BandStyle {
  float background = 6.0f;  // level of the band's ground
  float rule = 120.0f;      // level of the ruled lines
  float text = 180.0f;      // level of the lettering
  float emPixels = 24.0f;
  float tracking = 0.22f;   // letter spacing, in em
  bool italic = false;
};

// Paints the band of rows top .. top + 63 of picture: its ground, a double rule along the
// picture's outer edge with the frame's sides running towards the framed picture, a single
// rule along the edge that meets the picture, and text centred between them.
void PaintBand(GreyImage& picture, int top, BandSide side, std::string_view text, const BandStyle& style);

}  // namespace hm::content
