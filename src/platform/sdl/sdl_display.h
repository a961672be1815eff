// The SDL2 display: a full-screen window at the desktop's resolution (or a window of
// scale x 640x480, which may be resized), the 640x480 picture scaled with 4:3 kept
// (letter- or pillarboxed) and nearest-neighbour filtering, no mouse pointer; the palette is
// applied when each frame is converted. Alt+Enter switches between full screen and the
// window. The overlay text is drawn over the picture from a texture of its own.
#pragma once

#include <memory>
#include <string>

#include "platform/display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace hm::platform {

struct WindowOptions {
  bool windowed = false;  // a window instead of full screen
  int scale = 1;          // window size in multiples of 640x480
};

class SdlDisplay : public Display {
 public:
  // Opens the display; throws std::runtime_error with SDL's reason when there is none.
  explicit SdlDisplay(const WindowOptions& options);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  void Present(int32_t showTime, const uint8_t* frame, const Palette& palette) override;
  InputEvents PumpEvents() override;
  void ShowOverlay(std::string_view text) override;

 private:
  void ToggleFullScreen();
  void DrawOverlayText();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* overlay_ = nullptr;  // 640x480 with alpha; only its top-left part is used
  int windowWidth_, windowHeight_;  // pixels, the size outside full screen
  bool fullScreen_;
  std::string overlayText_;
  int overlayWidth_ = 0, overlayHeight_ = 0;  // pixels of the overlay texture in use
};

}  // namespace hm::platform
