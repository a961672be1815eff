// SDL2 window, renderer, the frame's streaming texture and the overlay's; keys, window
// closing and the switch between full screen and the window.
#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/frame_buffers.h"
#include "platform/fixed_font.h"

namespace hm::platform {
namespace {

constexpr Uint32 OverlayPaper = 0xA0000000u;  // ARGB: black, 160/255 opaque
constexpr Uint32 OverlayInk = 0xFFFFFFFFu;
constexpr int OverlayMargin = 4;              // pixels of paper around the text
constexpr int OverlayPlace = 8;               // the overlay's top-left corner, frame pixels

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

// SDL falls back to drivers that show nothing when no display is reachable; the show would
// then play unseen for six minutes. They count only when the user asked for them.
bool ShowsNothing(const char* driver) {
  const std::string name = driver == nullptr ? "" : driver;
  return (name == "offscreen" || name == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr;
}

// The key a key press stands for among the typed characters; 0 for none. Typed text
// (the camera keys, Space) arrives as text input instead.
char KeyOf(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_ESCAPE: return KeyEscape;
    case SDLK_LEFT: return KeyLeft;
    case SDLK_RIGHT: return KeyRight;
    case SDLK_F3: return key.repeat ? 0 : KeyF3;
    case SDLK_F12: return key.repeat ? 0 : KeyF12;
    default: return 0;
  }
}

bool IsAltEnter(const SDL_KeyboardEvent& key) {
  return key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0 && key.repeat == 0;
}

void AddKey(InputEvents& events, char key) {
  if (key != 0 && events.keyCount < static_cast<int>(sizeof events.keys)) events.keys[events.keyCount++] = key;
}

}  // namespace

SdlDisplay::SdlDisplay(const WindowOptions& options)
    : windowWidth_(engine::FrameWidth * options.scale),
      windowHeight_(engine::FrameHeight * options.scale),
      fullScreen_(!options.windowed) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("no display");
  if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNothing(driver)) {
    const std::string message = std::string("no display to play on (SDL found only its invisible ") + driver + " driver)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(message);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // No vsync: a present that waited for the refresh would stretch every 40 ms frame to the
  // next whole number of refreshes (50 ms at 60 Hz). The pacing measures a frame before
  // its present either way, so the show clock and the afterimage weight do not depend on it.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  int width = windowWidth_;
  int height = windowHeight_;
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  SDL_DisplayMode desktop;
  if (fullScreen_ && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    // Created at the desktop's size, so the window covers the screen even where no window
    // manager honours the full-screen request.
    width = desktop.w;
    height = desktop.h;
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
  }
  window_ = SDL_CreateWindow("tewsel team demo / hollowmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (window_ == nullptr) Fail("cannot open a window");
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) Fail("cannot draw into the window");
  // Keeps 4:3 at any window size, bars around; also after a resize or Alt+Enter.
  SDL_RenderSetLogicalSize(renderer_, engine::FrameWidth, engine::FrameHeight);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               engine::FrameWidth, engine::FrameHeight);
  if (texture_ == nullptr) Fail("cannot create the frame texture");
  overlay_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               engine::FrameWidth, engine::FrameHeight);
  if (overlay_ == nullptr) Fail("cannot create the overlay texture");
  SDL_SetTextureBlendMode(overlay_, SDL_BLENDMODE_BLEND);
  SDL_ShowCursor(SDL_DISABLE);
}

SdlDisplay::~SdlDisplay() {
  if (overlay_ != nullptr) SDL_DestroyTexture(overlay_);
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
  if (!overlayText_.empty()) {
    const SDL_Rect used{0, 0, overlayWidth_, overlayHeight_};
    const SDL_Rect place{OverlayPlace, OverlayPlace, overlayWidth_, overlayHeight_};
    SDL_RenderCopy(renderer_, overlay_, &used, &place);
  }
  SDL_RenderPresent(renderer_);
}

void SdlDisplay::ShowOverlay(std::string_view text) {
  if (text == overlayText_) return;
  overlayText_ = text;
  if (!overlayText_.empty()) DrawOverlayText();
}

void SdlDisplay::DrawOverlayText() {
  int lines = 0, columns = 0;
  for (size_t start = 0; start < overlayText_.size(); ++lines) {
    const size_t end = std::min(overlayText_.find('\n', start), overlayText_.size());
    columns = std::max(columns, static_cast<int>(end - start));
    start = end + 1;
  }
  overlayWidth_ = std::min(columns * GlyphWidth + 2 * OverlayMargin, engine::FrameWidth - OverlayPlace);
  overlayHeight_ = std::min(lines * GlyphHeight + 2 * OverlayMargin, engine::FrameHeight - OverlayPlace);
  const SDL_Rect used{0, 0, overlayWidth_, overlayHeight_};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(overlay_, &used, &pixels, &pitch) != 0) return;
  auto pixel = [&](int x, int y) -> Uint32& { return reinterpret_cast<Uint32*>(static_cast<uint8_t*>(pixels) + y * pitch)[x]; };
  for (int y = 0; y < overlayHeight_; ++y) std::fill_n(&pixel(0, y), overlayWidth_, OverlayPaper);
  int x = OverlayMargin, y = OverlayMargin;
  for (const char character : overlayText_) {
    if (character == '\n') {
      x = OverlayMargin;
      y += GlyphHeight;
      continue;
    }
    const FixedGlyph& glyph = GlyphOf(character);
    for (int row = 0; row < GlyphHeight && y + row < overlayHeight_; ++row) {
      for (int column = 0; column < GlyphWidth && x + column < overlayWidth_; ++column) {
        if ((glyph[row] >> column) & 1) pixel(x + column, y + row) = OverlayInk;
      }
    }
    x += GlyphWidth;
  }
  SDL_UnlockTexture(overlay_);
}

void SdlDisplay::ToggleFullScreen() {
  fullScreen_ = !fullScreen_;
  if (fullScreen_) {
    // Covers the desktop itself too, for window managers (or none) that ignore the request.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &desktop) == 0) {
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, 0, 0);
      SDL_SetWindowSize(window_, desktop.w, desktop.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowWidth_, windowHeight_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

InputEvents SdlDisplay::PumpEvents() {
  InputEvents events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) events.quit = true;
    if (event.type == SDL_KEYDOWN && IsAltEnter(event.key)) ToggleFullScreen();
    if (event.type == SDL_KEYDOWN) AddKey(events, KeyOf(event.key));
    if (event.type == SDL_TEXTINPUT && event.text.text[1] == '\0') AddKey(events, event.text.text[0]);
  }
  return events;
}

}  // namespace hm::platform
