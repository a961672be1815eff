// The live show as a sequence of steps: start-up with the loading screen, its 7 s hold,
// then each frame in two steps (draw, then present once its 40 ms are up), until the show
// ends, Esc is pressed or the window is closed. Between steps the caller waits as long as
// the last step asked: the desktop sleeps (RunLive), the browser returns to its event loop
// and is called back by a timer, so both play the show through this one sequence.
#pragma once

#include <optional>

#include "platform/display.h"
#include "platform/music.h"
#include "shell/live_session.h"
#include "shell/show_clock.h"
#include "shell/show_runner.h"

namespace hm::shell {

class LiveShow {
 public:
  LiveShow(platform::Display& display, platform::Music& music, const LiveOptions& options,
           TimeSource now = SteadyMilliseconds);
  ~LiveShow();  // stops the music
  LiveShow(const LiveShow&) = delete;
  LiveShow& operator=(const LiveShow&) = delete;

  // Does the next piece of the show. Returns how long to wait before the next step, ms
  // (0 or less: at once), or none once the show is over.
  std::optional<double> Step();

  // The page's controls (the desktop has its keys for these). SeekTo moves the show to
  // showMs as --start would begin it there (LiveSession::JumpTo), before the next frame is
  // drawn; while the loading screen stands it changes where the show will start, and
  // pausing does nothing.
  void SeekTo(double showMs);
  void SetPaused(bool paused);
  bool Paused() const { return session_ && session_->Paused(); }
  // The show time now, ms (after a seek, where it goes); none while the loading screen stands.
  std::optional<double> ShowMsNow() const;

 private:
  enum class Phase { Start, Hold, Draw, Present, Over };

  std::optional<double> Start();
  std::optional<double> Hold();
  std::optional<double> Draw();
  std::optional<double> Present();
  std::optional<double> End();

  platform::Display& display_;
  platform::Music& music_;
  LiveOptions options_;
  TimeSource now_;
  Phase phase_ = Phase::Start;
  double holdStartMs_ = 0;
  std::optional<LiveClock> clock_;      // from the end of the hold
  std::optional<LiveSession> session_;  // likewise
  std::optional<double> jumpToMs_;      // a seek waiting for the next frame
};

}  // namespace hm::shell
