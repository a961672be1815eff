// The live and offline run loops around start-up and the frame procedure.
#include "shell/show_runner.h"

#include "shell/frame_loop.h"
#include "shell/keys.h"
#include "shell/startup.h"

namespace hm::shell {

void RunLive(platform::Display& display, platform::Music& music, int32_t startMs) {
  StartupPlan plan;
  plan.display = &display;
  plan.music = &music;
  plan.holdLoadingScreen = true;
  plan.startMs = startMs;
  if (StartShow(plan)) {
    LiveClock clock(startMs);
    while (Render(clock, display) && HandlePendingEvents(display)) {
    }
  }
  music.Stop();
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

}  // namespace hm::shell
