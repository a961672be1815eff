// The loading screen ("loadscreen.frm", 640x480) and its palette file ("demo.bmp").
//
// While the show loads, the screen is seen through demo.bmp's palette: a cool, moonlit
// ramp. Afterwards the same bytes are seen through the show's grey ramp, and only the top
// and bottom 64 rows stay: they are the show's frame, with the group's name above and the
// title below. The middle rows, which the show overwrites, hold the title set large over a
// misty mere with drowned towers, and the word "loading".
#pragma once

#include "content_table.h"
#include "kit/grey_image.h"
#include "kit/palette_bitmap_writer.h"

namespace hm::content {

GreyImage LoadingScreenPicture();

// The loading palette: entry i has brightness i, tinted blue in the shadows.
Palette256 LoadingPalette();

// demo.bmp: the loading screen itself as an 8-bit bitmap with the loading palette, so the
// file shows what the viewer sees while the show loads.
Bytes DemoBitmap();

}  // namespace hm::content
