// The video export: ffmpeg started with an argument vector (no shell) in a process group of
// its own, fed the frames as palette indices with their palette through a pipe that holds a
// few frames, so the next frames are drawn while ffmpeg encodes; SIGINT and SIGTERM stop it
// between frames.
#include "output/video_export.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "engine/frame_buffers.h"

extern char** environ;

namespace hm::output {

namespace fs = std::filesystem;

namespace {

// ffmpeg's rawvideo "pal8": the indices, then 256 colours as native 32-bit 0xAARRGGBB.
constexpr size_t PaletteBytes = 256 * sizeof(uint32_t);
constexpr size_t PacketBytes = engine::FramePixels + PaletteBytes;

// The pipe's room, a few frames: drawing goes on while ffmpeg reads and encodes. Linux lets
// anyone have 1 MiB (fs.pipe-max-size); with less the export is only slower.
constexpr int PipeBytes = 1 << 20;

// H.264's speed and quality: chosen by the structural similarity to the lossless frames
// (README, Performance): at least as close as CRF 18 at the medium preset, in a third of the time.
constexpr const char* H264Preset = "superfast";
constexpr const char* H264Quality = "18";
// VP9's: constant quality, multithreaded rows, the "good" deadline at its faster end.
constexpr const char* Vp9Quality = "30";
constexpr const char* Vp9Speed = "4";
constexpr const char* OpusBitRate = "160k";

// The signal that asked the export to stop, 0 while none did.
volatile std::sig_atomic_t PendingSignal = 0;

extern "C" void NoteStopSignal(int signalNumber) { PendingSignal = signalNumber; }

std::string SystemError(int error) { return std::strerror(error); }

// "43.600" for 43600 ms.
std::string Seconds(int32_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%03d", static_cast<int>(ms / 1000), static_cast<int>(ms % 1000));
  return text;
}

// ffmpeg reads names as URLs ("a:b.mp4" would be protocol "a"): the file protocol says it is a file.
std::string FileUrl(const fs::path& file) { return "file:" + file.string(); }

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
  if (fs::is_directory(file, error)) throw std::runtime_error(file.string() + ": is a folder; --export needs a file name");
  std::string name = ".";
  name += file.filename().string() + ".partial-" + std::to_string(getpid());
  const fs::path partial = file.parent_path() / name;
  const int descriptor = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) throw std::runtime_error(file.string() + ": cannot be written (" + SystemError(errno) + ")");
  close(descriptor);
  return partial;
}

}  // namespace

ExportInterrupted::ExportInterrupted(const fs::path& file, int signalNumber)
    : std::runtime_error(std::string("interrupted; ") + file.string() + " was not written"),
      signalNumber_(signalNumber) {}

VideoExport::SignalGuard::SignalGuard() {
  PendingSignal = 0;
  struct sigaction stop {};
  stop.sa_handler = NoteStopSignal;  // no SA_RESTART: a blocked write or wait returns EINTR
  sigemptyset(&stop.sa_mask);
  sigaction(SIGINT, &stop, &oldInterrupt_);
  sigaction(SIGTERM, &stop, &oldTerminate_);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &oldPipe_);
}

VideoExport::SignalGuard::~SignalGuard() {
  sigaction(SIGINT, &oldInterrupt_, nullptr);
  sigaction(SIGTERM, &oldTerminate_, nullptr);
  sigaction(SIGPIPE, &oldPipe_, nullptr);
}

VideoExport::VideoExport(VideoExportSettings settings)
    : settings_(std::move(settings)),
      partialFile_(CreatePartialFile(settings_.file)),
      packet_(PacketBytes),
      progress_(settings_.frameCount, stderr, isatty(STDERR_FILENO) == 1) {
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
  if (pipe_ >= 0) close(pipe_);
  if (ffmpeg_ > 0) {
    kill(ffmpeg_, SIGKILL);
    while (waitpid(ffmpeg_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  std::error_code error;
  if (!finished_) fs::remove(partialFile_, error);
}

void VideoExport::StartFfmpeg() {
  const std::vector<std::string> arguments = FfmpegArguments(settings_, partialFile_);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe to ffmpeg (" + SystemError(errno) + ")");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  // Its own process group, so Ctrl+C reaches only the player, which then stops ffmpeg itself;
  // and the default handling of the signals the player catches or ignores.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int signalNumber : {SIGINT, SIGTERM, SIGPIPE}) sigaddset(&defaults, signalNumber);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  const int error = posix_spawnp(&ffmpeg_, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[0]);
  if (error != 0) {
    close(ends[1]);
    ffmpeg_ = -1;
    if (error == ENOENT) {
      throw std::runtime_error("--export needs the ffmpeg command, which was not found (install the ffmpeg package)");
    }
    throw std::runtime_error("ffmpeg cannot be started (" + SystemError(error) + ")");
  }
  pipe_ = ends[1];
  fcntl(pipe_, F_SETPIPE_SZ, PipeBytes);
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
  while (size > 0) {
    const ssize_t written = write(pipe_, bytes, size);
    if (written < 0 && errno == EINTR) {
      ThrowIfInterrupted();
      continue;
    }
    if (written < 0) ThrowFfmpegFailed(EndFfmpeg());  // ffmpeg has stopped reading
    bytes += written;
    size -= static_cast<size_t>(written);
  }
}

void VideoExport::ThrowIfInterrupted() const {
  if (PendingSignal != 0) throw ExportInterrupted(settings_.file, PendingSignal);
}

int VideoExport::EndFfmpeg() {
  close(pipe_);
  pipe_ = -1;
  int status = 0;
  while (waitpid(ffmpeg_, &status, 0) < 0) {
    if (errno != EINTR) return -1;
    ThrowIfInterrupted();
  }
  ffmpeg_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void VideoExport::ThrowFfmpegFailed(int status) {
  progress_.End();
  throw std::runtime_error(settings_.file.string() + ": not written; ffmpeg failed" +
                           (status >= 0 ? " with exit status " + std::to_string(status) : std::string()));
}

void VideoExport::Finish() {
  const int status = EndFfmpeg();
  if (status != 0) ThrowFfmpegFailed(status);
  progress_.End();
  std::error_code error;
  fs::rename(partialFile_, settings_.file, error);
  if (error) throw std::runtime_error(settings_.file.string() + ": cannot be written (" + error.message() + ")");
  finished_ = true;
}

}  // namespace hm::output
