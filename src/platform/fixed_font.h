// A small public-domain bitmap font for text drawn over the picture (the live overlay):
// 6x10 pixel cells, printable ASCII only.
#pragma once

#include <array>
#include <cstdint>

namespace hm::platform {

inline constexpr int GlyphWidth = 6;    // pixels per cell, the spacing included
inline constexpr int GlyphHeight = 10;  // rows per cell, the descenders included
inline constexpr char GlyphFirst = ' ';
inline constexpr char GlyphLast = '~';

// Rows from the top; bit k is the pixel in column k from the left.
using FixedGlyph = std::array<uint8_t, GlyphHeight>;

// The glyph of a printable character; '?' for any other.
const FixedGlyph& GlyphOf(char character);

}  // namespace hm::platform
