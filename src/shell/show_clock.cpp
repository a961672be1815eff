// Live and offline show clocks, and the live frame pacing.
#include "shell/show_clock.h"

#include <cmath>
#include <thread>

#include "common/numbers.h"

namespace hm::shell {

double MillisecondsSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

double SteadyMilliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

LiveClock::LiveClock(int32_t startMs, TimeSource now) : now_(std::move(now)), showOriginMs_(now_() - startMs) {}

double LiveClock::ShowMsAt(double sourceMs) const { return pausedAtMs_ ? *pausedAtMs_ : sourceMs - showOriginMs_; }

double LiveClock::ShowMsNow() const { return ShowMsAt(now_()); }

int32_t LiveClock::ShowTimeNow() const { return common::TruncToInt(ShowMsNow()); }

void LiveClock::Pause() {
  if (!pausedAtMs_) pausedAtMs_ = now_() - showOriginMs_;
}

void LiveClock::Resume() {
  if (!pausedAtMs_) return;
  showOriginMs_ = now_() - *pausedAtMs_;
  pausedAtMs_.reset();
}

void LiveClock::Seek(double showMs) {
  if (pausedAtMs_) {
    pausedAtMs_ = showMs;
  } else {
    showOriginMs_ = now_() - showMs;
  }
}

// A frame that follows straight on from the last one starts where that one's hold ended, so
// that presenting it (and handling the keys) counts into the next frame's 40 ms and frames
// come every 40 ms, not every 40 ms plus the present. After a pause or a slow frame the
// frame starts now.
int32_t LiveClock::BeginFrame() {
  const double now = now_();
  frameStartMs_ = holdEndMs_ && now - *holdEndMs_ < FrameMs ? *holdEndMs_ : now;
  holdEndMs_.reset();
  return common::TruncToInt(ShowMsAt(frameStartMs_));
}

// The end of a frame's hold is spun, not slept: a sleep may overshoot by a millisecond or two.
constexpr double SpinMs = 2.0;

double LiveClock::EndDrawing() {
  lastDrawMs_ = now_() - frameStartMs_;
  drawingEnded_ = true;
  return FrameMs - SpinMs - lastDrawMs_;
}

double LiveClock::EndFrame() {
  if (!drawingEnded_) EndDrawing();
  drawingEnded_ = false;
  const double left = FrameMs - SpinMs - (now_() - frameStartMs_);
  if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
  double elapsed = now_() - frameStartMs_;
  while (elapsed < FrameMs) elapsed = now_() - frameStartMs_;
  lastFrameMs_ = elapsed;
  holdEndMs_ = frameStartMs_ + elapsed;
  return elapsed;
}

int32_t OfflineClock::BeginFrame() {
  const int32_t now = nextTime_;
  nextTime_ += static_cast<int32_t>(FrameMs);
  return now;
}

}  // namespace hm::shell
