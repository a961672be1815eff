// Video export: the offline frames, each with its palette, through a pipe into the ffmpeg
// command, which scales them with nearest-neighbour, encodes them and muxes in the show's
// music: H.264 with the MP3 copied in an MP4, MOV or Matroska file, or VP9 with Opus in a
// WebM file, as the file name's ending asks. The video is written under a temporary name
// beside the target and renamed only when ffmpeg succeeds, so a failed or interrupted export
// leaves no partial file and never replaces an existing one.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "output/export_progress.h"
#include "platform/display.h"
#include "shell/option_rules.h"
#include "shell/show_clock.h"

namespace hm::output {

inline constexpr int VideoFramesPerSecond = static_cast<int>(1000 / shell::FrameMs);  // one video frame per show frame

struct VideoExportSettings {
  std::filesystem::path file;   // the video to make
  shell::VideoContainer container = shell::VideoContainer::Mp4;
  int width = 0;                // pixels of the video picture, even
  int height = 0;               // pixels, even
  int32_t fromMs = 0;           // show time of the first frame, ms
  int32_t frameCount = 0;       // frames the run presents (for the progress line and the sound's length)
  std::filesystem::path music;  // the MP3 muxed in, cut to the frames' times; empty: no sound
};

// Thrown when SIGINT or SIGTERM stops an export; the partial file is gone by then.
class ExportInterrupted : public std::runtime_error {
 public:
  ExportInterrupted(const std::filesystem::path& file, int signalNumber);
  int signalNumber() const { return signalNumber_; }

 private:
  int signalNumber_;
};

class VideoExport : public platform::Display {
 public:
  // Starts ffmpeg on a temporary file beside settings.file. Throws std::runtime_error with a
  // one-line message when ffmpeg is missing or the file cannot be written there.
  explicit VideoExport(VideoExportSettings settings);
  // Without a successful Finish: stops ffmpeg and removes the temporary file.
  ~VideoExport() override;
  VideoExport(const VideoExport&) = delete;
  VideoExport& operator=(const VideoExport&) = delete;

  // Sends the frame and its palette to ffmpeg and updates the progress.
  void Present(int32_t showTime, const uint8_t* frame, const platform::Palette& palette) override;
  platform::InputEvents PumpEvents() override { return {}; }

  // Ends the stream, waits for ffmpeg and gives the video its name.
  void Finish();

 private:
  // SIGINT and SIGTERM are noted (and acted on between frames) while an export runs; SIGPIPE
  // is ignored so that an ffmpeg that stops shows as a failed write.
  class SignalGuard {
   public:
    SignalGuard();
    ~SignalGuard();
    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;

   private:
    struct sigaction oldInterrupt_ = {};
    struct sigaction oldTerminate_ = {};
    struct sigaction oldPipe_ = {};
  };

  void StartFfmpeg();
  void WriteToFfmpeg(const uint8_t* bytes, size_t size);
  void ThrowIfInterrupted() const;
  // Closes the pipe, so ffmpeg sees the end of the frames, and waits for it to exit. Returns
  // its exit status, or -1 when a signal ended it.
  int EndFfmpeg();
  [[noreturn]] void ThrowFfmpegFailed(int status);

  VideoExportSettings settings_;
  std::filesystem::path partialFile_;
  SignalGuard signals_;
  pid_t ffmpeg_ = -1;
  int pipe_ = -1;
  bool finished_ = false;
  std::vector<uint8_t> packet_;  // one frame as ffmpeg reads it: 640x480 indices, then 256 colours
  ExportProgress progress_;
};

}  // namespace hm::output
