// The show clock in its two modes. Live: a monotonic millisecond clock, each frame held
// to at least 40 ms (a sleep, then a short spin), that the authoring keys can pause, resume
// and move. Offline: frame k is at from + 40k ms and takes exactly 40.0 ms, with no
// waiting, so runs are repeatable byte for byte.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace hm::shell {

inline constexpr double FrameMs = 40.0;  // the shortest frame

class ShowClock {
 public:
  virtual ~ShowClock() = default;
  // Starts a frame and returns its show time, ms.
  virtual int32_t BeginFrame() = 0;
  // Waits until at least 40 ms have passed since BeginFrame; returns the elapsed ms.
  virtual double EndFrame() = 0;
};

// Reads a monotonic clock in ms from an arbitrary origin. The live clock reads the steady
// clock; tests hand it one they move themselves.
using TimeSource = std::function<double()>;
double SteadyMilliseconds();

class LiveClock : public ShowClock {
 public:
  // The show clock reads startMs now.
  explicit LiveClock(int32_t startMs, TimeSource now = SteadyMilliseconds);
  int32_t BeginFrame() override;
  double EndFrame() override;
  // Notes that the frame's drawing is done (EndFrame does it too when not told) and returns
  // how long the frame may still sleep before the short spin that ends its hold, ms.
  double EndDrawing();

  // The show time at this moment, ms, exact and truncated; it stands still while paused.
  double ShowMsNow() const;
  int32_t ShowTimeNow() const;
  void Pause();
  void Resume();
  bool Paused() const { return pausedAtMs_.has_value(); }
  // The show time reads showMs now; a paused clock stays paused there.
  void Seek(double showMs);

  // Of the last frame: the time from BeginFrame to EndFrame's call (the drawing), and the
  // elapsed time EndFrame returned, ms.
  double LastDrawMs() const { return lastDrawMs_; }
  double LastFrameMs() const { return lastFrameMs_; }

 private:
  double ShowMsAt(double sourceMs) const;

  TimeSource now_;
  double showOriginMs_;              // source time at which the show time was 0
  std::optional<double> pausedAtMs_; // the show time held while paused
  double frameStartMs_ = 0;
  std::optional<double> holdEndMs_;  // when the last frame's hold ended, until the next begins
  bool drawingEnded_ = false;
  double lastDrawMs_ = 0;
  double lastFrameMs_ = FrameMs;
};

class OfflineClock : public ShowClock {
 public:
  explicit OfflineClock(int32_t fromMs) : nextTime_(fromMs) {}
  int32_t BeginFrame() override;
  double EndFrame() override { return FrameMs; }

 private:
  int32_t nextTime_;
};

// Milliseconds elapsed since `since` on the monotonic clock.
double MillisecondsSince(std::chrono::steady_clock::time_point since);

}  // namespace hm::shell
