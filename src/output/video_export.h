// Video export: the offline frames, each with its palette, through a pipe into the ffmpeg
// command, which scales them with nearest-neighbour, encodes them and muxes in the show's
// music: H.264 with the MP3 copied in an MP4, MOV or Matroska file, or VP9 with Opus in a
// WebM file, as the file name's ending asks. The video is written under a temporary name
// beside the target and renamed only when ffmpeg succeeds, so a failed or interrupted export
// leaves no partial file and never replaces an existing one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "output/export_progress.h"
#include "platform/child_process.h"
#include "platform/display.h"
#include "platform/stop_requests.h"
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

// Thrown when a stop request (Ctrl+C, SIGTERM; platform/stop_requests.h) stops an export; the
// partial file is gone by then.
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
  void StartFfmpeg();
  void WriteToFfmpeg(const uint8_t* bytes, size_t size);
  void ThrowIfInterrupted() const;
  // Ends the stream and waits for ffmpeg to exit. Returns its exit status, or -1 when it did
  // not exit normally.
  int EndFfmpeg();
  [[noreturn]] void ThrowFfmpegFailed(int status);

  VideoExportSettings settings_;
  std::filesystem::path partialFile_;
  platform::StopRequestWatch stopRequests_;
  std::optional<platform::ChildProcess> ffmpeg_;
  bool finished_ = false;
  std::vector<uint8_t> packet_;  // one frame as ffmpeg reads it: 640x480 indices, then 256 colours
  ExportProgress progress_;
};

}  // namespace hm::output
