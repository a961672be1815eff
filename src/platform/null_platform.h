// The null backend: a display and a music player that only count what they were asked to
// do. Used by tests, and by offline runs for the music.
#pragma once

#include <vector>

#include "platform/display.h"
#include "platform/music.h"

namespace hm::platform {

class NullDisplay : public Display {
 public:
  void Present(int32_t showTime, const uint8_t* frame, const Palette& palette) override;
  InputEvents PumpEvents() override;

  std::vector<int32_t> presentedTimes;  // show time of every present, in order
  Palette lastPalette{};
  InputEvents queuedEvents;             // returned by the next PumpEvents, then cleared
};

class NullMusic : public Music {
 public:
  void Play(const uint8_t* data, size_t size, int32_t startMs) override;
  void Stop() override;

  int playCount = 0;
  size_t playedSize = 0;
  int32_t playedFromMs = 0;
  bool stopped = false;
};

}  // namespace hm::platform
