// The null backend: a display and a music player that only count what they were asked to
// do. Used by tests, and by offline runs for the music.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/music.h"

namespace hm::platform {

class NullDisplay : public Display {
 public:
  void Present(int32_t showTime, const uint8_t* frame, const Palette& palette) override;
  InputEvents PumpEvents() override;
  void ShowOverlay(std::string_view text) override { overlay = text; }

  std::vector<int32_t> presentedTimes;  // show time of every present, in order
  Palette lastPalette{};
  InputEvents queuedEvents;             // returned by the next PumpEvents, then cleared
  std::string overlay;                  // the last overlay text
};

class NullMusic : public Music {
 public:
  void Play(const uint8_t* data, size_t size, int32_t startMs) override;
  void Pause() override { paused = true; }
  void Resume() override { paused = false; }
  void Seek(double ms) override { seekedToMs.push_back(ms); }
  std::optional<double> PositionMs() const override { return std::nullopt; }
  void Stop() override;

  int playCount = 0;
  size_t playedSize = 0;
  int32_t playedFromMs = 0;
  bool paused = false;
  std::vector<double> seekedToMs;   // every seek, in order
  bool stopped = false;
};

}  // namespace hm::platform
