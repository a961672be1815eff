// The live and offline run loops around start-up and the frame procedure.
#include "shell/show_runner.h"

#include "shell/frame_loop.h"
#include "shell/live_session.h"
#include "shell/startup.h"

namespace hm::shell {
namespace {

// Draws the next frame, or holds the picture while paused. False when the show is over.
bool PlayOneFrame(LiveSession& session, LiveClock& clock, bool loop) {
  if (session.Paused() && !session.TakeStepRequest()) {
    session.PresentHeldFrame();
    return true;
  }
  if (Render(clock, session)) return true;
  if (loop) session.Restart();
  return loop;
}

}  // namespace

void RunLive(platform::Display& display, platform::Music& music, const LiveOptions& options) {
  StartupPlan plan;
  plan.display = &display;
  plan.music = &music;
  plan.holdLoadingScreen = true;
  plan.startMs = options.startMs;
  if (StartShow(plan)) {
    LiveClock clock(options.startMs);
    LiveSession session(display, music, clock, options.screenshots);
    while (PlayOneFrame(session, clock, options.loop) && session.HandlePendingEvents()) {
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
