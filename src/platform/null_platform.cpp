// The null backend's bookkeeping.
#include "platform/null_platform.h"

namespace hm::platform {

void NullDisplay::Present(int32_t showTime, const uint8_t*, const Palette& palette) {
  presentedTimes.push_back(showTime);
  lastPalette = palette;
}

InputEvents NullDisplay::PumpEvents() {
  // Copied before the reset below, so queued input is delivered once and a second call returns no
  // events.
  InputEvents events = queuedEvents;
  queuedEvents = {};
  return events;
}

// Size and start are the latest call's; an earlier Stop leaves stopped true.
void NullMusic::Play(const uint8_t*, size_t size, int32_t startMs) {
  ++playCount;
  playedSize = size;
  playedFromMs = startMs;
}

void NullMusic::Stop() { stopped = true; }

}  // namespace hm::platform
