// The whole-show benchmark: a clock that notes when each frame begins and a display that
// notes when the finished frame arrives; the difference is the frame's time.
#include "shell/bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/painting.h"
#include "shell/show_clock.h"
#include "shell/startup.h"

namespace hm::shell {
namespace {

using Clock = std::chrono::steady_clock;

// The scenes' names in playing order, as the show names them.
constexpr const char* SceneNames[SlotCount] = {"0", "1", "4", "2", "7", "8", "a", "9", "b", "c"};

// Notes when each frame begins, before the base clock does its own work. TimingSink reads that
// stamp when the frame is presented, so the two work only while frames run one at a time,
// BeginFrame first and Present after it.
class TimedOfflineClock : public OfflineClock {
 public:
  using OfflineClock::OfflineClock;
  int32_t BeginFrame() override {
    frameStart = Clock::now();
    return OfflineClock::BeginFrame();
  }
  // Start of the latest frame only; the next BeginFrame overwrites it.
  Clock::time_point frameStart;
};

// Receives each frame with its palette built and files its time under its slot.
class TimingSink : public platform::Display {
 public:
  // Both are held by reference, so the clock and the result must outlive the sink.
  TimingSink(const TimedOfflineClock& clock, BenchResult& result) : clock_(clock), result_(result) {}
  void Present(int32_t showTime, const uint8_t*, const platform::Palette&) override {
    // Read before anything is stored, so growing the vectors below is not counted in this frame's
    // time.
    const double ms = MillisecondsSince(clock_.frameStart);
    result_.whole.Add(ms, showTime);
    // A frame that no slot owns counts in whole alone, so the slots' frame counts can add up to
    // less than the whole's.
    if (const auto call = FindSlot(showTime)) result_.slots[call->slot].Add(ms, showTime);
  }
  platform::InputEvents PumpEvents() override { return {}; }

 private:
  const TimedOfflineClock& clock_;
  BenchResult& result_;
};

double SecondsSince(Clock::time_point since) { return MillisecondsSince(since) / 1000.0; }

struct GroupLine {
  const char* name;
  // Refers into the BenchResult given to Groups, which must live as long as the line is used.
  const FrameTimes& times;
};

std::vector<GroupLine> Groups(const BenchResult& result) {
  std::vector<GroupLine> groups;
  for (int slot = 0; slot < SlotCount; ++slot) {
    // Slots without frames are left out, so a short range lists only the scenes it touched.
    if (!result.slots[slot].ms.empty()) groups.push_back({SceneNames[slot], result.slots[slot]});
  }
  return groups;
}

// An empty group prints zeros, because each measure returns 0 when there are no frames; a division
// by zero would put a nan in the JSON.
std::string JsonGroup(const FrameTimes& times) {
  char text[256];
  std::snprintf(text, sizeof text,
                "{\"frames\": %zu, \"mean_ms\": %.4f, \"p99_ms\": %.4f, \"worst_ms\": %.4f, \"worst_at_ms\": %d, "
                "\"first_ms\": %.4f, \"seconds\": %.4f, \"realtime_x\": %.2f}",
                times.ms.size(), times.MeanMs(), times.P99Ms(), times.WorstMs(), times.WorstAt(), times.FirstMs(),
                times.Seconds(), times.RealtimeMultiple());
  return text;
}

}  // namespace

double FrameTimes::MeanMs() const { return ms.empty() ? 0 : Seconds() * 1000 / ms.size(); }

double FrameTimes::P99Ms() const {
  if (ms.empty()) return 0;
  // Sorts a copy: ms must stay in frame order, since FirstMs takes its front and WorstAt pairs it
  // with showTime by index.
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  // The rank counts from 1: 250 frames give ceil(247.5) = 248, so index 247 is returned. One frame
  // gives rank 1, so the subtraction below cannot go under zero.
  const size_t rank = static_cast<size_t>(std::ceil(0.99 * sorted.size()));
  return sorted[rank - 1];
}

// The only place here that fills the two vectors; pushing to both keeps entry i of each on the
// same frame.
void FrameTimes::Add(double frameMs, int32_t frameShowTime) {
  ms.push_back(frameMs);
  showTime.push_back(frameShowTime);
}

double FrameTimes::WorstMs() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }

int32_t FrameTimes::WorstAt() const {
  // The position of the largest time is used as the index into showTime. On a tie max_element
  // gives the first, so the earliest slowest frame is named.
  return ms.empty() ? 0 : showTime[std::max_element(ms.begin(), ms.end()) - ms.begin()];
}

double FrameTimes::FirstMs() const { return ms.empty() ? 0 : ms.front(); }

double FrameTimes::Seconds() const { return std::accumulate(ms.begin(), ms.end(), 0.0) / 1000; }

double FrameTimes::RealtimeMultiple() const {
  const double seconds = Seconds();
  // With 40 ms a frame, 50 frames drawn in 0.5 s cover 2 s of show, which gives 4. No frames, or a
  // sum of zero, gives 0.
  return seconds > 0 ? ms.size() * FrameMs / 1000 / seconds : 0;
}

BenchResult RunBench(const OfflineRange& range) {
  BenchResult result;
  const Clock::time_point startupBegins = Clock::now();
  // Start-up comes before the first frame and is timed on its own, so loading is not charged to
  // any scene.
  StartShow(StartupPlan{});
  result.startupSeconds = SecondsSince(startupBegins);
  result.threads = engine::PaintingThreads();

  TimedOfflineClock clock(range.fromMs);
  // The sink must get the same clock that drives the run, as it reads the stamp left by that
  // clock's BeginFrame.
  TimingSink sink(clock, result);
  const Clock::time_point runBegins = Clock::now();
  RenderOfflineRange(clock, sink, range);
  // Wall time of the whole loop, which also takes in the bookkeeping between frames that the
  // per-frame times leave out.
  result.runSeconds = SecondsSince(runBegins);
  return result;
}

std::string FormatBenchTable(const BenchResult& result) {
  std::string text = "scene   frames   mean ms    p99 ms  worst ms  worst at ms  first ms   x realtime\n";
  char line[160];
  // Each call reuses the one line buffer, so its text is appended before the next row overwrites
  // it.
  const auto add = [&](const char* name, const FrameTimes& times) {
    std::snprintf(line, sizeof line, "%-5s %8zu %9.3f %9.3f %9.3f %12d %9.3f %12.1f\n", name, times.ms.size(),
                  times.MeanMs(), times.P99Ms(), times.WorstMs(), times.WorstAt(), times.FirstMs(),
                  times.RealtimeMultiple());
    text += line;
  };
  for (const GroupLine& group : Groups(result)) add(group.name, group.times);
  add("whole", result.whole);
  // This multiple divides by the loop's wall time, while the whole row divides by the summed frame
  // times, so the two can differ.
  std::snprintf(line, sizeof line, "start-up %.3f s; frames on %d threads %.2f s for %.2f s of show (%.1fx real time)\n",
                result.startupSeconds, result.threads, result.runSeconds, result.whole.ms.size() * FrameMs / 1000,
                result.runSeconds > 0 ? result.whole.ms.size() * FrameMs / 1000 / result.runSeconds : 0.0);
  return text + line;
}

std::string FormatBenchJson(const BenchResult& result) {
  char startup[64];
  // Opens the outer object and leaves it open; the scenes object opened below is closed together
  // with it at the return.
  std::snprintf(startup, sizeof startup, "{\"startup_s\": %.4f, \"threads\": %d, ", result.startupSeconds,
                result.threads);
  std::string json = startup;
  json += "\"whole\": " + JsonGroup(result.whole) + ", \"scenes\": {";
  bool first = true;
  for (const GroupLine& group : Groups(result)) {
    // The comma goes before every group but the first, so none trails after the last one.
    json += (first ? "\"" : ", \"") + std::string(group.name) + "\": " + JsonGroup(group.times);
    first = false;
  }
  return json + "}}\n";
}

}  // namespace hm::shell
