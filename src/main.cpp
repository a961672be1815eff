// hollowmere's command line: parses the options, picks the data folder and hands over to
// the live player or to an offline writer.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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
#include "shell/help_layout.h"
#include "shell/option_rules.h"
#include "shell/show_runner.h"
#include "shell/startup.h"
#include "shell/timeline.h"

namespace fs = std::filesystem;
using namespace hm;

namespace {

// Exit status of everything Fail reports, so a display that cannot open ends with 2 just as a
// mistyped option does. An interrupted export goes another way, see ExportVideo.
constexpr int BadUsage = 2;

// The option groups of --help, in the order shown.
constexpr const char* Playing = "Playing";
// These names are used twice, in each option's group() and in the order list given to HelpLayout;
// the shared constants keep the two spelled alike.
constexpr const char* Offline = "Offline (no window, no sound)";
constexpr const char* General = "General";

// CLI11 writes into these fields through references bound in main, so the object has to stay in
// place until the parse is over. The modes then get it as const.
struct Options {
  // Kept as typed, unlike the two offline paths: EnterDataFolder receives it while the start
  // folder is still the current one.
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
  // Empty when --to is absent, which the range passes on as "until the show's end"; main compares
  // it with fromMs only when it holds a value.
  std::optional<int32_t> toMs;
  int every = 1;
  bool bench = false;
  bool json = false;
  int threads = engine::DefaultPaintingThreads();
};

// Returns the status instead of exiting, so that callers can write "return Fail(...)" and their
// local objects are still destroyed in the normal way.
int Fail(const std::string& message) {
  common::Say(message);
  platform::ShowEndingMessage(message);
  return BadUsage;
}

int PlayLive(const Options& options) {
  try {
    platform::SdlDisplay display({options.windowed, options.scale});
    platform::SdlMusic music;
    // Declared last and so destroyed first: its destructor waits until the queued shots are
    // written, while display and music still exist. On an exception all three are gone before the
    // handler below shows its message.
    output::ScreenshotWriter screenshots(options.startFolder, platform::PicturesFolder());
    shell::RunLive(display, music, {options.startMs, options.loop, &screenshots});
  } catch (const std::runtime_error& error) {
    return Fail(std::string(error.what()) + "; to watch without a display, export a video with --export FILE.mp4");
  }
  return 0;
}

int RenderFrames(const Options& options) {
  try {
    // main comes here only when --frames was given, so the optional holds a path, by then an
    // absolute one.
    output::PngFrameWriter writer(*options.frames, options.every);
    shell::RunOffline(writer, {options.fromMs, options.toMs});
  } catch (const std::runtime_error& error) {
    return Fail(error.what());
  }
  return 0;
}

int ExportVideo(const Options& options) {
  // One range feeds both the frame count announced to VideoExport and the run itself, so the two
  // cannot disagree.
  const shell::OfflineRange range{options.fromMs, options.toMs};
  try {
    // The container lookup has to recognise the file name, which the check on --export tests
    // during parsing. MusicFile is resolved against the current directory, so this must run after
    // EnterDataFolder.
    output::VideoExport video({*options.exportFile, *shell::VideoContainerFor(*options.exportFile),
                               options.exportSize.width, options.exportSize.height, range.fromMs,
                               shell::OfflineFrameCount(range), fs::absolute(shell::MusicFile)});
    shell::RunOffline(video, range);
    // Reached only when RunOffline returns normally; an exception skips it and leaves the clean-up
    // to the destructor of video.
    video.Finish();
  } catch (const output::ExportInterrupted& interrupted) {
    common::Say(interrupted.what());
    // The shell convention for a program ended by a signal: SIGINT, number 2, gives 130. Say is
    // used without Fail, so no ending message is shown for it.
    return 128 + interrupted.signalNumber();
  } catch (const std::runtime_error& error) {
    return Fail(error.what());
  }
  return 0;
}

// Path options are read as UTF-8: a std::string would be taken in the system's narrow encoding.
std::function<void(const std::string&)> PathInto(std::optional<fs::path>& path) {
  // The lambda keeps a reference, so the optional must outlive app.parse. CLI11 calls it only when
  // the option is given; otherwise the optional stays empty, which main reads as "not asked for".
  return [&path](const std::string& text) { path = platform::PathFromUtf8(text); };
}

int RunBenchmark(const Options& options) {
  const shell::BenchResult result = shell::RunBench({options.fromMs, options.toMs});
  const std::string report = options.json ? shell::FormatBenchJson(result) : shell::FormatBenchTable(result);
  // The report alone goes to stdout, exactly as formatted, with no line end added here.
  std::fputs(report.c_str(), stdout);
  return 0;
}

// What --help says besides the options: the usage lines, the description, the groups' order,
// the examples, and the help flag's own line.
void DescribeForHelp(CLI::App& app) {
  app.description("hollowmere, a tewsel team demo: one 392-second show of software-rendered 3D\n"
                  "scenes in step with its music, played full screen or rendered offline.\n"
                  "Each form also takes the general options --data DIR and --threads N.");
  app.formatter(std::make_shared<shell::HelpLayout>(
      "hollowmere [--window [--scale N]] [--start MS] [--loop]\n"
      "  or:  hollowmere --frames DIR [--every N] [--from MS] [--to MS]\n"
      "  or:  hollowmere --export FILE [--export-size WxH] [--from MS] [--to MS]\n"
      "  or:  hollowmere --bench [--json] [--from MS] [--to MS]",
      std::vector<std::string>{Playing, Offline, General}));
  // The figures follow from the options: scale 2 is 2 * 640 by 2 * 480, 134500 ms is 2 min 14.5 s,
  // and 63570 - 43570 is 20000 ms. Change them together.
  app.footer("Examples:\n"
             "  hollowmere --window --scale 2 --start 134500\n"
             "      Play in a 1280x960 window from 2:14.5, the cloister of lamps.\n"
             "  hollowmere --export dust.mp4 --from 43570 --to 63570\n"
             "      Write 20 seconds of \"the rising dust\" as an MP4 video (needs ffmpeg).");
  // Replaces the help flag CLI11 creates by itself, which would otherwise keep its own text and
  // group.
  app.set_help_flag("-h,--help", "Print this help and exit")->group(General);
}

}  // namespace

int main(int argc, char** argv) {
  platform::ConnectToConsole();
  platform::PreferLargePagesForStaticBuffers();
  CLI::App app{"", "hollowmere"};
  DescribeForHelp(app);
  Options options;
  // The version is joined to the name as adjacent string literals, so the macro must expand to a
  // quoted string.
  app.set_version_flag("--version", "hollowmere " HOLLOWMERE_VERSION, "Print the version and exit")->group(General);
  app.add_option_function<std::string>("--data", PathInto(options.data),
                                       "Show folder (default: . with graphics.pck, or the player's)")
      ->type_name("DIR")->group(General);
  // The option pointers kept from here on serve the rules after the list, and some tell later
  // whether the option was given at all.
  auto* window = app.add_flag("--window", options.windowed, "Play in a window (default: full screen)")->group(Playing);
  auto* scale = app.add_option("--scale", options.scale, "With --window: N times 640x480 (1 to 8; default 1)")
                    ->type_name("N")->transform(shell::WholeNumber("a whole number", 1, 8))->group(Playing);
  // The last accepted start is one millisecond before the show's end, whereas --from also takes
  // ShowLength itself.
  auto* start = app.add_option("--start", options.startMs, "Start the show and its music at MS (default 0)")
                    ->type_name("MS")->transform(shell::WholeNumber("a time in ms", 0, shell::ShowLength - 1))
                    ->group(Playing);
  auto* loop = app.add_flag("--loop", options.loop, "At the end, play the show again from its start until Esc")
                   ->group(Playing);
  auto* frames = app.add_option_function<std::string>("--frames", PathInto(options.frames),
                                                      "Write frames as DIR/frame-TTTTTT.png (TTTTTT: time in ms)")
                     ->type_name("DIR")->group(Offline);
  auto* from = app.add_option("--from", options.fromMs, "Show time of the first frame (default 0)")
                   ->type_name("MS")->transform(shell::WholeNumber("a time in ms", 0, shell::ShowLength))
                   ->group(Offline);
  // Only the lower bound is checked here; the comparison with --from needs both values and follows
  // after the parse.
  auto* to = app.add_option("--to", options.toMs, "Last show time, inclusive (default: the show's end)")
                 ->type_name("MS")->transform(shell::WholeNumber("a time in ms", 0))->group(Offline);
  // The minimum of 1 matters: PngFrameWriter takes its frame counter modulo this number, and 0
  // would divide by zero.
  auto* every = app.add_option("--every", options.every, "With --frames: write every N-th frame (default 1)")
                    ->type_name("N")->transform(shell::WholeNumber("a whole number", 1))->group(Offline);
  auto* video = app.add_option_function<std::string>("--export", PathInto(options.exportFile),
                                                     "Write a 25 fps video with music: .mp4, .mov, .mkv or .webm")
                    ->type_name("FILE")->check(shell::VideoFileName())->group(Offline);
  auto* videoSize = app.add_option("--export-size", options.exportSize,
                                   "With --export: the size, both even (default 1280x960)")
                        ->type_name("WxH")->check(shell::VideoSize())->group(Offline);
  auto* bench = app.add_flag("--bench", options.bench, "Time every frame, write nothing; print the times per scene")
                    ->group(Offline);
  auto* json = app.add_flag("--json", options.json, "With --bench: one JSON object (default: a table)")
                   ->group(Offline);
  app.add_option("--threads", options.threads, "Painting threads (1 to 64; default: the cores, at most 8)")
      ->type_name("N")->transform(shell::WholeNumber("a whole number", 1, engine::MaxPaintingThreads))
      ->group(General);
  // CLI11 applies an exclusion in both directions, so naming each pair once is enough. These two
  // lines cover the three pairs among --frames, --bench and --export.
  frames->excludes(bench)->excludes(video);
  video->excludes(bench);
  for (auto* live : {window, scale, start, loop}) live->excludes(frames)->excludes(bench)->excludes(video);
  // A need works in one direction only: --every without --frames is refused, --frames without
  // --every is fine.
  every->needs(frames);
  json->needs(bench);
  videoSize->needs(video);

  try {
    // The converted arguments must live until parse returns, hence the shared scope.
    platform::Utf8Arguments arguments(argc, argv);
    app.parse(arguments.count(), arguments.values());
  } catch (const CLI::Success& success) {
    // Help and version requests arrive as exceptions too. Success derives from ParseError, so it
    // has to be caught first, or --help would be reported as a usage error.
    return app.exit(success);
  } catch (const CLI::ParseError& error) {
    return Fail(shell::PlainParseMessage(app, error));
  }
  // --from and --to need any one of three modes, which needs() cannot express since it asks for
  // all the options it names; so this is tested by hand.
  const bool offline = options.frames || options.exportFile || options.bench;
  if ((*from || *to) && !offline) return Fail("--from and --to need --frames, --export or --bench");
  // Equal times pass, because --to is inclusive: --from 5000 --to 5000 is a valid range.
  if (options.toMs && *options.toMs < options.fromMs) return Fail("--to must not be before --from");
  // Looks at the flag's resulting value, while *scale asks whether the option was given, so even
  // an explicit --scale 1 needs a window.
  if (*scale && !options.windowed) return Fail("--scale needs --window");

  // Paths given on the command line are the caller's, before moving into the data folder.
  if (options.frames) options.frames = fs::absolute(*options.frames);
  // Started in /work, "--export dust.mp4" becomes /work/dust.mp4 and keeps that meaning after the
  // change of folder.
  if (options.exportFile) options.exportFile = fs::absolute(*options.exportFile);
  options.startFolder = fs::current_path();
  // An empty string means success. From here on relative names such as MusicFile refer to the data
  // folder.
  if (const std::string error = shell::EnterDataFolder(options.data, platform::ProgramFolder()); !error.empty()) {
    return Fail(error);
  }

  // Set before the mode is chosen, so that playing, exporting and timing all use the same number
  // of threads.
  engine::SetPaintingThreads(options.threads);
  // The exclusions leave at most one offline mode set, so the order of these tests decides
  // nothing; with none set the show is played live.
  if (options.bench) return RunBenchmark(options);
  if (options.exportFile) return ExportVideo(options);
  return options.frames ? RenderFrames(options) : PlayLive(options);
}
