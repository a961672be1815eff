// hollowmere's command line: parses the options, picks the data folder and hands over to
// the live player or to an offline writer.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/diagnostics.h"
#include "engine/painting.h"
#include "output/png_frames.h"
#include "output/screenshots.h"
#include "output/video_export.h"
#include "platform/files.h"
#include "platform/large_pages.h"
#include "platform/program_start.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_music.h"
#include "platform/sdl/sdl_paths.h"
#include "platform/utf8_paths.h"
#include "shell/bench.h"
#include "shell/data_folder.h"
#include "shell/option_rules.h"
#include "shell/show_runner.h"
#include "shell/startup.h"
#include "shell/timeline.h"

namespace fs = std::filesystem;
using namespace hm;

namespace {

constexpr int BadUsage = 2;

struct Options {
  std::optional<fs::path> data;
  bool windowed = false;
  int scale = 1;
  int32_t startMs = 0;
  bool loop = false;
  fs::path startFolder;  // the working directory the program was started in (screenshots)
  std::optional<fs::path> frames;
  std::optional<fs::path> exportFile;
  shell::FrameSize exportSize = shell::DefaultVideoSize;
  int32_t fromMs = 0;
  std::optional<int32_t> toMs;
  int every = 1;
  bool bench = false;
  bool json = false;
  int threads = engine::DefaultPaintingThreads();
};

int Fail(const std::string& message) {
  common::Say(message);
  platform::ShowEndingMessage(message);
  return BadUsage;
}

int PlayLive(const Options& options) {
  try {
    platform::SdlDisplay display({options.windowed, options.scale});
    platform::SdlMusic music;
    output::ScreenshotWriter screenshots(options.startFolder, platform::PicturesFolder());
    shell::RunLive(display, music, {options.startMs, options.loop, &screenshots});
  } catch (const std::runtime_error& error) {
    return Fail(std::string(error.what()) + "; to watch without a display, export a video with --export FILE.mp4");
  }
  return 0;
}

int RenderFrames(const Options& options) {
  try {
    output::PngFrameWriter writer(*options.frames, options.every);
    shell::RunOffline(writer, {options.fromMs, options.toMs});
  } catch (const std::runtime_error& error) {
    return Fail(error.what());
  }
  return 0;
}

int ExportVideo(const Options& options) {
  const shell::OfflineRange range{options.fromMs, options.toMs};
  try {
    output::VideoExport video({*options.exportFile, *shell::VideoContainerFor(*options.exportFile),
                               options.exportSize.width, options.exportSize.height, range.fromMs,
                               shell::OfflineFrameCount(range), fs::absolute(shell::MusicFile)});
    shell::RunOffline(video, range);
    video.Finish();
  } catch (const output::ExportInterrupted& interrupted) {
    common::Say(interrupted.what());
    return 128 + interrupted.signalNumber();
  } catch (const std::runtime_error& error) {
    return Fail(error.what());
  }
  return 0;
}

// Path options are read as UTF-8: a std::string would be taken in the system's narrow encoding.
std::function<void(const std::string&)> PathInto(std::optional<fs::path>& path) {
  return [&path](const std::string& text) { path = platform::PathFromUtf8(text); };
}

int RunBenchmark(const Options& options) {
  const shell::BenchResult result = shell::RunBench({options.fromMs, options.toMs});
  const std::string report = options.json ? shell::FormatBenchJson(result) : shell::FormatBenchTable(result);
  std::fputs(report.c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::ConnectToConsole();
  platform::PreferLargePagesForStaticBuffers();
  CLI::App app{"hollowmere: a real-time demo, tewsel team demo / hollowmere.\n"
               "Plays the 392-second show full screen with music, or renders it offline.",
               "hollowmere"};
  Options options;
  app.set_version_flag("--version", "hollowmere " HOLLOWMERE_VERSION);
  app.add_option_function<std::string>("--data", PathInto(options.data), "Folder that holds the show's files (default: the working directory "
                                         "if it holds graphics.pck, else the content built with the program)")
      ->type_name("DIR");
  auto* window = app.add_flag("--window", options.windowed, "Play in a window instead of full screen");
  auto* scale = app.add_option("--scale", options.scale, "Window size in multiples of 640x480")
                    ->type_name("N")->transform(shell::WholeNumber("a whole number", 1, 8));
  auto* start = app.add_option("--start", options.startMs, "Start the show and the music at this time (ms)")
                    ->type_name("MS")->transform(shell::WholeNumber("a time in ms", 0, shell::ShowLength - 1));
  auto* loop = app.add_flag("--loop", options.loop, "Start the show again from the beginning at its end");
  auto* frames = app.add_option_function<std::string>("--frames", PathInto(options.frames),
                                "Render offline into DIR/frame-TTTTTT.png (TTTTTT: show time in ms)")
                    ->type_name("DIR");
  auto* from = app.add_option("--from", options.fromMs, "Offline: show time of the first frame (ms)")
                   ->type_name("MS")->transform(shell::WholeNumber("a time in ms", 0, shell::ShowLength));
  auto* to = app.add_option("--to", options.toMs, "Offline: last show time to render, inclusive (ms)")
                 ->type_name("MS")->transform(shell::WholeNumber("a time in ms", 0));
  auto* every = app.add_option("--every", options.every, "Offline: write every N-th frame")
                    ->type_name("N")->transform(shell::WholeNumber("a whole number", 1));
  auto* video = app.add_option_function<std::string>("--export", PathInto(options.exportFile),
                               "Render offline into a 25 fps video with the music; the ending picks the kind: "
                               ".mp4, .mov or .mkv (H.264, the MP3 copied), .webm (VP9, Opus)")
                   ->type_name("FILE")->check(shell::VideoFileName());
  auto* videoSize = app.add_option("--export-size", options.exportSize,
                                   "With --export: the video's size (default 1280x960), nearest-neighbour scaled")
                       ->type_name("WxH")->check(shell::VideoSize());
  auto* bench = app.add_flag("--bench", options.bench,
                             "Render the show offline without output and print frame times per scene");
  auto* json = app.add_flag("--json", options.json, "With --bench: print the figures as one JSON object");
  app.add_option("--threads", options.threads,
                 "Threads that paint each frame's bands of rows (default: the machine's cores, at most 8); "
                 "every frame's bytes are the same for any number")
      ->type_name("N")->transform(shell::WholeNumber("a whole number", 1, engine::MaxPaintingThreads));
  frames->excludes(bench)->excludes(video);
  video->excludes(bench);
  for (auto* live : {window, scale, start, loop}) live->excludes(frames)->excludes(bench)->excludes(video);
  every->needs(frames);
  json->needs(bench);
  videoSize->needs(video);

  try {
    platform::Utf8Arguments arguments(argc, argv);
    app.parse(arguments.count(), arguments.values());
  } catch (const CLI::Success& success) {
    return app.exit(success);
  } catch (const CLI::ParseError& error) {
    return Fail(shell::PlainParseMessage(app, error));
  }
  const bool offline = options.frames || options.exportFile || options.bench;
  if ((*from || *to) && !offline) return Fail("--from and --to need --frames, --export or --bench");
  if (options.toMs && *options.toMs < options.fromMs) return Fail("--to must not be before --from");
  if (*scale && !options.windowed) return Fail("--scale needs --window");

  // Paths given on the command line are the caller's, before moving into the data folder.
  if (options.frames) options.frames = fs::absolute(*options.frames);
  if (options.exportFile) options.exportFile = fs::absolute(*options.exportFile);
  options.startFolder = fs::current_path();
  if (const std::string error = shell::EnterDataFolder(options.data, platform::ProgramFolder()); !error.empty()) {
    return Fail(error);
  }

  engine::SetPaintingThreads(options.threads);
  if (options.bench) return RunBenchmark(options);
  if (options.exportFile) return ExportVideo(options);
  return options.frames ? RenderFrames(options) : PlayLive(options);
}
