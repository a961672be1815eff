// The triangle recorder behind engine::TriangleTap, and the show run that switches it on
// for chosen frames only.
#include "shell/triangle_capture.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/painting.h"
#include "engine/triangles.h"
#include "platform/null_platform.h"
#include "shell/show_runner.h"
#include "shell/startup.h"

namespace hm::shell {
namespace {

TriangleList* Recording = nullptr;  // where the tap appends; null between recordings

void RecordTriangle(const engine::ScreenTriangle& triangle) {
  if (Recording != nullptr) Recording->push_back(triangle);
}

// An offline clock from ShowTime 0 that points the recorder at the list of each chosen
// frame as that frame begins, and at nothing for every other frame.
class RecordingClock : public OfflineClock {
 public:
  RecordingClock(const std::vector<int32_t>& showTimes, std::vector<TriangleList>& lists, TriangleRecorder& recorder)
      : OfflineClock(0), showTimes_(showTimes), lists_(lists), recorder_(recorder) {}

  int32_t BeginFrame() override {
    const int32_t now = OfflineClock::BeginFrame();
    const auto chosen = std::find(showTimes_.begin(), showTimes_.end(), now);
    recorder_.RecordInto(chosen == showTimes_.end() ? nullptr : &lists_[chosen - showTimes_.begin()]);
    return now;
  }

 private:
  const std::vector<int32_t>& showTimes_;
  std::vector<TriangleList>& lists_;
  TriangleRecorder& recorder_;
};

}  // namespace

TriangleRecorder::TriangleRecorder(TriangleList* into) {
  Recording = into;
  engine::TriangleTap = RecordTriangle;
}

TriangleRecorder::~TriangleRecorder() {
  engine::TriangleTap = nullptr;
  Recording = nullptr;
}

void TriangleRecorder::RecordInto(TriangleList* into) { Recording = into; }

std::vector<TriangleList> CaptureFrameTriangles(const std::vector<int32_t>& showTimes) {
  std::vector<TriangleList> lists(showTimes.size());
  if (showTimes.empty()) return lists;
  StartShow(StartupPlan{});
  TriangleRecorder recorder(nullptr);
  RecordingClock clock(showTimes, lists, recorder);
  platform::NullDisplay sink;
  RenderOfflineRange(clock, sink, {0, showTimes.back()});
  return lists;
}

void ReplayTriangles(const TriangleList& triangles) {
  engine::ClearDepthBuffer();
  for (const engine::ScreenTriangle& triangle : triangles) engine::PaintTriangle(triangle);
  engine::FinishPainting();
}

}  // namespace hm::shell
