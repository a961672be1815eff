// The live and offline run loops around start-up and the frame procedure.
#include "shell/show_runner.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "shell/frame_loop.h"
#include "shell/live_show.h"
#include "shell/startup.h"
#include "shell/timeline.h"

namespace hm::shell {

void RunLive(platform::Display& display, platform::Music& music, const LiveOptions& options) {
  LiveShow show(display, music, options);
  while (const std::optional<double> waitMs = show.Step()) {
    if (*waitMs > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(*waitMs));
  }
}

void RunOffline(platform::Display& sink, const OfflineRange& range) {
  StartShow(StartupPlan{});
  OfflineClock clock(range.fromMs);
  RenderOfflineRange(clock, sink, range);
}

void RenderOfflineRange(OfflineClock& clock, platform::Display& sink, const OfflineRange& range) {
  for (int32_t time = range.fromMs; !range.toMs || time <= *range.toMs; time += static_cast<int32_t>(FrameMs)) {
    if (!Render(clock, sink)) break;
  }
}

int32_t OfflineFrameCount(const OfflineRange& range) {
  const auto frameMs = static_cast<int32_t>(FrameMs);
  // The frame that ends the show: the first at or after ShowLength (or the first frame).
  const int32_t framesBeforeEnd = range.fromMs >= ShowLength ? 0 : (ShowLength - range.fromMs + frameMs - 1) / frameMs;
  const int32_t lastTime = range.fromMs + framesBeforeEnd * frameMs;
  const int32_t endTime = range.toMs ? std::min(*range.toMs, lastTime) : lastTime;
  return endTime < range.fromMs ? 0 : (endTime - range.fromMs) / frameMs + 1;
}

}  // namespace hm::shell
