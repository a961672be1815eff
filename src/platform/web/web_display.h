// The browser's display: each frame is turned into RGBA through its palette here and
// handed to the page's script, which puts it on the canvas; keys come from the page's key
// events; the overlay is text the page shows over the canvas.
#pragma once

#include "platform/display.h"

namespace hm::platform {

class WebDisplay : public Display {
 public:
  void Present(int32_t showTime, const uint8_t* frame, const Palette& palette) override;
  InputEvents PumpEvents() override;
  void ShowOverlay(std::string_view text) override;
};

}  // namespace hm::platform
