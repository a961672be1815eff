// hollowmere-peer-bench: our textured and depth-only fillers against Mesa's llvmpipe on the
// same triangles, those of the heaviest frame of scenes 1, 7 and a, each on the same number
// of threads (ours paint bands of rows; llvmpipe's rasterizer threads take tiles).
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "engine/painting.h"
#include "llvmpipe_peer.h"
#include "platform/sdl/sdl_paths.h"
#include "shell/data_folder.h"
#include "shell/triangle_capture.h"

namespace fs = std::filesystem;
using namespace hm;

namespace {

constexpr int BadUsage = 2;

// The slowest frame of each scene in the whole-show benchmark (hollowmere --bench) on the
// default content: the longest of the frames' shortest times over five runs, because the
// worst frame of a single run on a busy machine is mostly chance.
struct PeerFrame {
  const char* scene;
  int32_t showTime;  // ms
};
constexpr PeerFrame Frames[] = {{"1", 22920}, {"7", 142520}, {"a", 246040}};

struct Options {
  std::optional<fs::path> data;
  int repetitions = 51;
  int threads = 1;
};

int Fail(const std::string& message) {
  common::Say(message);
  return BadUsage;
}

// The median wall time of `repetitions` calls of `run`, after three untimed ones (llvmpipe
// compiles its shaders at the first draw).
template <class Run>
double MedianMs(int repetitions, const Run& run) {
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < 3; ++i) run();
  std::vector<double> ms(repetitions);
  for (double& one : ms) {
    const Clock::time_point begin = Clock::now();
    run();
    one = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  }
  std::nth_element(ms.begin(), ms.begin() + repetitions / 2, ms.end());
  return ms[repetitions / 2];
}

// Our picture of the triangles on a black WorkBuffer, and how many pixels they covered.
struct OurPicture {
  std::vector<uint8_t> pixels;
  int covered = 0;
};

OurPicture DrawOurs(const shell::TriangleList& triangles) {
  engine::WorkBuffer.fill(0);
  shell::ReplayTriangles(triangles);
  OurPicture picture{{engine::WorkBuffer.begin(), engine::WorkBuffer.end()}, 0};
  for (float w : engine::DepthBuffer) picture.covered += w != -1.0f;
  return picture;
}

// How far two pictures of the same size lie apart: pixels that differ, and the mean
// absolute difference in grey levels over all pixels.
struct PictureDifference {
  int pixels = 0;
  double meanLevels = 0;
};

PictureDifference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  PictureDifference difference;
  int64_t levels = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    difference.pixels += a[i] != b[i];
    levels += std::abs(a[i] - b[i]);
  }
  difference.meanLevels = static_cast<double>(levels) / a.size();
  return difference;
}

void CompareScene(const PeerFrame& frame, const shell::TriangleList& triangles, peer::LlvmpipePeer& llvmpipe,
                  int repetitions) {
  const OurPicture ours = DrawOurs(triangles);
  const double oursMs = MedianMs(repetitions, [&] { shell::ReplayTriangles(triangles); });
  llvmpipe.Load(triangles);
  const double peerMs = MedianMs(repetitions, [&] { llvmpipe.Draw(); });
  const PictureDifference difference = Compare(ours.pixels, llvmpipe.ReadPicture());
  std::printf("%-5s %8d %10zu %9.3f %12.3f %14.2f %9d of %6d %12.2f\n", frame.scene, frame.showTime, triangles.size(),
              oursMs, peerMs, peerMs / oursMs, difference.pixels, ours.covered, difference.meanLevels);
}

int RunComparison(const Options& options) {
  std::optional<peer::LlvmpipePeer> llvmpipe;
  try {
    llvmpipe.emplace(options.threads);
  } catch (const std::runtime_error& error) {
    return Fail(error.what());
  }
  std::vector<int32_t> showTimes;
  for (const PeerFrame& frame : Frames) showTimes.push_back(frame.showTime);
  common::Say("rendering the show up to " + std::to_string(showTimes.back()) + " ms to capture the triangles");
  const std::vector<shell::TriangleList> captured = shell::CaptureFrameTriangles(showTimes);

  engine::SetPaintingThreads(options.threads);
  std::printf("renderer: %s (LP_NUM_THREADS=%d); ours on %d threads\n", llvmpipe->Renderer().c_str(), options.threads,
              options.threads);
  std::printf("frames: the slowest of scenes 1, 7 and a in hollowmere --bench; median of %d draws each\n",
              options.repetitions);
  std::printf("ours: depth clear and fills; llvmpipe: colour and depth clear, draws and glFinish\n");
  std::printf("differing pixels (of those our fillers covered) and the mean difference in grey levels\n"
              "check that both drew the same picture; fill rules and sample positions differ slightly\n");
  std::printf("scene  show ms  triangles   ours ms  llvmpipe ms  llvmpipe/ours  differing of covered  mean diff\n");
  for (size_t i = 0; i < captured.size(); ++i) CompareScene(Frames[i], captured[i], *llvmpipe, options.repetitions);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"hollowmere-peer-bench: our triangle fillers against Mesa's llvmpipe on the triangles of the\n"
               "heaviest frames of scenes 1, 7 and a, both on --threads N (one: pin it to a core, taskset -c 0).",
               "hollowmere-peer-bench"};
  Options options;
  app.add_option("--data", options.data, "Folder that holds the show's files (default: as hollowmere)")
      ->type_name("DIR");
  app.add_option("--repetitions", options.repetitions, "Timed draws per scene and renderer (the median is shown)")
      ->type_name("N")
      ->check(CLI::Range(1, 100000));
  app.add_option("--threads", options.threads, "Threads for both renderers (default 1)")
      ->type_name("N")
      ->check(CLI::Range(1, engine::MaxPaintingThreads));
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& success) {
    return app.exit(success);
  } catch (const CLI::ParseError& error) {
    return Fail(std::string(error.what()) + " (see --help)");
  }

  if (const std::string error = shell::EnterDataFolder(options.data, platform::ProgramFolder()); !error.empty()) {
    return Fail(error);
  }
  return RunComparison(options);
}
