// The video export: ffmpeg started from an argument vector (no shell) as a child program
// (platform/child_process.h), fed the frames as palette indices with their palette through a
// pipe that holds a few frames, so the next frames are drawn while ffmpeg encodes; Ctrl+C and
// SIGTERM (platform/stop_requests.h) stop it between frames.
#include "output/video_export.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/frame_buffers.h"
#include "platform/files.h"
#include "platform/program_start.h"
#include "platform/utf8_paths.h"

namespace hm::output {

namespace fs = std::filesystem;

namespace {

// ffmpeg's rawvideo "pal8": the indices, then 256 colours as native 32-bit 0xAARRGGBB.
constexpr size_t PaletteBytes = 256 * sizeof(uint32_t);
constexpr size_t PacketBytes = engine::FramePixels + PaletteBytes;

// The pipe's room, a few frames: drawing goes on while ffmpeg reads and encodes. Linux lets
// anyone have 1 MiB (fs.pipe-max-size), Windows takes the size asked for; with less the
// export is only slower.
constexpr size_t PipeBytes = 1 << 20;

// H.264's speed and quality: chosen by the structural similarity to the lossless frames
// (docs/video-export.md): at least as close as CRF 18 at the medium preset, in a third of the time.
constexpr const char* H264Preset = "superfast";
constexpr const char* H264Quality = "18";
// VP9's: constant quality, multithreaded rows, the "good" deadline at its faster end.
constexpr const char* Vp9Quality = "30";
constexpr const char* Vp9Speed = "4";
constexpr const char* OpusBitRate = "160k";

using platform::Utf8FromPath;

// "43.600" for 43600 ms.
std::string Seconds(int32_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%03d", static_cast<int>(ms / 1000), static_cast<int>(ms % 1000));
  return text;
}

// ffmpeg reads names as URLs ("a:b.mp4" would be protocol "a"): the file protocol says it is
// a file. ffmpeg takes file names as UTF-8 on every system.
std::string FileUrl(const fs::path& file) { return "file:" + Utf8FromPath(file); }

// The encoders, the sound's treatment and the muxer for the container.
std::vector<std::string> EncodingArguments(shell::VideoContainer container, bool sound) {
  using shell::VideoContainer;
  if (container == VideoContainer::WebM) {
    std::vector<std::string> arguments = {"-c:v", "libvpx-vp9", "-crf", Vp9Quality, "-b:v", "0", "-deadline", "good",
                                          "-cpu-used", Vp9Speed, "-row-mt", "1", "-pix_fmt", "yuv420p"};
    if (sound) arguments.insert(arguments.end(), {"-map", "1:a", "-c:a", "libopus", "-b:a", OpusBitRate});
    arguments.insert(arguments.end(), {"-f", "webm"});
    return arguments;
  }
  std::vector<std::string> arguments = {"-c:v", "libx264", "-preset", H264Preset, "-crf", H264Quality, "-pix_fmt",
                                        "yuv420p"};
  if (sound) arguments.insert(arguments.end(), {"-map", "1:a", "-c:a", "copy"});
  if (container == VideoContainer::Matroska) {
    arguments.insert(arguments.end(), {"-f", "matroska"});
  } else {
    arguments.insert(arguments.end(),
                     {"-movflags", "+faststart", "-f", container == VideoContainer::Mov ? "mov" : "mp4"});
  }
  return arguments;
}

std::vector<std::string> FfmpegArguments(const VideoExportSettings& settings, const fs::path& output) {
  const bool sound = !settings.music.empty();
  std::vector<std::string> arguments = {
      "ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
      "-f", "rawvideo", "-pixel_format", "pal8",
      "-video_size", std::to_string(engine::FrameWidth) + "x" + std::to_string(engine::FrameHeight),
      "-framerate", std::to_string(VideoFramesPerSecond), "-i", "pipe:0"};
  if (sound) {
    // Cut on input, so the sound starts with the first frame and lasts as long as the frames.
    const int32_t lengthMs = settings.frameCount * static_cast<int32_t>(shell::FrameMs);
    arguments.insert(arguments.end(),
                     {"-ss", Seconds(settings.fromMs), "-t", Seconds(lengthMs), "-i", FileUrl(settings.music)});
  }
  arguments.insert(arguments.end(),
                   {"-map", "0:v", "-vf",
                    "scale=" + std::to_string(settings.width) + ":" + std::to_string(settings.height) + ":flags=neighbor"});
  const std::vector<std::string> encoding = EncodingArguments(settings.container, sound);
  arguments.insert(arguments.end(), encoding.begin(), encoding.end());
  arguments.push_back(FileUrl(output));
  return arguments;
}

// ".NAME.partial-PID" beside the target, made here so that nothing else is overwritten.
fs::path CreatePartialFile(const fs::path& file) {
  std::error_code error;
  if (fs::is_directory(file, error)) throw std::runtime_error(Utf8FromPath(file) + ": is a folder; --export needs a file name");
  fs::path partial = file.parent_path() / ".";
  partial += file.filename();
  partial += ".partial-" + std::to_string(platform::ProcessId());
  std::FILE* created = platform::CreateNewFile(partial);
  if (created == nullptr) throw std::runtime_error(Utf8FromPath(file) + ": cannot be written (" + std::strerror(errno) + ")");
  std::fclose(created);
  return partial;
}

}  // namespace

ExportInterrupted::ExportInterrupted(const fs::path& file, int signalNumber)
    : std::runtime_error("interrupted; " + Utf8FromPath(file) + " was not written"), signalNumber_(signalNumber) {}

VideoExport::VideoExport(VideoExportSettings settings)
    : settings_(std::move(settings)),
      partialFile_(CreatePartialFile(settings_.file)),
      packet_(PacketBytes),
      progress_(settings_.frameCount, stderr, platform::IsTerminal(stderr)) {
  std::error_code error;
  if (!settings_.music.empty() && !fs::exists(settings_.music, error)) settings_.music.clear();  // start-up warns
  try {
    StartFfmpeg();
  } catch (...) {
    fs::remove(partialFile_, error);
    throw;
  }
}

VideoExport::~VideoExport() {
  progress_.End();
  ffmpeg_.reset();  // killed and reaped first: Windows removes no file that a running program holds open
  std::error_code error;
  if (!finished_) fs::remove(partialFile_, error);
}

void VideoExport::StartFfmpeg() {
  try {
    ffmpeg_.emplace(FfmpegArguments(settings_, partialFile_), PipeBytes);
  } catch (const platform::ProgramNotFound&) {
    throw std::runtime_error("--export needs the ffmpeg command, which was not found (" +
                             platform::HowToProvideProgram("ffmpeg") + ")");
  }
}

void VideoExport::Present(int32_t, const uint8_t* frame, const platform::Palette& palette) {
  ThrowIfInterrupted();
  std::memcpy(packet_.data(), frame, engine::FramePixels);
  uint8_t* colours = packet_.data() + engine::FramePixels;
  for (const platform::PaletteEntry& entry : palette) {
    const uint32_t colour = 0xFF000000u | uint32_t{entry.red} << 16 | uint32_t{entry.green} << 8 | entry.blue;
    std::memcpy(colours, &colour, sizeof colour);
    colours += sizeof colour;
  }
  WriteToFfmpeg(packet_.data(), packet_.size());
  progress_.FrameDone();
}

void VideoExport::WriteToFfmpeg(const uint8_t* bytes, size_t size) {
  switch (ffmpeg_->Write(bytes, size)) {
    case platform::PipeWrite::Done:
      return;
    case platform::PipeWrite::Interrupted:
      ThrowIfInterrupted();
      return;
    case platform::PipeWrite::ChildStopped:
      ThrowFfmpegFailed(EndFfmpeg());
  }
}

void VideoExport::ThrowIfInterrupted() const {
  if (const int signalNumber = platform::PendingStopRequest(); signalNumber != 0) {
    throw ExportInterrupted(settings_.file, signalNumber);
  }
}

int VideoExport::EndFfmpeg() {
  const std::optional<int> status = ffmpeg_->EndInputAndWait();
  if (!status) ThrowIfInterrupted();  // a stop request came while ffmpeg finished
  return status.value_or(-1);
}

void VideoExport::ThrowFfmpegFailed(int status) {
  // On Windows Ctrl+Break reaches ffmpeg too, which then stops: that is an interruption.
  ThrowIfInterrupted();
  progress_.End();
  throw std::runtime_error(Utf8FromPath(settings_.file) + ": not written; ffmpeg failed" +
                           (status >= 0 ? " with exit status " + std::to_string(status) : std::string()));
}

void VideoExport::Finish() {
  const int status = EndFfmpeg();
  if (status != 0) ThrowFfmpegFailed(status);
  progress_.End();
  std::error_code error;
  fs::rename(partialFile_, settings_.file, error);
  if (error) throw std::runtime_error(Utf8FromPath(settings_.file) + ": cannot be written (" + error.message() + ")");
  finished_ = true;
}

}  // namespace hm::output
