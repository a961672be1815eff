// The live show's steps: start-up, the loading screen's hold, then draw and present.
#include "shell/live_show.h"

#include <algorithm>
#include <utility>

#include "shell/frame_loop.h"
#include "shell/keys.h"
#include "shell/startup.h"

namespace hm::shell {
namespace {

constexpr double HoldPollMs = 10.0;  // how often the hold looks at the keys

}  // namespace

LiveShow::LiveShow(platform::Display& display, platform::Music& music, const LiveOptions& options, TimeSource now)
    : display_(display), music_(music), options_(options), now_(std::move(now)) {}

// This covers a show dropped before it ends by itself; after End the music is merely stopped a
// second time.
LiveShow::~LiveShow() { music_.Stop(); }

std::optional<double> LiveShow::Step() {
  switch (phase_) {
    case Phase::Start: return Start();
    case Phase::Hold: return Hold();
    case Phase::Draw: return Draw();
    case Phase::Present: return Present();
    case Phase::Over: break;
  }
  return std::nullopt;
}

std::optional<double> LiveShow::Start() {
  StartupPlan plan;
  // plan.music stays null, so StartShow reads the soundtrack without playing it; Hold starts it
  // when the loading screen's time is up.
  plan.display = &display_;
  StartShow(plan);
  // Taken after StartShow returns, so slow loading does not shorten the hold.
  holdStartMs_ = now_();
  phase_ = Phase::Hold;
  return 0.0;
}

// Keeps the keys answered while the loading screen stands; Esc or closing ends the show
// before its music starts.
std::optional<double> LiveShow::Hold() {
  if (!HandlePendingEvents(display_)) return End();
  const double left = LoadingHoldMs - (now_() - holdStartMs_);
  // The last wait is cut to what remains: with 3 ms left it asks for 3, not 10.
  if (left > 0) return std::min(left, HoldPollMs);
  PlayMusic(music_, options_.startMs);
  clock_.emplace(options_.startMs, now_);
  // Built from *clock_, so the clock has to be emplaced first.
  session_.emplace(display_, music_, *clock_, options_.screenshots);
  phase_ = Phase::Draw;
  return 0.0;
}

std::optional<double> LiveShow::Draw() {
  // The exchange empties the request, so one seek moves the show once, paused or not.
  if (jumpToMs_) session_->JumpTo(*std::exchange(jumpToMs_, std::nullopt));
  // A step request lets a single frame through while the show stays paused.
  if (session_->Paused() && !session_->TakeStepRequest()) {
    session_->PresentHeldFrame();
    if (!session_->HandlePendingEvents()) return End();
    return FrameMs;
  }
  DrawFrame(*clock_);
  phase_ = Phase::Present;
  // Drawing that took 10 ms leaves 40 - 2 - 10 = 28 ms to wait; slow drawing gives a negative
  // wait, and Present follows at once.
  return clock_->EndDrawing();
}

std::optional<double> LiveShow::Present() {
  const bool more = FinishFrame(*clock_, *session_);
  if (!more) {
    if (!options_.loop) return End();
    session_->Restart();
  }
  if (!session_->HandlePendingEvents()) return End();
  phase_ = Phase::Draw;
  return 0.0;
}

void LiveShow::SeekTo(double showMs) {
  if (session_) {
    jumpToMs_ = showMs;
  } else {
    options_.startMs = static_cast<int32_t>(showMs);
  }
}

void LiveShow::SetPaused(bool paused) {
  if (session_) session_->SetPaused(paused);
}

std::optional<double> LiveShow::ShowMsNow() const {
  // A waiting seek comes first, since the clock still reads the old time until the next Draw.
  if (jumpToMs_) return jumpToMs_;
  if (clock_) return clock_->ShowMsNow();
  return std::nullopt;
}

std::optional<double> LiveShow::End() {
  phase_ = Phase::Over;
  music_.Stop();
  return std::nullopt;
}

}  // namespace hm::shell
