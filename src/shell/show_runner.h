// The two ways to run the show: live in a window with music, or offline into a frame sink.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/display.h"
#include "platform/music.h"
#include "shell/show_clock.h"

namespace hm::shell {

struct LiveOptions {
  int32_t startMs = 0;                       // where the show clock and the music start
  bool loop = false;                         // start again from 0 at the show's end
  platform::Display* screenshots = nullptr;  // receives the presented frame on F12
};

// Plays the show from startMs: start-up with the loading screen and its hold, then frames
// until the show ends (or, looping, until Esc), Esc is pressed or the window is closed;
// the live keys of LiveSession work throughout. The music stops at the end.
void RunLive(platform::Display& display, platform::Music& music, const LiveOptions& options);

struct OfflineRange {
  int32_t fromMs = 0;                // ShowTime of the first frame
  std::optional<int32_t> toMs;       // last frame: the last whose ShowTime <= toMs; none: the show's end
};

// Renders frames from + 40k into the sink with exactly 40 ms each, no window, no sound, no
// waiting.
void RunOffline(platform::Display& sink, const OfflineRange& range);

// The frame loop of an offline run, after start-up: the clock starts at range.fromMs.
void RenderOfflineRange(OfflineClock& clock, platform::Display& sink, const OfflineRange& range);

// How many frames an offline run of the range presents: up to toMs, and never past the
// first frame after the show's end.
int32_t OfflineFrameCount(const OfflineRange& range);

}  // namespace hm::shell
