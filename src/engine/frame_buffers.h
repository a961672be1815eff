// The two frame buffers every stage draws into. Both hold one 8-bit palette index per
// pixel, rows from the top; during the show the palette is a grey ramp, so an index is
// a brightness.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace hm::engine {

inline constexpr int FrameWidth = 640;   // columns of both buffers
inline constexpr int FrameHeight = 480;  // rows of VisibleFrame
inline constexpr int WorkHeight = 352;   // rows of WorkBuffer
inline constexpr int WorkTopRow = 64;    // WorkBuffer row r is VisibleFrame row r + 64
inline constexpr int FramePixels = FrameWidth * FrameHeight;  // 307200
inline constexpr int WorkPixels = FrameWidth * WorkHeight;    // 225280

// A run of WorkBuffer rows, first..last inclusive (0..351); empty when first > last.
struct RowBand {
  int first;
  int last;
};
inline constexpr RowBand AllWorkRows{0, WorkHeight - 1};

// The pixels of `rows` in a buffer of WorkBuffer's layout (640 a row from row 0).
template <class Buffer>
auto RowsOf(Buffer& buffer, RowBand rows) {
  return std::span(buffer.data() + rows.first * FrameWidth, static_cast<std::size_t>(rows.last - rows.first + 1) * FrameWidth);
}

// What the display shows. Rows 0..63 and 416..479 keep the loading screen for the whole
// show; rows 64..415 are rewritten by every frame's blend.
extern std::array<uint8_t, FramePixels> VisibleFrame;

// Where scenes, the engine and the frame tools draw; blended into VisibleFrame rows 64..415.
extern std::array<uint8_t, WorkPixels> WorkBuffer;

// Fills every pixel of the WorkBuffer with one level, as scenes do before drawing.
void ClearWorkBuffer(uint8_t level);

// Zeroes both buffers (program start; tests).
void ResetFrameBuffers();

}  // namespace hm::engine
