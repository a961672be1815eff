// The live show's authoring controls around the screen: Space pauses and resumes the show
// and the music, Left and Right move both one bar, F3 shows the overlay of the frame's
// facts over the presented picture, F12 takes a screenshot; every other key goes to
// HandleKey (Esc, the camera keys).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/extended.h"
#include "platform/display.h"
#include "platform/music.h"
#include "shell/show_clock.h"

namespace hm::shell {

inline constexpr common::Extended BarMs = 2723.125;  // one bar of the music; four beats

// What the overlay shows of a frame.
struct OverlayFacts {
  int32_t showTime = 0;              // ms
  double drawMs = 0;                 // the frame's drawing, before the hold
  int threads = 1;                   // how many threads paint the frames
  double frameMs = 0;                // the elapsed time the afterimage weight was made for
  int32_t afterimageWeight = 0;      // as the scene set it
  float paletteScale = 1.0f;
  float paletteOffset = 0.0f;
  std::optional<double> musicAheadMs;  // the music's position minus the show clock
  bool paused = false;
};

// The overlay's lines: slot and scene with t, ShowTime with bar.beat (both from 1), the
// frame's times, the afterimage weight given and used, the palette ramp, the music's lead.
std::string FormatOverlay(const OverlayFacts& facts);

// The show time one bar before or after showTimeMs, kept within 0..ShowLength.
double OneBarFrom(double showTimeMs, int direction);

// A display for the live run: presents on the screen, with the overlay when it is shown.
class LiveSession : public platform::Display {
 public:
  // screenshots receives a copy of the presented frame on F12; none: F12 does nothing.
  LiveSession(platform::Display& screen, platform::Music& music, LiveClock& clock, platform::Display* screenshots);

  void Present(int32_t showTime, const uint8_t* frame, const platform::Palette& palette) override;
  platform::InputEvents PumpEvents() override { return screen_.PumpEvents(); }

  // Handles what was typed since the last look. False once the show must end (Esc, or the
  // window was closed).
  bool HandlePendingEvents();
  // Handles one key; true when it ends the show.
  bool HandleLiveKey(char key);

  bool Paused() const { return clock_.Paused(); }
  void SetPaused(bool paused);
  // True once after a seek during a pause: the frame at the new time is to be drawn.
  bool TakeStepRequest();
  // Shows the last picture again with the frame's palette (while paused; the caller waits
  // a frame's time before the next look).
  void PresentHeldFrame();
  // Moves the show to showMs as a start there (--start) would find it: everything as at
  // start-up (the afterimage holding the loading screen), the clock and the music at showMs.
  void JumpTo(double showMs);
  // Starts the show over: JumpTo(0).
  void Restart() { JumpTo(0); }

 private:
  void TogglePause();
  void SeekOneBar(int direction);
  void TakeScreenshot();
  OverlayFacts CurrentFacts() const;

  platform::Display& screen_;
  platform::Music& music_;
  LiveClock& clock_;
  platform::Display* screenshots_;
  bool overlayShown_ = false;
  bool stepRequested_ = false;
};

}  // namespace hm::shell
