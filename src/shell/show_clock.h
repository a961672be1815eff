// The show clock in its two modes. Live: a monotonic millisecond clock, each frame held
// to at least 40 ms (a sleep, then a short spin). Offline: frame k is at from + 40k ms and
// takes exactly 40.0 ms, with no waiting, so runs are repeatable byte for byte.
#pragma once

#include <chrono>
#include <cstdint>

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

class LiveClock : public ShowClock {
 public:
  // The show clock reads startMs now.
  explicit LiveClock(int32_t startMs);
  int32_t BeginFrame() override;
  double EndFrame() override;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point showStart_;
  Clock::time_point frameStart_;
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
