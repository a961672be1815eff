// Writing an 8-bit palette Windows bitmap (BITMAPINFOHEADER, 256-entry colour table right
// after the 54 bytes of headers, rows bottom-up and padded to 4 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace hm::content {

struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
};
using Palette256 = std::array<Rgb, 256>;

// The file's bytes for a width x height picture of palette indices (rows top-down).
std::vector<uint8_t> EncodePaletteBitmap(int width, int height, const std::vector<uint8_t>& indices,
                                         const Palette256& palette);

}  // namespace hm::content
