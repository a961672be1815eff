// The browser's display: RGBA through the palette, the page's canvas, keys and overlay.
#include "platform/web/web_display.h"

#include <emscripten.h>

#include <array>
#include <string>

#include "engine/frame_buffers.h"

namespace hm::platform {
namespace {

// The page's side (web/hollowmere-page.js, Module.page).
EM_JS(void, PagePresent, (const uint8_t* rgba, int32_t showTime), {
  Module.page.present(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4), showTime);
});
// The page's array is copied into the caller's buffer at keys; set does not check capacity, so
// takeKeys must return at most that many.
EM_JS(int, PageTakeKeys, (char* keys, int capacity), {
  const taken = Module.page.takeKeys(capacity);
  HEAPU8.set(taken, keys);
  return taken.length;
});
EM_JS(void, PageShowOverlay, (const char* text), { Module.page.showOverlay(UTF8ToString(text)); });

// Overwritten by each Present and shared by all displays. The page gets a view of it, not a copy,
// and PagePresent's fixed 640 * 480 * 4 must match its size.
std::array<uint8_t, engine::FramePixels * 4> Rgba{};

}  // namespace

void WebDisplay::Present(int32_t showTime, const uint8_t* frame, const Palette& palette) {
  std::array<uint32_t, 256> colours;  // RGBA bytes in memory order, opaque
  for (int i = 0; i < 256; ++i) {
    // Little-endian: red 0x12, green 0x34, blue 0x56 give 0xFF563412, stored as 12 34 56 FF.
    colours[i] = palette[i].red | palette[i].green << 8 | palette[i].blue << 16 | 0xffu << 24;
  }
  auto* out = reinterpret_cast<uint32_t*>(Rgba.data());
  for (int i = 0; i < engine::FramePixels; ++i) out[i] = colours[frame[i]];
  PagePresent(Rgba.data(), showTime);
}

InputEvents WebDisplay::PumpEvents() {
  InputEvents events;
  events.keyCount = PageTakeKeys(events.keys, sizeof events.keys);
  return events;
}

// The copy adds the terminating zero that UTF8ToString reads up to.
void WebDisplay::ShowOverlay(std::string_view text) { PageShowOverlay(std::string(text).c_str()); }

}  // namespace hm::platform
