// Live and offline show clocks, and the live frame pacing.
#include "shell/show_clock.h"

#include <thread>

namespace hm::shell {

double MillisecondsSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

LiveClock::LiveClock(int32_t startMs)
    : showStart_(Clock::now() - std::chrono::milliseconds(startMs)), frameStart_(showStart_) {}

int32_t LiveClock::BeginFrame() {
  frameStart_ = Clock::now();
  return static_cast<int32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(frameStart_ - showStart_).count());
}

double LiveClock::EndFrame() {
  // Sleep through most of the wait, then spin: a sleep may overshoot by a millisecond or two.
  constexpr double SpinMs = 2.0;
  const double left = FrameMs - SpinMs - MillisecondsSince(frameStart_);
  if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
  double elapsed = MillisecondsSince(frameStart_);
  while (elapsed < FrameMs) elapsed = MillisecondsSince(frameStart_);
  return elapsed;
}

int32_t OfflineClock::BeginFrame() {
  const int32_t now = nextTime_;
  nextTime_ += static_cast<int32_t>(FrameMs);
  return now;
}

}  // namespace hm::shell
