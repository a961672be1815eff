// Live screenshots: each frame handed over is copied with its palette at once, and a worker
// thread writes it as DIR/hollowmere-TTTTTT.png (TTTTTT the show time in ms), an 8-bit
// indexed 640x480 PNG like the offline frames. An existing file is never overwritten: the
// name gets "-2", "-3", ... When DIR cannot be written and there is a fallback folder (the
// user's Pictures folder on Windows), this shot and the rest go there, with one warning
// saying where. A file that cannot be written gives one warning line.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/display.h"

namespace hm::output {

// "hollowmere-001234.png" for 1234 ms; copy 2 and on: "hollowmere-001234-2.png".
std::string ScreenshotFileName(int32_t showTime, int copy);

class ScreenshotWriter : public platform::Display {
 public:
  explicit ScreenshotWriter(std::filesystem::path folder, std::filesystem::path fallbackFolder = {});
  // Writes what is still queued, then ends the worker.
  ~ScreenshotWriter() override;
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  // Queues a copy of the frame and its palette; returns without waiting for the file.
  void Present(int32_t showTime, const uint8_t* frame, const platform::Palette& palette) override;
  platform::InputEvents PumpEvents() override { return {}; }

 private:
  struct Shot {
    int32_t showTime;
    std::vector<uint8_t> pixels;
    platform::Palette palette;
  };
  void WriteQueuedShots();
  void Write(const Shot& shot);

  std::filesystem::path folder_;          // the worker's: where the next shot goes
  std::filesystem::path fallbackFolder_;  // the worker's: where shots go if folder_ fails; empty: none
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<Shot> shots_;
  bool stopping_ = false;
  std::thread worker_;  // last: starts once everything above is ready
};

}  // namespace hm::output
