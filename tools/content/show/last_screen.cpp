// Painting the closing picture's bands.
#include "show/last_screen.h"

#include "show/frame_bands.h"

namespace hm::content {

GreyImage LastScreenPicture() {
  GreyImage picture(640, 352);
  // PaintBand draws the inner lines at 0.7 of rule, here 105.
  const BandStyle style{.background = 0.0f, .rule = 150.0f, .text = 255.0f, .emPixels = 26.0f, .tracking = 0.12f,
                        .italic = true};
  PaintBand(picture, 0, BandSide::Top, "and the mere keeps its towers", style);
  // The band starts at row 352 - 64 = 288; its rows count upward from 351, so the double rule lies
  // at the bottom.
  PaintBand(picture, 352 - kBandHeight, BandSide::Bottom, "thank you for watching", style);
  return picture;
}

}  // namespace hm::content
