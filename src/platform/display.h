// What the show needs of a display: a 640x480 picture of palette indices shown through a
// 256-entry palette that is replaced whole every frame, keys, and a way to close.
// Backends: the SDL2 window (platform/sdl), the offline frame writers (output/), and the
// null display for tests (platform/null_platform.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace hm::platform {

struct PaletteEntry {
  uint8_t red, green, blue;  // 0..255 each
  uint8_t flags;             // kept as read; the display ignores it
};
using Palette = std::array<PaletteEntry, 256>;

// Keys without a character of their own travel among the typed characters as control
// codes that typed text never holds.
inline constexpr char KeyEscape = 27;
inline constexpr char KeyLeft = 1;
inline constexpr char KeyRight = 2;
inline constexpr char KeyF3 = 3;
inline constexpr char KeyF12 = 4;

// Input gathered between frames.
struct InputEvents {
  bool quit = false;          // the window was closed
  int keyCount = 0;           // characters typed and the keys above, in order
  char keys[32] = {};
};

class Display {
 public:
  virtual ~Display() = default;
  // Shows the 640x480 frame through the palette. showTime is the frame's show clock in ms
  // (offline writers name their files by it; a window ignores it).
  virtual void Present(int32_t showTime, const uint8_t* frame, const Palette& palette) = 0;
  // Collects pending window events; a backend without a window returns none.
  virtual InputEvents PumpEvents() = 0;
  // Lines of text ('\n' between them) drawn over every following present, never into the
  // frame itself; empty text shows none. Backends without a screen ignore it.
  virtual void ShowOverlay(std::string_view) {}
};

}  // namespace hm::platform
