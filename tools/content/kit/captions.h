// Caption strips: 640x64 pictures added onto the bottom rows of the show's picture, 0 being
// transparent and anything else added with a ceiling of 253. Also the strip set of ten.
#pragma once

#include <string_view>
#include <vector>

#include "content_table.h"
#include "kit/grey_image.h"

namespace hm::content {

inline constexpr int kStripWidth = 640;
inline constexpr int kStripHeight = 64;

struct CaptionStyle {
  float emPixels = 30.0f;   // type size
  float tracking = 0.08f;   // extra space between letters, in em
  float baseline = 44.0f;   // row of the baseline within the strip
  float level = 200.0f;     // brightness added by full coverage
  bool italic = false;
};

// One line of Garamond centred on the strip; everything else 0.
GreyImage CaptionPicture(std::string_view text, const CaptionStyle& style);

// The entry bytes of a caption strip (640x64).
Bytes CaptionStrip(std::string_view text, const CaptionStyle& style);

// The entry bytes of a strip set: ten 640x64 pictures one after another.
Bytes StripSet(const std::vector<GreyImage>& pictures);

}  // namespace hm::content
