// The whole-show benchmark: the offline show rendered with no output, each
// frame timed from the scene call through the palette ramp, summed up per scene.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shell/show_runner.h"
#include "shell/timeline.h"

namespace hm::shell {

// Frame times of one group of frames (a scene, or the whole run).
struct FrameTimes {
  std::vector<double> ms;         // one per frame, in order
  std::vector<int32_t> showTime;  // each frame's ShowTime, ms

  void Add(double frameMs, int32_t frameShowTime);
  double MeanMs() const;
  double P99Ms() const;    // the 99th percentile (nearest rank)
  double WorstMs() const;
  int32_t WorstAt() const;  // the ShowTime of the slowest frame
  double FirstMs() const;   // the group's first frame: a slot's shows any work done once
  double Seconds() const;  // the sum of the frame times
  // Show time covered (40 ms a frame) per second of rendering.
  double RealtimeMultiple() const;
};

struct BenchResult {
  double startupSeconds = 0;               // loading every asset, building the particle cloud
  double runSeconds = 0;                   // wall time of the frame loop
  int threads = 1;                         // how many threads painted the frames
  FrameTimes whole;                        // every frame, the one past the show's end included
  std::array<FrameTimes, SlotCount> slots;  // frames of each slot, in playing order
};

// Runs start-up, then renders the range with the offline clock, timing every frame.
BenchResult RunBench(const OfflineRange& range);

// The result as an aligned table for people, or as one JSON object:
// {"startup_s", "whole": {...}, "scenes": {"0": {...}, "1": ..., "c": {...}}}, each group
// with "frames", "mean_ms", "p99_ms", "worst_ms", "worst_at_ms" (its ShowTime), "first_ms",
// "seconds" and "realtime_x".
std::string FormatBenchTable(const BenchResult& result);
std::string FormatBenchJson(const BenchResult& result);

}  // namespace hm::shell
