// The live and offline run loops around start-up and the frame procedure.
#include "shell/show_runner.h"

#include "shell/frame_loop.h"
#include "shell/keys.h"
#include "shell/show_clock.h"
#include "shell/startup.h"

namespace hm::shell {
namespace {

// Handles what was typed or clicked since the last frame. False once the show must end.
bool HandleEvents(platform::Display& display) {
  const platform::InputEvents events = display.PumpEvents();
  if (events.quit) return false;
  for (int i = 0; i < events.keyCount; ++i) {
    if (HandleKey(events.keys[i])) return false;
  }
  return true;
}

}  // namespace

void RunLive(platform::Display& display, platform::Music& music, int32_t startMs) {
  StartupPlan plan;
  plan.display = &display;
  plan.music = &music;
  plan.holdLoadingScreen = true;
  plan.startMs = startMs;
  if (StartShow(plan)) {
    LiveClock clock(startMs);
    while (Render(clock, display) && HandleEvents(display)) {
    }
  }
  music.Stop();
}

int RunOffline(platform::Display& sink, const OfflineRange& range) {
  StartShow(StartupPlan{});
  OfflineClock clock(range.fromMs);
  int frames = 0;
  for (int32_t time = range.fromMs; !range.toMs || time <= *range.toMs; time += static_cast<int32_t>(FrameMs)) {
    ++frames;
    if (!Render(clock, sink)) break;
  }
  return frames;
}

}  // namespace hm::shell
