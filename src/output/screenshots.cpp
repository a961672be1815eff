// The screenshot queue and its writing thread.
#include "output/screenshots.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include "common/diagnostics.h"
#include "engine/frame_buffers.h"
#include "output/png_frames.h"
#include "platform/files.h"

namespace hm::output {

namespace fs = std::filesystem;

namespace {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Creates the first free name for the shot ("x": never opens an existing file).
FileHandle CreateFreeFile(const fs::path& folder, int32_t showTime, fs::path& chosen) {
  // A second shot at 134500 ms finds hollowmere-134500.png taken and becomes
  // hollowmere-134500-2.png. Any failure other than an existing name ends the search with a null
  // handle, since further names would not help.
  for (int copy = 1;; ++copy) {
    chosen = folder / ScreenshotFileName(showTime, copy);
    FileHandle file(platform::CreateNewFile(chosen), std::fclose);
    if (file || errno != EEXIST) return file;
  }
}

}  // namespace

std::string ScreenshotFileName(int32_t showTime, int copy) {
  char name[48];
  if (copy <= 1) {
    std::snprintf(name, sizeof name, "hollowmere-%06d.png", static_cast<int>(showTime));
  } else {
    std::snprintf(name, sizeof name, "hollowmere-%06d-%d.png", static_cast<int>(showTime), copy);
  }
  return name;
}

// The thread starts inside the initialiser list and uses the queue at once, so the members it
// touches have to be initialised before worker_, in declaration order.
ScreenshotWriter::ScreenshotWriter(fs::path folder, fs::path fallbackFolder)
    : folder_(std::move(folder)), fallbackFolder_(std::move(fallbackFolder)), worker_([this] { WriteQueuedShots(); }) {}

ScreenshotWriter::~ScreenshotWriter() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  queued_.notify_one();
  // Waits for the worker, which first writes every shot still queued.
  worker_.join();
}

void ScreenshotWriter::Present(int32_t showTime, const uint8_t* frame, const platform::Palette& palette) {
  // The pixels are copied, so the caller may reuse its frame on return; copying before locking
  // keeps the lock short.
  Shot shot{showTime, std::vector<uint8_t>(frame, frame + engine::FramePixels), palette};
  {
    const std::lock_guard lock(mutex_);
    shots_.push_back(std::move(shot));
  }
  queued_.notify_one();
}

void ScreenshotWriter::WriteQueuedShots() {
  std::unique_lock lock(mutex_);
  while (true) {
    // The condition also covers spurious wake-ups and shots queued while the worker was busy
    // writing.
    queued_.wait(lock, [this] { return stopping_ || !shots_.empty(); });
    if (shots_.empty()) return;  // stopping, and nothing left to write
    const Shot shot = std::move(shots_.front());
    shots_.pop_front();
    // Writing happens without the lock, so Present never waits for the disk.
    lock.unlock();
    Write(shot);
    lock.lock();
  }
}

void ScreenshotWriter::Write(const Shot& shot) {
  fs::path file;
  FileHandle out = CreateFreeFile(folder_, shot.showTime, file);
  if (!out && !fallbackFolder_.empty()) {
    // Saved now, because the attempt in the fallback folder can overwrite errno.
    const std::string reason = std::strerror(errno);
    fs::path fallbackFile;
    if (FileHandle fallbackOut = CreateFreeFile(fallbackFolder_, shot.showTime, fallbackFile)) {
      common::Warn(folder_.string() + ": cannot be written (" + reason + "); screenshots go to " +
                   fallbackFolder_.string());
      // The switch is lasting and happens once: later shots go straight to the new folder, and the
      // emptied fallback prevents a second try.
      folder_ = std::exchange(fallbackFolder_, {});
      out = std::move(fallbackOut);
      file = fallbackFile;
    }
  }
  if (!out) {
    common::Warn(file.string() + ": cannot be written (" + std::strerror(errno) + "); no screenshot taken");
    return;
  }
  try {
    // Failures are caught here because an exception leaving the thread's function would end the
    // whole program.
    WriteIndexedPng(out.get(), file, shot.pixels.data(), engine::FrameWidth, engine::FrameHeight, shot.palette);
  } catch (const std::runtime_error& error) {
    common::Warn(std::string(error.what()) + "; the screenshot is incomplete");
  }
}

}  // namespace hm::output
