// SDL2 window, renderer and streaming texture; keys and window closing.
#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/frame_buffers.h"

namespace hm::platform {
namespace {

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

// SDL falls back to drivers that show nothing when no display is reachable; the show would
// then play unseen for six minutes. They count only when the user asked for them.
bool ShowsNothing(const char* driver) {
  const std::string name = driver == nullptr ? "" : driver;
  return (name == "offscreen" || name == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr;
}

}  // namespace

SdlDisplay::SdlDisplay(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("no display");
  if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNothing(driver)) {
    const std::string message = std::string("no display to play on (SDL found only its invisible ") + driver + " driver)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(message);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  int width = engine::FrameWidth * options.scale;
  int height = engine::FrameHeight * options.scale;
  Uint32 flags = 0;
  SDL_DisplayMode desktop;
  if (!options.windowed && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    // Created at the desktop's size, so the window covers the screen even where no window
    // manager honours the full-screen request.
    width = desktop.w;
    height = desktop.h;
    flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
  }
  window_ = SDL_CreateWindow("tewsel team demo / hollowmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (window_ == nullptr) Fail("cannot open a window");
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) Fail("cannot draw into the window");
  SDL_RenderSetLogicalSize(renderer_, engine::FrameWidth, engine::FrameHeight);  // keeps 4:3, bars around
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               engine::FrameWidth, engine::FrameHeight);
  if (texture_ == nullptr) Fail("cannot create the frame texture");
  SDL_ShowCursor(SDL_DISABLE);
}

SdlDisplay::~SdlDisplay() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDisplay::Present(int32_t, const uint8_t* frame, const Palette& palette) {
  Uint32 colours[256];
  for (int i = 0; i < 256; ++i) {
    colours[i] = 0xFF000000u | (Uint32{palette[i].red} << 16) | (Uint32{palette[i].green} << 8) | palette[i].blue;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;  // this frame goes unshown
  for (int row = 0; row < engine::FrameHeight; ++row) {
    auto* out = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(pixels) + row * pitch);
    const uint8_t* in = frame + row * engine::FrameWidth;
    for (int column = 0; column < engine::FrameWidth; ++column) out[column] = colours[in[column]];
  }
  SDL_UnlockTexture(texture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

InputEvents SdlDisplay::PumpEvents() {
  InputEvents events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) events.quit = true;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE &&
        events.keyCount < static_cast<int>(sizeof events.keys)) {
      events.keys[events.keyCount++] = 27;
    }
    if (event.type == SDL_TEXTINPUT && event.text.text[1] == '\0' &&
        events.keyCount < static_cast<int>(sizeof events.keys)) {
      events.keys[events.keyCount++] = event.text.text[0];
    }
  }
  return events;
}

}  // namespace hm::platform
